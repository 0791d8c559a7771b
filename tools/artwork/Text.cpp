/*
 * Builds fonts from the embedded typefaces and measures or draws single lines of text, removing
 * the letter spacing that trails the last glyph so spaced text lines up like unspaced text.
 */
#include "tools/artwork/Text.h"

namespace artwork
{
juce::Font makeFont (const juce::Typeface::Ptr& typeface, float height, float extraKerning)
{
    auto font = juce::Font (typeface).withHeight (height);
    // Only a positive factor adds spacing; zero or negative leaves the font as built.
    return extraKerning > 0.0f ? font.withExtraKerningFactor (extraKerning) : font;
}

juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

float lineWidth (const juce::Font& font, const juce::String& text)
{
    // The spacing is a factor of the height: at height 10 and factor 0.1, one unit is taken off.
    return font.getStringWidthFloat (text) - font.getExtraKerningFactor() * font.getHeight();
}

void drawLine (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, const juce::Font& font,
               juce::Colour colour, juce::Justification justification)
{
    const auto trailingSpace = font.getExtraKerningFactor() * font.getHeight();
    // Left-justified text needs no shift, since the extra space falls after the text.
    if (justification.testFlags (juce::Justification::horizontallyCentred))
        area = area.translated (trailingSpace * 0.5f, 0.0f);
    else if (justification.testFlags (juce::Justification::right))
        area = area.translated (trailingSpace, 0.0f);

    g.setColour (colour);
    g.setFont (font);
    g.drawText (text, area, justification, false);
}
}
