/*
 * Paints the fixed parts of every knob in knobLabels: the dark groove the live arc fills, the tick
 * scale, the knurled cap, the caption and, where given, the two end values. drawKnobsArt looks up
 * each knob's centre and radius in the control map. It paints groove and scale before the cap, so
 * the cap's shadow falls over them. A radius above 40 units counts as large and gets thicker
 * strokes, more ridges and bigger type.
 */
#include "tools/artwork/Parts.h"

#include "editor/ControlMap.h"
#include "tools/artwork/Materials.h"
#include "tools/artwork/Palette.h"
#include "tools/artwork/Text.h"

#include <cmath>

namespace artwork
{
namespace
{
    // The live arc runs at r + 8 from 7:30 (-135 degrees) through 12 o'clock to 4:30.
    constexpr float sweepStart = -2.3561945f;
    constexpr float sweepEnd = 2.3561945f;
    // This is the distance from the cap rim to the groove's centre line. The tick scale and the
    // end labels are placed from the same offset.
    constexpr float arcGap = 8.0f;
    // With 11 ticks over 270 degrees, the ticks are 27 degrees apart and index 5 falls at 12
    // o'clock.
    constexpr int tickCount = 11;

    struct KnobLabels
    {
        // This id is passed to kui for bounds and the bipolar test. It also picks the caption
        // placement used for the out knob.
        int controlId;
        const char* caption;
        const char* lowEnd;   // at 7:30; null on knobs without end values
        const char* highEnd;  // at 4:30
    };

    // "thresh" turns the other way: its highest threshold sits at 7:30.
    constexpr KnobLabels knobLabels[] = {
        { 100, "UMBRAL", "+10", "-30" },
        { 101, "ATAQUE", "0.03", "30" },
        { 102, "RATIO", "1.5", "\xe2\x88\x9e" },
        { 103, "RELEASE", "50", "AUTO" },
        { 110, "SALIDA", "-24", "+24" },
        { 111, "MEZCLA", nullptr, nullptr },
        { 112, "TRIM", nullptr, nullptr },
        { 113, "ENLACE L/R", nullptr, nullptr },
    };

    // The angle runs clockwise from 12 o'clock in screen coordinates, where y grows downward.
    // Angle 0 gives a point straight above the centre, and pi/2 gives one straight to the right.
    juce::Point<float> pointAt (juce::Point<float> centre, float angle, float distance)
    {
        return { centre.x + distance * std::sin (angle), centre.y - distance * std::cos (angle) };
    }

    juce::Rectangle<float> circle (juce::Point<float> centre, float radius)
    {
        return juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    }

    void drawCap (juce::Graphics& g, juce::Point<float> centre, float r)
    {
        juce::Path body;
        body.addEllipse (circle (centre, r));
        // Large caps get an 11-pixel blur dropped 7 pixels, and small caps get 8 and 5.
        drawSoftShadow (g, body, 0.85f, r > 40.0f ? 11 : 8, r > 40.0f ? 7 : 5);

        // The skirt: a knurled metal ring, lit from the top left.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF403630), centre.x - 0.7f * r, centre.y - 0.7f * r,
                                                 juce::Colour (0xFF0F0C0A), centre.x + 0.7f * r, centre.y + 0.7f * r, false));
        g.fillPath (body);

        const auto inner = 0.84f * r;
        const auto ridges = r > 40.0f ? 96 : 64;
        for (int i = 0; i < ridges; ++i)
        {
            const auto angle = juce::MathConstants<float>::twoPi * (float) i / (float) ridges;
            // litSide is 1 where the angle is -pi/4 (upper left) and 0 opposite it. So ridges
            // facing the top left get 8% highlight and those at the lower right get 2%.
            const auto litSide = 0.5f + 0.5f * std::cos (angle + juce::MathConstants<float>::pi * 0.25f);
            g.setColour (palette::shadow.withAlpha (0.42f));
            g.drawLine ({ pointAt (centre, angle, inner + 0.6f), pointAt (centre, angle, r - 0.7f) }, 0.7f);
            g.setColour (palette::highlight.withAlpha (0.02f + 0.06f * litSide));
            g.drawLine ({ pointAt (centre, angle + 0.02f, inner + 0.6f), pointAt (centre, angle + 0.02f, r - 0.7f) }, 0.5f);
        }

        g.setColour (palette::shadow.withAlpha (0.85f));
        g.drawEllipse (circle (centre, r), 1.0f);

        // The face: a shallow dish, darker at its top lip.
        const auto face = circle (centre, inner);
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xFF2E2621), face.getY(),
                                                           juce::Colour (0xFF1A1512), face.getBottom()));
        g.fillEllipse (face);
        // A radial sheen starts up and to the left of centre and fades to nothing toward the lower
        // right.
        g.setGradientFill (juce::ColourGradient (palette::highlight.withAlpha (0.06f), centre.x - 0.35f * r, centre.y - 0.45f * r,
                                                 palette::highlight.withAlpha (0.0f), centre.x + 0.4f * r, centre.y + 0.3f * r, true));
        g.fillEllipse (face);
        // The rim is shadowed at the top and lit at the bottom, which makes the face read as a
        // dish below the skirt.
        g.setGradientFill (juce::ColourGradient::vertical (palette::shadow.withAlpha (0.7f), face.getY(),
                                                           palette::highlight.withAlpha (0.12f), face.getBottom()));
        g.drawEllipse (face, 1.1f);
    }

    void drawGroove (juce::Graphics& g, juce::Point<float> centre, float r)
    {
        // The groove is centred on the live arc's radius, r + arcGap, and is 5 units wide on large
        // knobs or 4 on small ones.
        const auto radius = r + arcGap;
        const auto width = r > 40.0f ? 5.0f : 4.0f;
        juce::Path groove;
        // The arc runs clockwise from -135 to +135 degrees, the same angle convention pointAt
        // uses.
        groove.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, sweepStart, sweepEnd, true);

        g.setColour (juce::Colour (0xFF050403));
        g.strokePath (groove, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour (palette::amber.withAlpha (0.05f));
        // The amber stroke is 2 units narrower than the black one, which leaves a 1-unit black
        // edge on each side.
        g.strokePath (groove, juce::PathStrokeType (width - 2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        // The lower outside lip of the groove catches the light.
        juce::Path lip;
        // The lip sits half a unit beyond the groove's outer edge. For a large knob of radius 50,
        // that is 58 + 2.5 + 0.5 = 61.
        lip.addCentredArc (centre.x, centre.y, radius + width * 0.5f + 0.5f, radius + width * 0.5f + 0.5f, 0.0f,
                           sweepStart, sweepEnd, true);
        g.setColour (palette::highlight.withAlpha (0.05f));
        g.strokePath (lip, juce::PathStrokeType (0.6f));
    }

    void drawScale (juce::Graphics& g, juce::Point<float> centre, float r, bool bipolar)
    {
        const auto large = r > 40.0f;
        // Ticks start 5.5 (large) or 4.5 (small) units beyond the groove's centre line, which
        // clears its half-width of 2.5 or 2.
        const auto inner = r + arcGap + (large ? 5.5f : 4.5f);

        for (int i = 0; i < tickCount; ++i)
        {
            // Example: for i = 5, -2.356 + 4.712 × 5/10 gives 0, so that tick points straight up.
            const auto angle = sweepStart + (sweepEnd - sweepStart) * (float) i / (float) (tickCount - 1);
            const auto isEnd = i == 0 || i == tickCount - 1;
            const auto isCentre = i == tickCount / 2;
            const auto length = (isEnd || isCentre) ? (large ? 7.0f : 5.0f) : (large ? 4.0f : 3.0f);

            auto colour = palette::ink.withAlpha (isEnd || isCentre ? 0.42f : 0.24f);
            // On bipolar knobs the centre tick turns amber, which marks the zero point at 12
            // o'clock.
            if (bipolar && isCentre)
                colour = palette::amber.withAlpha (0.6f);

            g.setColour (colour);
            g.drawLine ({ pointAt (centre, angle, inner), pointAt (centre, angle, inner + length) },
                        (isEnd || isCentre) ? 1.3f : 1.0f);
        }
    }

    void drawLabels (juce::Graphics& g, const Fonts& fonts, const KnobLabels& labels, const kui::KnobInfo& knob)
    {
        const juce::Point<float> centre (knob.centreX, knob.centreY);
        const auto r = knob.radius;
        const auto large = r > 40.0f;
        const auto caption = utf8 (labels.caption);
        const auto captionFont = makeFont (fonts.medium, large ? 15.0f : 13.0f, 0.25f);
        const auto captionColour = palette::ink.withAlpha (palette::captionAlpha);

        // Unlike the other knobs, the out knob's caption goes 42 units above its top edge.
        if (labels.controlId == kui::ControlIds::outKnob)
        {
            // Under "out" lie the make-up caption, readout and buttons: its caption goes above.
            drawLine (g, caption, { centre.x - 90.0f, centre.y - r - 42.0f, 180.0f, 16.0f }, captionFont, captionColour);
        }
        else
        {
            // Just under the body, clear of the value popup that opens 26 units below the rim.
            const auto top = centre.y + r + (large ? 10.0f : 8.0f);
            drawLine (g, caption, { centre.x - 90.0f, top, 180.0f, large ? 15.0f : 14.0f }, captionFont, captionColour);
        }

        if (labels.lowEnd == nullptr)
            return;

        // Each end value hangs under the outer end of its end tick, on the side away from the caption.
        const auto mono = makeFont (fonts.mono, 10.5f);
        // This radius is the tick start plus 7 units, the length of a large knob's end tick.
        const auto tickEnd = r + arcGap + (large ? 5.5f : 4.5f) + 7.0f;
        const auto low = pointAt (centre, sweepStart, tickEnd);
        const auto high = pointAt (centre, sweepEnd, tickEnd);
        const auto colour = palette::ink.withAlpha (palette::quietAlpha);
        // Each end value sits 2 units below its tick tip. The low value is right-aligned in a box
        // ending 3 units right of the 7:30 tip, and the high value is left-aligned from 3 units
        // left of the 4:30 tip.
        drawLine (g, utf8 (labels.lowEnd), { low.x - 40.0f, low.y + 2.0f, 43.0f, 12.0f }, mono, colour,
                  juce::Justification::centredRight);
        drawLine (g, utf8 (labels.highEnd), { high.x - 3.0f, high.y + 2.0f, 43.0f, 12.0f }, mono, colour,
                  juce::Justification::centredLeft);
    }
}

void drawKnobsArt (juce::Graphics& g, const Fonts& fonts)
{
    for (const auto& labels : knobLabels)
    {
        // The knob's centre and radius come from the same kui lookup the live editor uses, so the
        // baked groove lines up with the live arc.
        const auto knob = kui::getKnobInfo (labels.controlId);
        const juce::Point<float> centre (knob.centreX, knob.centreY);

        drawGroove (g, centre, knob.radius);
        drawScale (g, centre, knob.radius, kui::isBipolarKnob (labels.controlId));
        drawCap (g, centre, knob.radius);
        drawLabels (g, fonts, labels, knob);
    }
}
}
