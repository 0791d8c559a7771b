/*
 * Two small drawing helpers. One sets the colour and font, adding letter-spacing only when
 * extraKerning is positive, and draws one line of text. The other draws a lit bar under a button
 * face and does nothing when unlit.
 */
#include "editor/Drawing.h"

#include <algorithm>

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

void drawLed (juce::Graphics& g, juce::Rectangle<float> button, juce::Colour colour, bool lit)
{
    if (! lit)
        return;

    // A bar half the button's width, just above its bottom edge, over a soft halo.
    const auto barWidth = 0.5f * button.getWidth();
    const auto barLeft = button.getX() + 0.25f * button.getWidth();
    // The bar's top sits at 78% of the button's height less 1.3: for a 35-high button, 17.5 + 9.8
    // - 1.3 = 26 units below its top.
    const auto barTop = button.getY() + 0.5f * button.getHeight() + 0.28f * button.getHeight() - 1.3f;

    g.setColour (colour.withAlpha (0.35f));
    g.fillRoundedRectangle (barLeft - 2.5f, barTop - 2.5f, std::max (barWidth + 5.0f, 0.0f), 7.6f, 2.5f);

    g.setColour (colour);
    g.fillRoundedRectangle (barLeft, barTop, barWidth, 2.6f, 1.2f);
}
}
