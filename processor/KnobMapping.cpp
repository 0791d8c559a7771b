/*
 * Turns stored knob positions into attack, ratio and release values through the five-entry tables,
 * with fixed top ends for the infinite ratio and the automatic release.
 */
#include "processor/KnobMapping.h"

#include <algorithm>
#include <cmath>

float logTableLookup (float x, const KnobTable& table) noexcept
{
    // Written so that a NaN fails the first test and lands on 0.
    const float clamped = (x >= 0.0f) ? std::min (x, 1.0f) : 0.0f;
    const float s = 4.0f * clamped;
    // The min keeps x = 1 in segment 3 at fraction 1, so that position reads table[4].
    const auto i = static_cast<std::size_t> (std::min (static_cast<int> (s), 3));
    const float a = std::log (table[i]);
    const float b = std::log (table[i + 1]);
    return std::exp ((b - a) * (s - static_cast<float> (i)) + a);
}

float attackMsFromPosition (float position) noexcept
{
    return logTableLookup (position, attackTable);
}

float ratioFromPosition (float position) noexcept
{
    return position >= infiniteRatioPosition ? infiniteRatio : logTableLookup (position, ratioTable);
}

bool isAutoReleasePosition (float position) noexcept
{
    return position >= autoReleasePosition;
}

float releaseSecondsFromPosition (float position) noexcept
{
    // E.g. release position 0.465 scales to 0.5, which is segment 2 at fraction 0: 0.3 s.
    return logTableLookup (std::min (position, autoReleasePosition) / autoReleasePosition, releaseTable);
}
