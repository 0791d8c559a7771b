#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kui
{
// One line of text cut at its area (no ellipsis), letter-spaced when extraKerning > 0.
void drawStyledText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                     const juce::Font& font, juce::Colour colour, juce::Justification justification,
                     float extraKerning);

// The lit bar at the bottom of a button whose face is in the artwork; nothing when unlit.
void drawLed (juce::Graphics& g, juce::Rectangle<float> button, juce::Colour colour, bool lit);
}
