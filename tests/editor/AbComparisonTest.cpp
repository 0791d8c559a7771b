/*
 * Tests of the editor's A/B comparison button: each test presses it through a ContentFixture's
 * content and checks the processor's active slot, its two snapshots, its parameter values and the
 * gestures the HostRecorder hears. Every test starts from an emptied presets folder, and setPlain
 * and plain set and read parameters in plain units. A press stores the current state into the
 * active slot and restores the other one. After a preset load, slot A is the current one.
 */
#include "tests/editor/EditorTestSupport.h"
#include "tests/editor/InteractionTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using editortest::gestureFault;
using presettest::plain;
using presettest::setPlain;

// Members are built in declaration order, so fixture exists before processor and content bind to
// it, and host is built from an already bound processor.
struct AbComparison : ::testing::Test
{
    void SetUp() override { presettest::clearPresetsFolder(); }

    void pressAb() { editortest::click (content, kui::getTopButtonBounds (0).getCentre()); }

    editortest::ContentFixture fixture;
    ZirnoProcessor& processor = fixture.processor;
    kui::Content& content = fixture.content;
    presettest::HostRecorder host { processor };
};

TEST_F (AbComparison, FirstPressFillsBothSlotsAndChangesNoValue)
{
    setPlain (processor, "attack", 0.7f);
    setPlain (processor, "out", -3.5f);
    const auto before = presettest::allPlainValues (processor);
    // The events from the setPlain calls are dropped, so only the press's gestures are counted.
    host.events.clear();

    pressAb();

    EXPECT_EQ (presettest::allPlainValues (processor), before);
    EXPECT_EQ (processor.activeSnapshot, 1);
    ASSERT_TRUE (processor.snapshotA.isValid());
    EXPECT_TRUE (processor.snapshotA.isEquivalentTo (processor.snapshotB));
    EXPECT_TRUE (processor.snapshotA.isEquivalentTo (processor.apvts.copyState()));

    // Every parameter hears one gesture, "bypass" last, with the value it already had.
    EXPECT_EQ (gestureFault (host.events), "");
    for (const auto* id : presettest::allIds)
        EXPECT_EQ (editortest::countOf (host.events, std::string ("begin ") + id), 1) << id;
    // The last three recorded events must match presettest::gesture for "bypass" at 0.
    const std::vector<std::string> last (host.events.end() - 3, host.events.end());
    EXPECT_EQ (last, presettest::gesture ("bypass", 0.0f));
}

TEST_F (AbComparison, EachPressStoresTheActiveSlotAndBringsBackTheOther)
{
    setPlain (processor, "attack", 0.2f);
    setPlain (processor, "tipo", 1.0f);
    pressAb();  // B, a copy of A
    setPlain (processor, "attack", 0.9f);
    setPlain (processor, "tipo", 2.0f);

    struct Step
    {
        int active;
        float attack, tipo;
    };
    // The first press above left B active, holding 0.9 and 2.0. Each press then stores that slot
    // and brings back the other, giving A (0.2, 1.0), then B, then A again.
    for (const auto& step : { Step { 0, 0.2f, 1.0f }, Step { 1, 0.9f, 2.0f }, Step { 0, 0.2f, 1.0f } })
    {
        pressAb();
        EXPECT_EQ (processor.activeSnapshot, step.active);
        EXPECT_FLOAT_EQ (plain (processor, "attack"), step.attack);
        EXPECT_FLOAT_EQ (plain (processor, "tipo"), step.tipo);
    }

    // Edits to A are kept in A when switching away and back.
    setPlain (processor, "attack", 0.4f);
    // The first press goes to B and the second back to A, which must now hold 0.4.
    pressAb();
    pressAb();
    EXPECT_FLOAT_EQ (plain (processor, "attack"), 0.4f);
    EXPECT_EQ (gestureFault (host.events), "");
}

TEST_F (AbComparison, BypassKeepsItsStateWhateverTheSlotsRecorded)
{
    setPlain (processor, "bypass", 1.0f);
    // Each press restores a slot but keeps bypass as it was just set, whatever the slot recorded.
    pressAb();  // both slots record bypass on
    EXPECT_FLOAT_EQ (plain (processor, "bypass"), 1.0f);

    setPlain (processor, "bypass", 0.0f);
    pressAb();  // A recorded bypass on
    EXPECT_FLOAT_EQ (plain (processor, "bypass"), 0.0f);

    setPlain (processor, "bypass", 1.0f);
    pressAb();  // B recorded bypass off
    EXPECT_FLOAT_EQ (plain (processor, "bypass"), 1.0f);
}

// Loading a preset makes A current without touching the slots: the next press stores the
// preset into A and brings back B.
TEST_F (AbComparison, PresetLoadsMakeSlotACurrent)
{
    pressAb();
    setPlain (processor, "ratio", 0.9f);
    // B was active, so this press stores ratio 0.9 into B and brings back A, leaving slot 0
    // active.
    pressAb();  // stored into B

    struct Load
    {
        const char* what;
        std::function<void()> load;
    };
    const Load loads[] = {
        { "next arrow", [this] { editortest::click (content, kui::getPresetArrowBounds (1).getCentre()); } },
        { "factory item", [this] { content.handlePresetMenuResult (4, {}); } },
    };

    for (const auto& load : loads)
    {
        // On the first pass slot 0 is active; on the second, the two presses at the loop's end
        // have also brought it back to slot 0.
        if (processor.activeSnapshot == 0)
            pressAb();
        ASSERT_EQ (processor.activeSnapshot, 1) << load.what;
        ASSERT_FLOAT_EQ (plain (processor, "ratio"), 0.9f) << load.what;

        load.load();
        EXPECT_EQ (processor.activeSnapshot, 0) << load.what;
        const auto presetRatio = plain (processor, "ratio");
        const auto presetName = processor.presetManager->currentPresetName;

        pressAb();
        EXPECT_EQ (processor.activeSnapshot, 1) << load.what;
        EXPECT_FLOAT_EQ (plain (processor, "ratio"), 0.9f) << load.what;

        pressAb();
        EXPECT_FLOAT_EQ (plain (processor, "ratio"), presetRatio) << load.what;
        EXPECT_EQ (processor.presetManager->currentPresetName, presetName) << load.what;
    }
}

TEST_F (AbComparison, SnapshotEntriesThatNameNoParameterAreSkipped)
{
    pressAb();
    juce::ValueTree stray ("PARAM");
    stray.setProperty ("id", "nothing", nullptr).setProperty ("value", 1.0, nullptr);
    processor.snapshotA.appendChild (stray, nullptr);
    // A second entry has no "id" at all.
    processor.snapshotA.appendChild (juce::ValueTree ("PARAM").setProperty ("value", 1.0, nullptr), nullptr);

    setPlain (processor, "link", 30.0f);
    const auto before = presettest::allPlainValues (processor);
    // With B active, the first press stores B (link 30) and restores A with its stray entries; the
    // second brings back B. Values match only if the strays change nothing on either press.
    pressAb();
    pressAb();

    EXPECT_EQ (presettest::allPlainValues (processor), before);
}
}
