/*
 * Checks the display texts of the parameters. Each plain value in textCases must read exactly as
 * listed when fetched the way a host fetches it, through the normalised value and getText. The
 * free functions attackText, releaseText, ratioText and decibelText are also called directly.
 * These calls show that a maximum length shorter than the text does not cut it, and that the
 * decimal separator stays a point when the global C++ locale uses a comma.
 */
#include "processor/ParameterLayout.h"
#include "processor/ValueTexts.h"
#include "processor/ZirnoProcessor.h"

#include <gtest/gtest.h>

#include <locale>

namespace
{
struct TextCase
{
    const char* id;
    float plainValue;
    const char* expected;  // UTF-8
};

// What a host shows for a parameter at a plain value: through the parameter's own text
// conversion, as JUCE's wrappers ask for it.
juce::String hostText (ZirnoProcessor& processor, const char* id, float plainValue, int maximumLength = 1024)
{
    // Because the value passes through convertTo0to1, the text comes from a round trip through the
    // normalised range, as it would for a host. Rounding at that step is part of what is tested.
    auto* parameter = processor.apvts.getParameter (id);
    return parameter->getText (parameter->convertTo0to1 (plainValue), maximumLength);
}

const TextCase textCases[] = {
    // Defaults.
    { "thresh", -10.0f, "-10.0 dB" },
    { "attack", 0.45f, "0.79 ms" },
    { "ratio", 0.5f, "4.0 : 1" },
    { "release", 0.35f, "174 ms" },
    { "link", 100.0f, "100 %" },
    { "mix", 100.0f, "100 %" },
    { "out", 0.0f, "0.0 dB" },
    { "trim", 0.0f, "0.0 dB" },
    // Attack: two decimals below 1 ms, one below 10 ms, whole above.
    { "attack", 0.0f, "0.03 ms" },
    { "attack", 0.5f, "1.0 ms" },
    { "attack", 0.8f, "4.8 ms" },
    { "attack", 0.9f, "12 ms" },
    { "attack", 1.0f, "30 ms" },
    // Ratio: infinite from 0.995 on.
    { "ratio", 0.0f, "1.5 : 1" },
    { "ratio", 0.7f, "8.3 : 1" },
    { "ratio", 0.9f, "29 : 1" },
    { "ratio", 0.994f, "57 : 1" },
    { "ratio", 0.995f, "\xe2\x88\x9e : 1" },
    { "ratio", 1.0f, "\xe2\x88\x9e : 1" },
    // Release: milliseconds below 1 s, AUTO from 0.93 on.
    { "release", 0.0f, "50 ms" },
    { "release", 0.5f, "360 ms" },
    { "release", 0.8f, "1.23 s" },
    { "release", 0.929f, "1.60 s" },
    { "release", 0.93f, "AUTO" },
    { "release", 0.96f, "AUTO" },
    { "release", 1.0f, "AUTO" },
    // Others.
    { "out", 2.6f, "2.6 dB" },
    { "out", -24.0f, "-24.0 dB" },
    { "thresh", -30.0f, "-30.0 dB" },
    { "mix", 45.0f, "45 %" },
    { "curva", 0.0f, "Dura" },
    { "empuje", 2.0f, "Fuerte" },
    { "tipo", 1.0f, "Vintage" },
};
} // namespace

TEST (ValueTexts, ReadAsTheHostShowsThem)
{
    ZirnoProcessor processor;

    for (const auto& c : textCases)
        EXPECT_EQ (hostText (processor, c.id, c.plainValue), juce::String::fromUTF8 (c.expected))
            << c.id << " at " << c.plainValue;
}

TEST (ValueTexts, AreNeverShortenedToTheMaximumLength)
{
    ZirnoProcessor processor;
    // Maximum lengths of 2 and 1 are shorter than every text here, yet the results must come back
    // whole.
    EXPECT_EQ (hostText (processor, "attack", 0.0f, 2), "0.03 ms");
    EXPECT_EQ (attackText (0.0f, 2), "0.03 ms");
    EXPECT_EQ (releaseText (0.8f, 1), "1.23 s");
}

namespace
{
struct CommaDecimalPoint : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};
} // namespace

TEST (ValueTexts, UseAPointWhateverTheLocale)
{
    // The new facet is owned by the locale built from it. locale::global returns the old global
    // locale, which is restored at the end. Failing EXPECT_EQ checks do not return early, so the
    // restore always runs.
    const std::locale previous = std::locale::global (std::locale (std::locale::classic(), new CommaDecimalPoint));

    EXPECT_EQ (decibelText (-12.3f, 100), "-12.3 dB");
    EXPECT_EQ (attackText (0.8f, 100), "4.8 ms");
    EXPECT_EQ (ratioText (0.7f, 100), "8.3 : 1");
    EXPECT_EQ (releaseText (0.8f, 100), "1.23 s");

    std::locale::global (previous);
}
