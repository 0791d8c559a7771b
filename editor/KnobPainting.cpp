#include "editor/Drawing.h"
#include "editor/JuceCompat.h"
#include "editor/LiveLayers.h"
#include "editor/Palette.h"

#include <algorithm>
#include <cmath>

namespace kui
{
namespace
{
    // The sweep runs 270 degrees, from 7:30 through 12 o'clock to 4:30.
    constexpr float sweepStart = -2.3561945f;
    constexpr float sweepLength = 4.712389f;

    // Angles run clockwise from 12 o'clock, as Path::addCentredArc measures them.
    juce::Point<float> pointAt (const KnobInfo& knob, float angle, float distance)
    {
        return { knob.centreX + distance * std::sin (angle), knob.centreY - distance * std::cos (angle) };
    }
}

void drawKnobValue (juce::Graphics& g, int controlId, float displayedValue)
{
    const auto knob = getKnobInfo (controlId);
    const bool large = knob.radius > 40.0f;
    const auto colour = controlId == ControlIds::outKnob ? palette::hotOrange : palette::amber;
    const auto angle = displayedValue * sweepLength + sweepStart;

    // The arc runs just outside the knob body of the artwork; a bipolar knob grows its arc from
    // 12 o'clock towards either side.
    const auto from = isBipolarKnob (controlId) ? std::min (angle, 0.0f) : sweepStart;
    const auto to = isBipolarKnob (controlId) ? std::max (angle, 0.0f) : angle;
    const auto arcRadius = knob.radius + 8.0f;

    juce::Path arc;
    arc.addCentredArc (knob.centreX, knob.centreY, arcRadius, arcRadius, 0.0f, from, to, true);

    g.setColour (colour.withAlpha (0.3f));
    g.strokePath (arc, juce::PathStrokeType (large ? 5.0f : 4.0f));
    g.setColour (colour);
    g.strokePath (arc, juce::PathStrokeType (large ? 2.6f : 2.2f));

    g.setColour (palette::pointerWhite);
    g.drawLine ({ pointAt (knob, angle, 0.22f * knob.radius), pointAt (knob, angle, 0.72f * knob.radius) },
                large ? 3.0f : 2.2f);
}

void drawValuePopup (juce::Graphics& g, const KnobInfo& knob, const juce::String& text, const juce::Font& font)
{
    // Centred under the knob, 26 units below its rim.
    const auto width = compat::getStringWidth (font, text) + 18.0f;
    const juce::Rectangle<float> box (knob.centreX - width / 2.0f, knob.centreY + knob.radius + 26.0f, width, 20.0f);

    g.setColour (palette::popupFill);
    g.fillRoundedRectangle (box, 4.0f);
    g.setColour (palette::amber.withAlpha (0.5f));
    g.drawRoundedRectangle (box, 4.0f, 1.0f);

    drawStyledText (g, text, box, font, palette::cream, juce::Justification::centred, 0.0f);
}
}
