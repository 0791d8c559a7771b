#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// A font of one of the embedded typefaces at a height in design units.
juce::Font makeFont (const juce::Typeface::Ptr& typeface, float height, float extraKerning = 0.0f);

// UTF-8 source text (accents, the infinity sign) as a JUCE string.
juce::String utf8 (const char* text);

// One line of text in an area. Letter spacing also trails the last glyph, so centred text is
// nudged by half a spacing to stay optically centred.
void drawLine (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, const juce::Font& font,
               juce::Colour colour, juce::Justification justification = juce::Justification::centred);

// The width of one line of text in a font, without the trailing letter spacing.
float lineWidth (const juce::Font& font, const juce::String& text);
}
