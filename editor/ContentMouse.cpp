#include "editor/Content.h"

#include "processor/PresetManager.h"
#include "processor/ZirnoProcessor.h"

namespace kui
{
namespace
{
// Displayed knob value per design unit of vertical travel: 200 units cover the whole range,
// about 833 with shift for fine adjustment.
constexpr float dragSensitivity = 0.005f;
constexpr float fineDragSensitivity = 0.0012f;
constexpr float wheelSensitivity = 0.06f;
}

void Content::mouseDown (const juce::MouseEvent& event)
{
    const auto control = hitTestControl (event.position);

    // A press that starts while another source still drags (a second finger) ends that drag,
    // so no gesture is left open.
    endKnobDrag();

    const auto knob = getKnobInfo (control);

    if (knob.parameterId != nullptr)
    {
        // The gesture stays open until the release, so a host records the whole drag as one
        // user action.
        if (auto* parameter = findParameter (knob.parameterId))
        {
            dragControl = control;
            parameter->beginChangeGesture();
            dragStartValue = getKnobValue (knob);
            dragStartY = event.position.y;
        }
        return;
    }

    if (control >= ControlIds::firstChoiceButton && control < ControlIds::firstChoiceButton + 9)
    {
        const auto offset = control - ControlIds::firstChoiceButton;
        setParameterValue (getChoiceGroupParameterId (offset / 3), (float) (offset % 3));
        return;
    }

    switch (control)
    {
        case ControlIds::autogainOnButton: setParameterValue ("autogain", 1.0f); break;
        case ControlIds::autogainOffButton: setParameterValue ("autogain", 0.0f); break;
        case ControlIds::analogSwitch: toggleParameter ("analog"); break;

        case ControlIds::firstMeterTab:
        case ControlIds::firstMeterTab + 1:
        case ControlIds::firstMeterTab + 2:
            processor.uiState.setProperty ("meter", control - ControlIds::firstMeterTab, nullptr);
            break;

        case ControlIds::presetName: showPresetMenu(); break;

        case ControlIds::previousPreset:
            processor.presetManager->stepPreset (-1);
            processor.activeSnapshot = 0;
            break;

        case ControlIds::nextPreset:
            processor.presetManager->stepPreset (+1);
            processor.activeSnapshot = 0;
            break;

        case ControlIds::abButton: switchAbSnapshot(); break;
        case ControlIds::saveButton: showSavePresetDialog(); break;
        case ControlIds::bypassButton: toggleParameter ("bypass"); break;
        case ControlIds::menuButton: showMainMenu(); break;
        default: break;
    }
}

void Content::mouseDrag (const juce::MouseEvent& event)
{
    const auto knob = getKnobInfo (dragControl);
    if (knob.parameterId == nullptr)
        return;

    // Absolute from the press point, so changing shift mid-drag rescales the whole travel and
    // returning to the press point returns to the starting value.
    const auto sensitivity = event.mods.isShiftDown() ? fineDragSensitivity : dragSensitivity;
    setKnobValue (knob, dragStartValue + (dragStartY - event.position.y) * sensitivity);
}

void Content::mouseUp (const juce::MouseEvent&)
{
    endKnobDrag();
}

void Content::endKnobDrag()
{
    const auto knob = getKnobInfo (dragControl);
    dragControl = -1;

    if (knob.parameterId != nullptr)
        if (auto* parameter = findParameter (knob.parameterId))
            parameter->endChangeGesture();
}

void Content::mouseDoubleClick (const juce::MouseEvent& event)
{
    changeKnobInGesture (hitTestControl (event.position), event.position.y,
                         [] (juce::RangedAudioParameter& parameter, const KnobInfo&) {
                             parameter.setValueNotifyingHost (parameter.getDefaultValue());
                         });
}

void Content::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // Never passed on to the parent, even off the knobs: a host's scrolling view must not move
    // under the plug-in.
    changeKnobInGesture (hitTestControl (event.position), event.position.y,
                         [this, &wheel] (juce::RangedAudioParameter&, const KnobInfo& knob) {
                             setKnobValue (knob, getKnobValue (knob) + wheel.deltaY * wheelSensitivity);
                         });
}

void Content::changeKnobInGesture (int control, float eventY, const KnobChange& change)
{
    const auto knob = getKnobInfo (control);
    auto* parameter = knob.parameterId != nullptr ? findParameter (knob.parameterId) : nullptr;
    if (parameter == nullptr)
        return;

    // A wheel turned over the knob being dragged: its drag gesture is open, and the change
    // joins it, since a host must never see a gesture begin on a parameter whose gesture is
    // still open. The drag then continues from the new value. (A double click arrives after
    // its second release, when no drag is open.)
    if (control == dragControl)
    {
        change (*parameter, knob);
        dragStartValue = getKnobValue (knob);
        dragStartY = eventY;
        return;
    }

    parameter->beginChangeGesture();
    change (*parameter, knob);
    parameter->endChangeGesture();
}
}
