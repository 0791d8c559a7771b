/*
 * Paints the header bar over the artwork. It draws the preset box with its caption, the current
 * preset name and the previous/next arrows, then a saved notice while the save flash lasts, then
 * the LEDs and labels of the top buttons. Hovering brightens the name, the arrows and the menu
 * dots. It reads the processor's preset name, active snapshot and bypass switch, plus the editor's
 * hover and flash state.
 */
#include "editor/Content.h"
#include "editor/Drawing.h"
#include "editor/JuceCompat.h"
#include "editor/Palette.h"
#include "editor/SaveFlash.h"

#include "processor/ParameterIds.h"
#include "processor/PresetManager.h"
#include "processor/ZirnoProcessor.h"

namespace kui
{
void Content::drawHeader (juce::Graphics& g)
{
    const auto box = presetBoxBounds;
    const auto captionFont = compat::makeFont (assets->monoTypeface, 8.5f);
    const auto dimAmber = palette::amber.withAlpha (0.6f);
    const auto arrowFont = compat::makeFont (assets->lightTypeface, 26.0f);

    // The caption's width is the box less 11 units on each side, clamped at 0.
    drawStyledText (g, "PRESET", { box.getX() + 11.0f, box.getY() + 6.0f, juce::jmax (box.getWidth() - 22.0f, 0.0f), 12.0f },
                    captionFont, dimAmber, juce::Justification::centredLeft, 0.35f);

    // A long name is cut at its rectangle, short of the arrows, without an ellipsis.
    drawStyledText (g, processor.presetManager->currentPresetName,
                    { box.getX() + 11.0f, box.getY() + 22.0f, 310.0f, 34.0f },
                    compat::makeFont (assets->lightTypeface, 21.0f),
                    hoveredControl == ControlIds::presetName ? palette::cream : palette::cream.withAlpha (0.92f),
                    juce::Justification::centredLeft, 0.0f);

    // The arrows are drawn in the same rectangles that hitTestControlAt tests, and turn full amber
    // while hovered.
    drawStyledText (g, juce::String::fromUTF8 ("\xe2\x80\xb9"), getPresetArrowBounds (0), arrowFont,
                    hoveredControl == ControlIds::previousPreset ? palette::amber : dimAmber,
                    juce::Justification::centred, 0.0f);
    drawStyledText (g, juce::String::fromUTF8 ("\xe2\x80\xba"), getPresetArrowBounds (1), arrowFont,
                    hoveredControl == ControlIds::nextPreset ? palette::amber : dimAmber,
                    juce::Justification::centred, 0.0f);

    const bool saved = isSaveFlashActive (savedFlashUntil, juce::Time::getMillisecondCounter());
    if (saved)
        drawStyledText (g, "GUARDADO", { box.getRight() - 260.0f, box.getY() + 52.0f, 250.0f, 14.0f }, captionFont,
                        palette::savedGreen, juce::Justification::centredRight, 0.2f);

    const auto abButton = getTopButtonBounds (0);
    // The A/B LED is always lit; only its label shows which snapshot is active, with any snapshot
    // other than 0 shown as B.
    drawLed (g, abButton, palette::amber, true);
    drawStyledText (g, processor.activeSnapshot == 0 ? "A" : "B", abButton.withHeight (21.0f),
                    compat::makeFont (assets->mediumTypeface, 14.0f), palette::cream.withAlpha (0.85f),
                    juce::Justification::centred, 0.0f);

    drawLed (g, getTopButtonBounds (1), palette::savedGreen, saved);
    drawLed (g, getTopButtonBounds (2), palette::alarmRed,
             isSwitchOn (ParameterIds::bypass));

    g.setColour (hoveredControl == ControlIds::menuButton ? palette::cream.withAlpha (0.95f)
                                                          : palette::cream.withAlpha (0.6f));
    // Three dots 6 units apart, centred on x 1515, the menu button's centre; each is 3.2 wide, so
    // the middle one spans 1513.4..1516.6.
    for (int k = -1; k <= 1; ++k)
        g.fillEllipse (1515.0f + 6.0f * (float) k - 1.6f, 56.4f, 3.2f, 3.2f);
}
}
