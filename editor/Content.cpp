/*
 * Sets up the one hand-drawn editor component and maps its controls onto the processor's
 * parameters. Knob values are read and written as normalised 0..1 values, flipped for knobs marked
 * inverted. Switches and plain values are read from the atomics the audio thread uses. Hover state
 * comes from the control map's hit test and drives the cursor.
 */
#include "editor/Content.h"

#include "processor/PresetManager.h"
#include "processor/ZirnoProcessor.h"

#include <utility>

namespace kui
{
Content::Content (ZirnoProcessor& processorToUse)
    : processor (processorToUse),
      assets (getSharedAssets())
{
    // The component is opaque, so nothing behind it needs drawing first.
    setOpaque (true);
    // The size is in design units; the editor window scales the whole component.
    setSize ((int) designWidth, (int) designHeight);
}

Content::~Content()
{
    // A host that saw a drag begin must see it end, or it keeps the parameter "touched" (in
    // automation write, or deaf to its automation) after the window closed mid-drag.
    endKnobDrag();
    closeWhatItOpened();
}

void Content::closeWhatItOpened()
{
    // The menu's answer, already on its way, is "nothing chosen".
    if (std::exchange (menuShowing, false))
        juce::PopupMenu::dismissAllActiveMenus();

    // Deleted, not answered: its answer finds no dialog and writes nothing.
    saveDialog.deleteAndZero();
    aboutBox.close();
}

void Content::resized() {}

int Content::hitTestControl (juce::Point<float> position) const
{
    return hitTestControlAt (position);
}

juce::RangedAudioParameter* Content::findParameter (const juce::String& parameterId) const
{
    return processor.apvts.getParameter (parameterId);
}

float Content::getKnobValue (const KnobInfo& knob) const
{
    const auto* parameter = findParameter (knob.parameterId);
    if (parameter == nullptr)
        return 0.0f;

    const auto value = parameter->getValue();
    // An inverted knob shows 1 - value: a parameter at 0.7 draws as 0.3.
    return knob.inverted ? 1.0f - value : value;
}

void Content::setKnobValue (const KnobInfo& knob, float displayed)
{
    auto* parameter = findParameter (knob.parameterId);
    if (parameter == nullptr)
        return;

    // The value is clamped so a drag past either end stops at the limit: a displayed 1.2 becomes
    // 1.0, which an inverted knob sends as 0.0.
    const auto clamped = juce::jlimit (0.0f, 1.0f, displayed);
    parameter->setValueNotifyingHost (knob.inverted ? 1.0f - clamped : clamped);
}

void Content::setParameterValue (const juce::String& parameterId, float plainValue)
{
    auto* parameter = findParameter (parameterId);
    if (parameter == nullptr)
        return;

    setParameterWithGesture (*parameter, plainValue);
}

float Content::getPlainValue (const juce::String& parameterId) const
{
    const auto* raw = processor.apvts.getRawParameterValue (parameterId);
    // An id with no parameter reads as 0, so an unknown switch counts as off.
    return raw != nullptr ? raw->load() : 0.0f;
}

bool Content::isSwitchOn (const juce::String& parameterId) const
{
    return getPlainValue (parameterId) > 0.5f;
}

void Content::toggleParameter (const juce::String& parameterId)
{
    if (findParameter (parameterId) == nullptr)
        return;

    // A switch reading 0.5 or less is set to 1; anything above is set to 0.
    setParameterValue (parameterId, isSwitchOn (parameterId) ? 0.0f : 1.0f);
}

int Content::getMeterMode() const
{
    // With no "meter" property stored, mode 1 is used.
    return (int) processor.uiState.getProperty ("meter", 1);
}

void Content::mouseMove (const juce::MouseEvent& event)
{
    hoveredControl = hitTestControl (event.position);
    // The pointing hand shows only over a control; -1 means no control is under the mouse.
    setMouseCursor (hoveredControl >= 0 ? juce::MouseCursor::PointingHandCursor
                                        : juce::MouseCursor::NormalCursor);
}

void Content::mouseExit (const juce::MouseEvent&)
{
    // The hover is cleared when the mouse leaves, so the next paint highlights nothing.
    hoveredControl = -1;
}
}
