#include "tools/artwork/Parts.h"

#include "editor/ControlMap.h"
#include "tools/artwork/Materials.h"
#include "tools/artwork/Palette.h"
#include "tools/artwork/Text.h"

namespace artwork
{
namespace
{
    void drawBrand (juce::Graphics& g, const Fonts& fonts)
    {
        const auto name = makeFont (fonts.light, 50.0f, 0.30f);
        const juce::String brand ("ZIRNO");
        const juce::Rectangle<float> nameArea (58.0f, 34.0f, 300.0f, 56.0f);
        drawLine (g, brand, nameArea, name, palette::ink.withAlpha (0.86f), juce::Justification::centredLeft);

        // The maker's name sits beside the brand, after a short accent rule.
        const auto nameRight = nameArea.getX() + lineWidth (name, brand);
        const auto ruleX = nameRight + 20.0f;
        g.setColour (palette::amber.withAlpha (0.45f));
        g.fillRect (ruleX, 50.0f, 1.2f, 26.0f);

        drawLine (g, "VANTUR", { ruleX + 14.0f, 55.0f, 160.0f, 16.0f }, makeFont (fonts.medium, 12.5f, 0.55f),
                  palette::ink.withAlpha (0.5f), juce::Justification::centredLeft);
    }

    void drawPresetBox (juce::Graphics& g)
    {
        const auto box = kui::presetBoxBounds;
        drawRecess (g, box, 6.0f);

        // A faint divider between the name and the arrows.
        const auto dividerX = kui::getPresetArrowBounds (0).getX() - 9.0f;
        g.setColour (palette::hairline);
        g.fillRect (dividerX, box.getY() + 18.0f, 1.0f, box.getHeight() - 30.0f);
    }

    void drawHeaderButtons (juce::Graphics& g, const Fonts& fonts)
    {
        // A/B and menu have no caption: their letter and dots are drawn live.
        const char* captions[] = { "", "GUARDAR", "BYPASS", "" };
        const juce::Colour lights[] = { palette::amber, palette::mint, palette::red };
        const auto font = makeFont (fonts.medium, 12.5f, 0.22f);

        for (int i = 0; i < 4; ++i)
        {
            const auto button = kui::getTopButtonBounds (i);
            drawRaisedFace (g, button, 4.0f);

            if (i < 3)
                drawLightSlot (g, button, lights[i]);

            // The upper part, above the light: the same band where the A/B letter is drawn.
            drawLine (g, captions[i], button.withHeight (21.0f).translated (0.0f, 1.0f), font,
                      palette::ink.withAlpha (palette::captionAlpha));
        }
    }
}

void drawHeaderArt (juce::Graphics& g, const Fonts& fonts)
{
    drawBrand (g, fonts);
    drawPresetBox (g);
    drawHeaderButtons (g, fonts);
}
}
