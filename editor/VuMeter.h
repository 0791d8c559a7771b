#pragma once

#include <juce_graphics/juce_graphics.h>

// The parts of a needle meter. The scale never moves; the needle and the label change with the
// meters and the meter mode. Design units throughout.
namespace kui
{
// Scale arc, red zone, ticks and labelled marks around a centre; labelFont is the marks' font.
void drawVuScale (juce::Graphics& g, const juce::Font& labelFont, juce::Point<float> centre, float radius);

// The needle at a scale position (clamped to 0..1), cut at the meter panel's inner edge.
void drawVuNeedle (juce::Graphics& g, juce::Point<float> centre, float radius, float value);

// The meter's name in the panel's lower left or lower right corner; font is already spaced.
void drawVuLabel (juce::Graphics& g, const juce::Font& font, const juce::String& label, bool labelOnLeft);
}
