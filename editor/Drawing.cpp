#include "editor/Drawing.h"

namespace kui
{
void drawStyledText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                     const juce::Font& font, juce::Colour colour, juce::Justification justification,
                     float extraKerning)
{
    g.setColour (colour);
    g.setFont (extraKerning > 0.0f ? font.withExtraKerningFactor (extraKerning) : font);
    g.drawText (text, area, justification, false);
}

void drawLed (juce::Graphics&, juce::Rectangle<float>, juce::Colour, bool) {}
}
