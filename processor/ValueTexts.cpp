/*
 * Formats parameter values as display texts, each choosing its unit and number of decimals from
 * the size of the value.
 */
#include "processor/ValueTexts.h"

#include "processor/KnobMapping.h"

#include <charconv>
#include <cmath>

// std::to_chars ignores the locale; juce::String's own double formatting follows the global
// C++ locale.
juce::String fixedPointText (double value, int decimals)
{
    // Fixed notation of the largest double needs 309 integer digits, so 400 chars hold it together
    // with a sign and the few decimals used in this file.
    char buffer[400];
    const auto result = std::to_chars (std::begin (buffer), std::end (buffer), value,
                                       std::chars_format::fixed, decimals);
    return juce::String (buffer, static_cast<size_t> (result.ptr - buffer));
}

namespace
{
juce::String fixed (float value, int decimals)
{
    return fixedPointText (static_cast<double> (value), decimals);
}

// Nearest whole number, halves away from zero.
juce::String whole (float value)
{
    return juce::String (static_cast<juce::int64> (std::llround (value)));
}
} // namespace

juce::String decibelText (float value, int)
{
    return fixed (value, 1) + " dB";
}

juce::String attackText (float position, int)
{
    const float ms = attackMsFromPosition (position);

    // 0.456 ms shows as "0.46 ms", 4.56 as "4.6 ms" and 45.6 as "46 ms". 9.96 passes the test
    // below 10 and prints as "10.0 ms".
    if (ms < 1.0f)
        return fixed (ms, 2) + " ms";

    if (ms < 10.0f)
        return fixed (ms, 1) + " ms";

    return whole (ms) + " ms";
}

juce::String ratioText (float position, int)
{
    if (position >= infiniteRatioPosition)
        return juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x9e : 1"));

    const float ratio = logTableLookup (position, ratioTable);
    // A ratio of 4 gives "4.0 : 1" and a ratio of 20 gives "20 : 1".
    return (ratio < 10.0f ? fixed (ratio, 1) : whole (ratio)) + " : 1";
}

juce::String releaseText (float position, int)
{
    if (isAutoReleasePosition (position))
        return "AUTO";

    const float seconds = releaseSecondsFromPosition (position);

    // 0.25 s shows as "250 ms" and 1.5 s as "1.50 s".
    if (seconds < 1.0f)
        return whole (seconds * 1000.0f) + " ms";

    return fixed (seconds, 2) + " s";
}

juce::String percentText (float value, int)
{
    return whole (value) + " %";
}
