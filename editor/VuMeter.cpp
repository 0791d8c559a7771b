/*
 * Draws the parts of a needle meter around a pivot: a scale arc sweeping 100 degrees, with a red
 * zone, ticks, labelled marks, a needle clipped to the panel and a corner label. drawVuMeter
 * chains all three parts. A scale position from 0 to 1 is turned into screen points by scalePoint.
 */
#include "editor/VuMeter.h"

#include "editor/Content.h"
#include "editor/Palette.h"

#include <algorithm>
#include <cmath>

namespace kui
{
namespace
{
    struct ScaleMark
    {
        float position;
        const char* label;
    };

    // Positions are meterCurve of the dB the labels name, so a needle driven through meterCurve
    // points at the label of its level.
    constexpr ScaleMark scaleMarks[] = {
        { 0.0f, "-20" }, { 0.28f, "-10" }, { 0.4f, "-7" }, { 0.5f, "-5" },
        { 0.62f, "-3" }, { 0.76f, "-1" }, { 0.84f, "0" }, { 1.0f, "+3" },
    };

    // The red zone runs from the 0 mark to the end of the scale, spanning 0.16 of the sweep.
    constexpr float redZoneStart = 0.84f;

    // Position 0 lies at -140 degrees (upper left), 1 at -40 degrees (upper right); y grows down.
    juce::Point<float> scalePoint (juce::Point<float> centre, float position, float distance)
    {
        // Position 0.5 gives -90 degrees, straight up: the point lands at centre.y - distance,
        // directly above the pivot.
        const auto angle = (100.0f * position - 140.0f) * 3.1415927f / 180.0f;
        return { centre.x + distance * std::cos (angle), centre.y + distance * std::sin (angle) };
    }

    juce::Line<float> scaleLine (juce::Point<float> centre, float position, float from, float to)
    {
        return { scalePoint (centre, position, from), scalePoint (centre, position, to) };
    }
}

void drawVuScale (juce::Graphics& g, const juce::Font& labelFont, juce::Point<float> centre, float radius)
{
    juce::Path arc;
    arc.startNewSubPath (scalePoint (centre, 0.0f, radius));
    // Sixty straight segments approximate the arc.
    for (int i = 1; i <= 60; ++i)
        arc.lineTo (scalePoint (centre, (float) i / 60.0f, radius));
    g.setColour (juce::Colour (0x73F8ECE0));
    g.strokePath (arc, juce::PathStrokeType (1.0f));

    juce::Path redZone;
    // The red zone is drawn 3 units outside the arc, in 20 steps from 0.84 to 1.0.
    redZone.startNewSubPath (scalePoint (centre, redZoneStart, radius + 3.0f));
    for (int j = 1; j <= 20; ++j)
        redZone.lineTo (scalePoint (centre, redZoneStart + 0.16f * (float) j / 20.0f, radius + 3.0f));
    g.setColour (juce::Colour (0xCCFF5A3D));
    g.strokePath (redZone, juce::PathStrokeType (3.5f));

    g.setColour (juce::Colour (0x40F8ECE0));
    // There are 41 minor ticks, one every 1/40 of the scale, each running 5 units outward from the
    // arc.
    for (int k = 0; k <= 40; ++k)
        g.drawLine (scaleLine (centre, (float) k / 40.0f, radius, radius + 5.0f), 0.8f);

    g.setFont (labelFont);
    for (const auto& mark : scaleMarks)
    {
        // Marks at or past the red zone start, the 0 and +3 marks, are drawn red.
        g.setColour (mark.position >= redZoneStart ? palette::alarmRed : juce::Colour (0xCCF8ECE0));
        g.drawLine (scaleLine (centre, mark.position, radius - 2.0f, radius + 11.0f), 1.5f);

        // Each label is centred 25 units beyond the arc in a 40 by 14 box.
        const auto labelCentre = scalePoint (centre, mark.position, radius + 25.0f);
        g.drawText (mark.label, juce::Rectangle<float> (labelCentre.x - 20.0f, labelCentre.y - 7.0f, 40.0f, 14.0f),
                    juce::Justification::centred, false);
    }
}

void drawVuNeedle (juce::Graphics& g, juce::Point<float> centre, float radius, float value)
{
    // The pivots sit below the panel: only the needle's upper part shows.
    juce::Graphics::ScopedSaveState saved (g);
    // The clip is rounded to whole pixels of the panel's inner area, and the saved state restores
    // it once the needle is drawn.
    const auto inner = meterPanelBounds.reduced (2.0f);
    g.reduceClipRegion (juce::Rectangle<int> ((int) std::lround (inner.getX()), (int) std::lround (inner.getY()),
                                              (int) std::lround (inner.getWidth()), (int) std::lround (inner.getHeight())));

    // The needle starts 16 units from the pivot and reaches 9 units past the arc.
    const auto needle = scaleLine (centre, std::clamp (value, 0.0f, 1.0f), 16.0f, radius + 9.0f);
    g.setColour (palette::amber.withAlpha (0.25f));
    // A wide faint stroke under a narrow bright one gives the needle a glow.
    g.drawLine (needle, 6.0f);
    g.setColour (palette::needleAmber);
    g.drawLine (needle, 2.0f);
}

void drawVuLabel (juce::Graphics& g, const juce::Font& font, const juce::String& label, bool labelOnLeft)
{
    const auto panel = meterPanelBounds;
    g.setColour (palette::amber);
    g.setFont (font);

    if (labelOnLeft)
        g.drawText (label, juce::Rectangle<float> (panel.getX() + 28.0f, panel.getBottom() - 28.0f, 200.0f, 16.0f),
                    juce::Justification::centredLeft, false);
    else
        g.drawText (label, juce::Rectangle<float> (panel.getRight() - 228.0f, panel.getBottom() - 28.0f, 200.0f, 16.0f),
                    juce::Justification::centredRight, false);
}

void Content::drawVuMeter (juce::Graphics& g, juce::Point<float> centre, float radius, float value,
                           const juce::String& label, bool labelOnLeft)
{
    // These are the same fonts drawMeterPanel uses for the panel's own meters.
    drawVuScale (g, assets->getMonoFont (10.5f), centre, radius);
    drawVuNeedle (g, centre, radius, value);
    drawVuLabel (g, assets->getMonoFont (10.0f).withExtraKerningFactor (0.45f), label, labelOnLeft);
}
}
