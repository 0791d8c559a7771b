/*
 * Paints the fixed parts of the three choice groups and the ON/OFF make-up pair: raised faces,
 * unlit light slots, button captions and group headings. Every position comes from the kui control
 * map, so these faces sit exactly under the live controls. drawButtonsArt paints the selector
 * groups first, then the make-up pair.
 */
#include "tools/artwork/Parts.h"

#include "editor/ControlMap.h"
#include "tools/artwork/Materials.h"
#include "tools/artwork/Palette.h"
#include "tools/artwork/Text.h"

namespace artwork
{
namespace
{
    // A caption centred over a span, with a thin rule on either side reaching the span's ends.
    void drawGroupCaption (juce::Graphics& g, const juce::String& text, float left, float right, float centreY,
                           const juce::Font& font)
    {
        const auto width = lineWidth (font, text);
        const auto centreX = (left + right) * 0.5f;
        drawLine (g, text, { left, centreY - 8.0f, right - left, 16.0f }, font, palette::amber.withAlpha (0.52f));

        const auto gap = 10.0f;
        g.setColour (palette::amber.withAlpha (0.16f));
        // The two rules stop gap units short of the measured caption on each side. For a span from
        // 100 to 300 with a 60-unit caption, centreX is 200, so the left rule runs from 100 to 160
        // and the right rule from 240 to 300.
        g.fillRect (left, centreY, centreX - width * 0.5f - gap - left, 1.0f);
        g.fillRect (centreX + width * 0.5f + gap, centreY, right - (centreX + width * 0.5f + gap), 1.0f);
        // Short 5-unit ticks hang down from the rule at each end of the span.
        g.fillRect (left, centreY, 1.0f, 5.0f);
        g.fillRect (right - 1.0f, centreY, 1.0f, 5.0f);
    }

    // A face with its caption in the upper part, above the light slot.
    void drawCaptionedButton (juce::Graphics& g, juce::Rectangle<float> button, const juce::String& caption,
                              const juce::Font& font)
    {
        drawRaisedFace (g, button, 4.5f);
        drawLightSlot (g, button, palette::amber);

        // This is the same bar top that drawLightSlot computes, so the caption area ends one unit
        // above the light bar.
        const auto lightTop = button.getY() + 0.78f * button.getHeight() - 1.3f;
        drawLine (g, caption, button.withBottom (lightTop - 1.0f).withTrimmedTop (2.0f), font,
                  palette::ink.withAlpha (palette::captionAlpha));
    }

    void drawSelectorGroups (juce::Graphics& g, const Fonts& fonts)
    {
        const char* groupCaptions[] = { "CURVA", "EMPUJE", "TIPO" };
        const char* choiceCaptions[3][3] = { { "DURA", "MEDIA", "SUAVE" },
                                             { "NORMAL", "MEDIO", "FUERTE" },
                                             { "MODERNO", "VINTAGE", "PUNCH" } };
        const auto groupFont = makeFont (fonts.medium, 13.5f, 0.35f);
        const auto choiceFont = makeFont (fonts.medium, 12.5f, 0.18f);

        for (int group = 0; group < 3; ++group)
        {
            // The heading spans from the left edge of choice 0 to the right edge of choice 2,
            // centred 20 units above their top.
            const auto first = kui::getChoiceButtonBounds (group, 0);
            const auto last = kui::getChoiceButtonBounds (group, 2);
            drawGroupCaption (g, groupCaptions[group], first.getX(), last.getRight(), first.getY() - 20.0f, groupFont);

            for (int index = 0; index < 3; ++index)
                drawCaptionedButton (g, kui::getChoiceButtonBounds (group, index), choiceCaptions[group][index], choiceFont);
        }
    }

    void drawMakeUpButtons (juce::Graphics& g, const Fonts& fonts)
    {
        // Index 0 is the ON button and index 1 the OFF button; the group caption spans from the
        // left of ON to the right of OFF.
        const auto on = kui::getAutogainButtonBounds (0);
        const auto off = kui::getAutogainButtonBounds (1);
        const auto font = makeFont (fonts.medium, 12.5f, 0.25f);

        drawCaptionedButton (g, on, "ON", font);
        drawCaptionedButton (g, off, "OFF", font);

        // Above the band where the live make-up readout is written (y 482 to 496).
        drawGroupCaption (g, "GANANCIA AUTO", on.getX(), off.getRight(), 471.0f, makeFont (fonts.medium, 12.0f, 0.3f));
    }
}

void drawButtonsArt (juce::Graphics& g, const Fonts& fonts)
{
    drawSelectorGroups (g, fonts);
    drawMakeUpButtons (g, fonts);
}
}
