// The content's parameter functions as a host sees them (values inside change gestures), the
// meter mode it reads, and hover tracking with the mouse cursor.
#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// What a host hears from one parameter: "begin", "value <v>", "end", in order.
class GestureRecorder : private juce::AudioProcessorParameter::Listener
{
public:
    // Listens from construction to destruction, so the listener is never left registered on the
    // parameter.
    explicit GestureRecorder (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~GestureRecorder() override { parameter.removeListener (this); }

    std::vector<std::string> events;

private:
    // Values are formatted to four decimals, so expected strings are built the same way.
    void parameterValueChanged (int, float newValue) override { events.push_back ("value " + juce::String (newValue, 4).toStdString()); }
    void parameterGestureChanged (int, bool starting) override { events.emplace_back (starting ? "begin" : "end"); }

    juce::AudioProcessorParameter& parameter;
};

using Events = std::vector<std::string>;

// Combines a test with the content fixture, so processor and content can be used directly in each
// test.
struct ContentParameters : ::testing::Test, editortest::ContentFixture
{
    juce::RangedAudioParameter& parameter (const char* id) { return *processor.apvts.getParameter (id); }

    void setPlain (const char* id, float plain)
    {
        auto& p = parameter (id);
        // Converts a plain value into the parameter's 0-to-1 range and notifies the host, outside
        // any gesture.
        p.setValueNotifyingHost (p.convertTo0to1 (plain));
    }

    // Reads the plain value the processor holds, after any snapping.
    float plain (const char* id) { return processor.apvts.getRawParameterValue (id)->load(); }
};

juce::MouseEvent mouseAt (kui::Content& content, juce::Point<float> position)
{
    const auto now = juce::Time::getCurrentTime();
    // Uses the main mouse source with no modifiers and no pressure, and gives the position as both
    // the event point and the press point. The content is both the event component and the
    // originator, with zero clicks and no drag.
    return { juce::Desktop::getInstance().getMainMouseSource(), position, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &content, &content, now, position, now, 0, false };
}
} // namespace

TEST_F (ContentParameters, KnobValueIsTheNormalisedValueOrItsMirror)
{
    const auto thresh = kui::getKnobInfo (100);
    setPlain ("thresh", -30.0f);
    // The threshold knob is mirrored: -30 dB, the bottom of its range, shows as 1.0 and 10 dB as
    // 0.0.
    EXPECT_FLOAT_EQ (content.getKnobValue (thresh), 1.0f);
    setPlain ("thresh", 10.0f);
    EXPECT_FLOAT_EQ (content.getKnobValue (thresh), 0.0f);

    const auto attack = kui::getKnobInfo (101);
    parameter ("attack").setValueNotifyingHost (0.25f);
    EXPECT_FLOAT_EQ (content.getKnobValue (attack), 0.25f);

    // An id that is not a knob reads 0.
    EXPECT_EQ (content.getKnobValue (kui::getKnobInfo (920)), 0.0f);
}

TEST_F (ContentParameters, SetKnobValueClampsMirrorsAndStartsNoGesture)
{
    struct Case
    {
        int controlId;
        float displayed;
        float expectedNormalised;
    };
    // Threshold values are clamped and then mirrored: 1.3 clamps to 1 and becomes 0, -0.5 becomes
    // 1, and 0.25 becomes 0.75. Attack -0.2 clamps to 0, and control 110 at 2.0 clamps to 1.
    const Case cases[] = {
        { 100, 1.3f, 0.0f }, { 100, -0.5f, 1.0f }, { 100, 0.25f, 0.75f },
        { 101, -0.2f, 0.0f }, { 101, 0.6f, 0.6f }, { 110, 2.0f, 1.0f },
    };
    for (const auto& c : cases)
    {
        const auto knob = kui::getKnobInfo (c.controlId);
        auto& p = parameter (knob.parameterId);
        // Resetting to 0.5 before each case makes the setKnobValue call change the value, so the
        // recorder has events to check.
        p.setValueNotifyingHost (0.5f);

        GestureRecorder recorder (p);
        content.setKnobValue (knob, c.displayed);
        EXPECT_NEAR (p.getValue(), c.expectedNormalised, 1.0e-6f) << knob.parameterId << " " << c.displayed;
        // Only value events may appear, because knob moves leave gestures to the mouse code.
        for (const auto& event : recorder.events)
            EXPECT_EQ (event.rfind ("value", 0), 0u) << knob.parameterId << ": " << event;
    }
    content.setKnobValue (kui::getKnobInfo (100), 1.3f);
    // A display of 1.3 clamps to 1 and mirrors to normalised 0, which is -30 dB.
    EXPECT_FLOAT_EQ (plain ("thresh"), -30.0f);

    content.setKnobValue (kui::getKnobInfo (-1), 0.5f);  // no knob: nothing happens
}

TEST_F (ContentParameters, SetParameterValueSnapsInsideOneGesture)
{
    struct Case
    {
        const char* id;
        float plainValue;
        float expectedPlain;
    };
    // "tipo" 1.4 snaps to 1 and 9 clamps to 2, and a threshold of -99 clamps to -30.
    const Case cases[] = {
        { "tipo", 2.0f, 2.0f }, { "tipo", 1.4f, 1.0f }, { "tipo", 9.0f, 2.0f }, { "curva", 0.0f, 0.0f },
        { "autogain", 1.0f, 1.0f }, { "autogain", 0.0f, 0.0f }, { "thresh", -12.5f, -12.5f }, { "thresh", -99.0f, -30.0f },
    };
    for (const auto& c : cases)
    {
        auto& p = parameter (c.id);
        GestureRecorder recorder (p);
        content.setParameterValue (c.id, c.plainValue);
        EXPECT_NEAR (plain (c.id), c.expectedPlain, 1.0e-4f) << c.id << " " << c.plainValue;
        // The value event sits between begin and end and may be missing, so two or three events
        // are accepted.
        ASSERT_GE (recorder.events.size(), 2u);
        EXPECT_EQ (recorder.events.front(), "begin");
        EXPECT_EQ (recorder.events.back(), "end");
        EXPECT_LE (recorder.events.size(), 3u);
    }

    // An unknown id: the test only requires the call to return.
    content.setParameterValue ("nothing", 1.0f);
}

TEST_F (ContentParameters, ToggleFlipsASwitchInsideOneGesture)
{
    struct Case
    {
        const char* id;
        float before, after;
    };
    const Case cases[] = { { "bypass", 1.0f, 0.0f }, { "bypass", 0.0f, 1.0f }, { "analog", 0.0f, 1.0f }, { "analog", 1.0f, 0.0f } };
    for (const auto& c : cases)
    {
        setPlain (c.id, c.before);
        GestureRecorder recorder (parameter (c.id));
        content.toggleParameter (c.id);
        EXPECT_EQ (plain (c.id), c.after) << c.id;
        EXPECT_EQ (recorder.events, (Events { "begin", "value " + juce::String (c.after, 4).toStdString(), "end" })) << c.id;
    }

    // Only above one half counts as on.
    processor.apvts.getRawParameterValue ("bypass")->store (0.5f);
    content.toggleParameter ("bypass");
    // 0.5 is not above one half, so it counts as off and the toggle turns it on.
    EXPECT_EQ (plain ("bypass"), 1.0f);

    content.toggleParameter ("nothing");
}

TEST_F (ContentParameters, MeterModeIsOutputUnlessChosen)
{
    // With no "meter" property stored, the mode reads 1.
    EXPECT_EQ (content.getMeterMode(), 1);
    for (const int mode : { 0, 2, 1 })
    {
        processor.uiState.setProperty ("meter", mode, nullptr);
        EXPECT_EQ (content.getMeterMode(), mode);
    }
}

TEST (ContentHover, MovesTrackTheControlAndTheCursorLeavingForgetsIt)
{
    editortest::ContentFixture fixture;
    auto& content = fixture.content;
    EXPECT_EQ (content.hoveredControl, -1);

    // Each move gives a point and the control the content should then record as hovered, with -1
    // for none.
    const std::pair<juce::Point<float>, int> moves[] = {
        { { 210.0f, 580.0f }, 100 }, { { 800.0f, 300.0f }, -1 }, { { 1417.5f, 830.0f }, 220 },
        { { 1515.0f, 60.0f }, 923 }, { { 5.0f, 995.0f }, -1 },
    };
    for (const auto& [position, id] : moves)
    {
        content.mouseMove (mouseAt (content, position));
        EXPECT_EQ (content.hoveredControl, id);
        // The cursor is a pointing hand over a control and the normal cursor elsewhere.
        EXPECT_TRUE (content.getMouseCursor() == (id >= 0 ? juce::MouseCursor::PointingHandCursor
                                                          : juce::MouseCursor::NormalCursor));
    }

    content.mouseMove (mouseAt (content, { 505.0f, 580.0f }));
    // Leaving clears the hover but keeps the cursor the last move set.
    content.mouseExit (mouseAt (content, { 505.0f, 580.0f }));
    EXPECT_EQ (content.hoveredControl, -1);
    EXPECT_TRUE (content.getMouseCursor() == juce::MouseCursor::PointingHandCursor);
}

TEST (ContentComponent, IsAnOpaqueDesignSizedComponentWithItsStartingFields)
{
    editortest::ContentFixture fixture;
    const auto& content = fixture.content;
    EXPECT_TRUE (content.isOpaque());
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 1600, 1000));
    EXPECT_FLOAT_EQ (content.gainReductionNeedle, 0.84f);
    EXPECT_EQ (content.levelNeedle, 0.0f);
    EXPECT_EQ (content.dragControl, -1);
    // -1 is a scale no paint uses, so the first paint cannot reuse a cache.
    EXPECT_EQ (content.cachedBackgroundScale, -1.0f);
    EXPECT_EQ (content.savedFlashUntil, 0u);
    // Everything is painted by the content itself, with no child components.
    EXPECT_EQ (content.getNumChildComponents(), 0);
}
