#include "editor/LiveLayers.h"
#include "editor/Palette.h"

#include <algorithm>
#include <cmath>

namespace kui
{
int countLitPeakSegments (float peak) noexcept
{
    // Single precision on purpose: a peak of exactly -12 dB sits on a half segment (16.5) and
    // must round up to 17, as it does in float; double arithmetic lands a hair below the half.
    const auto level = peak > 0.0f ? std::max (20.0f * std::log10 (peak), -60.0f) : -60.0f;
    const auto lit = std::lround ((level + 48.0f) / 48.0f * (float) peakSegmentCount);
    return (int) std::clamp (lit, 0L, (long) peakSegmentCount);
}

juce::Colour getPeakSegmentColour (int segment) noexcept
{
    if (segment >= 20)
        return palette::alarmRed;

    return segment >= 17 ? palette::peakYellow : palette::amber;
}

void drawPeakColumn (juce::Graphics& g, int column, float peak)
{
    const auto lit = countLitPeakSegments (peak);

    for (int segment = 0; segment < lit; ++segment)
    {
        g.setColour (getPeakSegmentColour (segment));
        g.fillRect (getPeakSegmentBounds (column, segment));
    }
}
}
