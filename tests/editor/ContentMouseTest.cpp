/*
 * Drives kui::Content with synthetic presses, drags, double clicks and wheel turns at points given
 * in design units. Each test then checks the parameter values that result and the gesture events
 * the host saw. The fixture builds the processor and the content, and HostRecorder listens to that
 * processor; SetUp clears the presets folder before each test. Tests seed values first and then
 * clear the recorded events, so only the interaction under test is counted. Gesture sequences are
 * checked with gestureFault, whose result must be empty, and with exact event lists or countOf.
 */
#include "tests/editor/EditorTestSupport.h"
#include "tests/editor/InteractionTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using editortest::countOf;
using editortest::gestureFault;
using editortest::normalised;
using editortest::setNormalised;
using presettest::plain;

// Design-unit points on the controls used below. background and presetName are over no knob.
const juce::Point<float> threshKnob { 210.0f, 580.0f };
const juce::Point<float> attackKnob { 505.0f, 580.0f };
const juce::Point<float> outKnob { 1417.5f, 390.0f };
const juce::Point<float> mixKnob { 1350.0f, 655.0f };
const juce::Point<float> background { 800.0f, 300.0f };
const juce::Point<float> presetName { 700.0f, 60.0f };

// y grows downward, so subtracting moves the point up the screen.
juce::Point<float> above (juce::Point<float> p, float units) { return { p.x, p.y - units }; }

struct ContentMouse : ::testing::Test
{
    void SetUp() override { presettest::clearPresetsFolder(); }

    editortest::ContentFixture fixture;
    // fixture is declared first, so these references bind to members that already exist, and host
    // is built from the processor after them.
    ZirnoProcessor& processor = fixture.processor;
    kui::Content& content = fixture.content;
    presettest::HostRecorder host { processor };
};

// The displayed value follows the distance from the press point (200 units for the whole
// range, about 833 with shift), however the drag got there, and the whole drag is one gesture.
TEST_F (ContentMouse, KnobDragIsOneGestureMappedFromThePressPoint)
{
    setNormalised (processor, "attack", 0.3f);
    // Clears the notification from the seeding above, so only the drag's own events are counted.
    host.events.clear();

    const auto shift = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
    const auto plainDrag = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    struct Step
    {
        float unitsUp;
        juce::ModifierKeys mods;
        float expected;
    };
    // Starting at 0.3: 50 up gives 0.3 + 50/200 = 0.55, 100 up gives 0.8, and back at 0 gives 0.3
    // again. With shift, 100 up gives 0.3 + 100/833, about 0.42. At 200 up the value reaches 1.3
    // and clamps to 1.0, and at 100 down it reaches -0.2 and clamps to 0.
    const Step steps[] = {
        { 50.0f, plainDrag, 0.55f }, { 100.0f, plainDrag, 0.8f }, { 0.0f, plainDrag, 0.3f },
        { 100.0f, shift, 0.42f },   // shift rescales the whole travel so far
        { 100.0f, plainDrag, 0.8f }, { 200.0f, plainDrag, 1.0f }, { -100.0f, plainDrag, 0.0f },
    };

    content.mouseDown (editortest::mouseAt (content, attackKnob));
    for (const auto& step : steps)
    {
        // Every step passes attackKnob again alongside the new position, and the expected values
        // measure travel from that original press.
        content.mouseDrag (editortest::mouseAt (content, above (attackKnob, step.unitsUp), step.mods, 1, attackKnob));
        EXPECT_NEAR (normalised (processor, "attack"), step.expected, 1.0e-5f) << step.unitsUp << " units up";
    }
    content.mouseUp (editortest::mouseAt (content, attackKnob, {}));

    EXPECT_EQ (gestureFault (host.events), "");
    // All seven drag steps belong to one begin/end pair.
    EXPECT_EQ (countOf (host.events, "begin attack"), 1);
    // Releasing the mouse clears the dragged control.
    EXPECT_EQ (content.dragControl, -1);

    // A drag after the release moves nothing.
    content.mouseDrag (editortest::mouseAt (content, above (attackKnob, 80.0f)));
    // The value stays at 0, where the last step left it.
    EXPECT_NEAR (normalised (processor, "attack"), 0.0f, 1.0e-6f);
}

TEST_F (ContentMouse, DraggingTheInvertedThresholdKnobUpLowersTheThreshold)
{
    presettest::setPlain (processor, "thresh", -10.0f);
    // -10 dB is halfway on the -30 to 10 dB range, so the mirrored knob shows 0.5. Dragging 100
    // units up adds half the travel, taking the display to 1.0 and the threshold to -30.
    editortest::dragFrom (content, threshKnob, { above (threshKnob, 100.0f) });

    EXPECT_FLOAT_EQ (plain (processor, "thresh"), -30.0f);
    EXPECT_FLOAT_EQ (content.getKnobValue (kui::getKnobInfo (100)), 1.0f);
}

TEST_F (ContentMouse, ADragThatStartsOffTheKnobsChangesNothing)
{
    const auto before = presettest::allPlainValues (processor);
    host.events.clear();

    // The drag starts on the background and then crosses the attack knob; a press that missed
    // every knob owns nothing.
    editortest::dragFrom (content, background, { attackKnob, above (attackKnob, 60.0f) });

    EXPECT_TRUE (host.events.empty());
    EXPECT_EQ (presettest::allPlainValues (processor), before);
}

// The two clicks are two gestures that change nothing; the reset that follows them is one
// gesture of its own, begun after the second release.
TEST_F (ContentMouse, DoubleClickResetsAKnobToItsDefaultInAGestureOfItsOwn)
{
    // Each case gives a knob's point, its parameter id, a starting value away from the default,
    // and that default.
    for (const auto& [at, id, value, defaultValue] :
         { std::tuple { outKnob, "out", 6.0f, 0.0f }, std::tuple { threshKnob, "thresh", -25.0f, -10.0f },
           std::tuple { mixKnob, "mix", 20.0f, 100.0f } })
    {
        presettest::setPlain (processor, id, value);
        host.events.clear();

        editortest::doubleClick (content, at);

        EXPECT_FLOAT_EQ (plain (processor, id), defaultValue) << id;
        const std::string begin = std::string ("begin ") + id, end = std::string ("end ") + id;
        // Each click is a begin/end pair with no value, and then the reset sends begin, the value
        // event for the default, and end.
        EXPECT_EQ (host.events, (std::vector<std::string> { begin, end, begin, end,
                                                            begin, presettest::gesture (id, defaultValue)[1], end }));
        EXPECT_EQ (content.dragControl, -1);
    }
}

// A wheel turned over the knob being dragged joins the drag's gesture (no gesture nested in
// another), and the drag goes on from the new value.
TEST_F (ContentMouse, WheelDuringADragJoinsItsGesture)
{
    setNormalised (processor, "attack", 0.5f);
    host.events.clear();

    content.mouseDown (editortest::mouseAt (content, attackKnob));
    // One wheel unit moves the display by 0.06, so 0.5 becomes 0.56 inside the drag's gesture.
    editortest::wheel (content, attackKnob, 1.0f);
    EXPECT_NEAR (normalised (processor, "attack"), 0.56f, 1.0e-6f);
    content.mouseDrag (editortest::mouseAt (content, above (attackKnob, 20.0f), juce::ModifierKeys::leftButtonModifier, 1, attackKnob));
    // 20 units of drag add 20/200 = 0.1 to the value after the wheel, giving 0.66.
    EXPECT_NEAR (normalised (processor, "attack"), 0.66f, 1.0e-5f);
    content.mouseUp (editortest::mouseAt (content, attackKnob, {}));

    EXPECT_EQ (gestureFault (host.events), "");
    EXPECT_EQ (countOf (host.events, "begin attack"), 1);
}

// A second source pressing while the first still drags (two fingers): the first drag's
// gesture ends before anything else starts.
TEST_F (ContentMouse, APressDuringADragEndsThatDrag)
{
    host.events.clear();
    content.mouseDown (editortest::mouseAt (content, attackKnob));
    // A second press arrives while the attack drag is still held.
    content.mouseDown (editortest::mouseAt (content, mixKnob));
    content.mouseUp (editortest::mouseAt (content, mixKnob, {}));

    EXPECT_EQ (gestureFault (host.events), "");
    EXPECT_EQ (host.events, (std::vector<std::string> { "begin attack", "end attack", "begin mix", "end mix" }));
}

TEST_F (ContentMouse, DoubleClickOffTheKnobsDoesOnlyWhatItsPressesDo)
{
    presettest::setPlain (processor, "curva", 0.0f);
    const auto before = presettest::allPlainValues (processor);
    host.events.clear();

    // 325 + 135 + 2 × 95 = 650 units across, on the third button of the "empuje" group.
    editortest::doubleClick (content, { 325.0f + 135.0f + 2.0f * 95.0f, 880.0f });  // "empuje", third choice
    editortest::doubleClick (content, background);

    EXPECT_FLOAT_EQ (plain (processor, "empuje"), 2.0f);
    // Only the selector's two presses send gestures, each setting empuje to 2. The double click on
    // the background sends nothing, and no reset follows.
    EXPECT_EQ (host.events, (std::vector<std::string> { "begin empuje", "empuje=2.0000", "end empuje",
                                                        "begin empuje", "empuje=2.0000", "end empuje" }));
    auto after = presettest::allPlainValues (processor);
    after[5] = before[5];  // "empuje"
    EXPECT_EQ (after, before);
}

TEST_F (ContentMouse, WheelNudgesTheKnobUnderThePointerOnly)
{
    setNormalised (processor, "attack", 0.5f);
    presettest::setPlain (processor, "mix", 50.0f);
    presettest::setPlain (processor, "thresh", -10.0f);
    host.events.clear();

    // 0.1 wheel units up at 0.06 per unit is +0.006. The 5.0 of sideways movement changes nothing.
    editortest::wheel (content, attackKnob, 0.1f, 5.0f);  // sideways movement is ignored
    EXPECT_NEAR (normalised (processor, "attack"), 0.506f, 1.0e-6f);

    editortest::wheel (content, mixKnob, 0.1f);  // +0.6 %, then snapped to whole percent
    EXPECT_FLOAT_EQ (plain (processor, "mix"), 51.0f);

    // The threshold knob is mirrored: its display rises 0.06, which lowers the threshold by 0.06
    // of its 40 dB range, 2.4 dB, from -10 to -12.4.
    editortest::wheel (content, threshKnob, 1.0f);  // displayed up by 0.06, threshold down 2.4 dB
    EXPECT_NEAR (plain (processor, "thresh"), -12.4f, 1.0e-4f);

    const auto before = presettest::allPlainValues (processor);
    const auto eventsBefore = host.events.size();
    // Wheel turns over the preset name and over the background must leave every value and the
    // event list as they were.
    editortest::wheel (content, presetName, 1.0f);
    editortest::wheel (content, background, -1.0f);
    EXPECT_EQ (presettest::allPlainValues (processor), before);
    EXPECT_EQ (host.events.size(), eventsBefore);

    EXPECT_EQ (gestureFault (host.events), "");
    // The single wheel turn over mix made exactly one gesture.
    EXPECT_EQ (countOf (host.events, "begin mix"), 1);
}

// Every press on a selector, button or switch sends one complete gesture, even when the value
// does not change.
TEST_F (ContentMouse, PressesOnSelectorsButtonsAndSwitchesSetTheirParameters)
{
    for (int group = 0; group < 3; ++group)
    {
        // Going from index 2 down to 0 means each later press selects a value different from the
        // one before it.
        for (int index = 2; index >= 0; --index)
        {
            const auto id = kui::getChoiceGroupParameterId (group);
            editortest::click (content, kui::getChoiceButtonBounds (group, index).getCentre());
            EXPECT_FLOAT_EQ (plain (processor, id), (float) index) << id;
        }
    }

    struct PressCase
    {
        juce::Point<float> at;
        const char* id;
        float expected;
    };
    const auto autogainOn = kui::getAutogainButtonBounds (0).getCentre();
    const auto autogainOff = kui::getAutogainButtonBounds (1).getCentre();
    const auto bypassButton = kui::getTopButtonBounds (2).getCentre();
    // Autogain is pressed "on" twice, so the second press sends a full gesture without a change.
    // The analog and bypass presses toggle, so their expected values alternate.
    const PressCase presses[] = {
        { autogainOn, "autogain", 1.0f }, { autogainOn, "autogain", 1.0f }, { autogainOff, "autogain", 0.0f },
        { kui::analogSwitchCentre, "analog", 0.0f }, { kui::analogSwitchCentre, "analog", 1.0f },
        { bypassButton, "bypass", 1.0f }, { bypassButton, "bypass", 0.0f },
    };

    for (const auto& press : presses)
    {
        host.events.clear();
        editortest::click (content, press.at);
        EXPECT_EQ (host.events, presettest::gesture (press.id, press.expected)) << press.id;
    }
}

TEST_F (ContentMouse, MeterTabsWriteTheMeterModeAndNothingElse)
{
    // The meter mode reads 1 before any tab is pressed.
    EXPECT_EQ (content.getMeterMode(), 1);
    const auto before = presettest::allPlainValues (processor);

    // Repeating tab 0 shows that a press on the tab already chosen is harmless.
    for (const auto k : { 2, 0, 0, 1 })
    {
        editortest::click (content, kui::getMeterTabBounds (k).getCentre());
        // The mode is stored in the processor's UI state as an int property, not as a parameter.
        EXPECT_TRUE (processor.uiState.getProperty ("meter").isInt());
        EXPECT_EQ (content.getMeterMode(), k);
    }

    // Tab presses send no gesture and leave every parameter as it was.
    EXPECT_TRUE (host.events.empty());
    EXPECT_EQ (presettest::allPlainValues (processor), before);
}

TEST_F (ContentMouse, PresetArrowsStepThroughThePresetsAndMakeSlotACurrent)
{
    const auto& factory = processor.presetManager->factoryPresets;
    const auto previous = kui::getPresetArrowBounds (0).getCentre();
    const auto next = kui::getPresetArrowBounds (1).getCentre();

    processor.presetManager->loadFactoryPreset (0);

    struct StepCase
    {
        juce::Point<float> at;
        std::size_t expectedIndex;
    };
    for (const auto& step : { StepCase { next, 1 }, StepCase { next, 2 }, StepCase { previous, 1 },
                              StepCase { previous, 0 }, StepCase { previous, factory.size() - 1 } })
    {
        // Marking snapshot 1 active before each press shows that the arrow makes snapshot 0
        // current again.
        processor.activeSnapshot = 1;
        host.events.clear();
        editortest::click (content, step.at);
        EXPECT_EQ (processor.presetManager->currentPresetName, factory[step.expectedIndex].name);
        EXPECT_EQ (processor.activeSnapshot, 0);
        EXPECT_EQ (gestureFault (host.events), "");
    }
}

TEST_F (ContentMouse, PressesOnNothingChangeNothing)
{
    const auto before = presettest::allPlainValues (processor);
    processor.activeSnapshot = 1;

    // The background, a point in the header strip at 1000 units across, and a point near the
    // bottom-left corner, none of them on a control.
    for (const auto& at : { background, juce::Point<float> { 1000.0f, 45.0f }, juce::Point<float> { 5.0f, 995.0f } })
        editortest::click (content, at);

    EXPECT_TRUE (host.events.empty());
    EXPECT_EQ (presettest::allPlainValues (processor), before);
    EXPECT_EQ (processor.activeSnapshot, 1);
    // A press on nothing must not write the meter mode either.
    EXPECT_FALSE (processor.uiState.hasProperty ("meter"));
}
}
