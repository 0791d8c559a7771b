// A host's threads at once, through the real processor: the audio thread processes block after
// block, another thread automates the parameters, and the message thread (this test's main
// thread) saves and restores the state, steps through presets, switches A/B and keeps the
// editor open and painted at 30 Hz. Built with ThreadSanitizer this is the proof that the
// threads share nothing but what is meant to be shared; in every build it checks that the run
// ends in a sound state.
#include "tests/stress/GestureCounter.h"
#include "tests/stress/HostAudioThread.h"
#include "tests/stress/HostAutomationThread.h"
#include "tests/stress/MessageLoop.h"
#include "tests/stress/OpenEditor.h"

#include "processor/PresetManager.h"
#include "processor/UserPresetFile.h"
#include "processor/ZirnoProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace stresstest;

namespace
{
// What the message thread does at one step of its script; step counts from 0.
struct MessageThreadAction
{
    const char* name;
    std::function<void (int step)> run;
};

constexpr int messageThreadSteps = 240;
constexpr int millisecondsBetweenSteps = 8;
constexpr int stepsBetweenEditorReopens = 61;
constexpr long minimumAudioBlocks = 400;

juce::MemoryBlock saveState (ZirnoProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void restoreState (ZirnoProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

std::vector<float> plainValues (ZirnoProcessor& processor)
{
    std::vector<float> values;

    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            values.push_back (processor.apvts.getRawParameterValue (ranged->getParameterID())->load());

    return values;
}

// Two user presets, so that stepping walks past the factory presets into the user's.
void writeUserPresets (ZirnoProcessor& processor)
{
    const auto folder = PresetManager::getPresetsFolder();
    auto& presets = *processor.presetManager;

    for (const auto& [factoryIndex, name] : { std::pair { 3, "Carga 1" }, std::pair { 8, "Carga 2" } })
    {
        presets.loadFactoryPreset (factoryIndex);
        ASSERT_TRUE (writeUserPresetFile (presets, folder.getChildFile (juce::String (name) + userPresetExtension)));
    }

    presets.loadFactoryPreset (0);
}
} // namespace

TEST (Concurrency, AudioAutomationAndMessageThreadsAtOnceEndInASoundState)
{
    ZirnoProcessor processor;
    writeUserPresets (processor);

    GestureCounter gestures (processor);
    HostAudioThread audio (processor);
    HostAutomationThread automation (processor);
    OpenEditor editor (processor);

    std::vector<juce::MemoryBlock> savedStates { saveState (processor) };
    auto& presets = *processor.presetManager;
    const int numFactoryPresets = static_cast<int> (presets.factoryPresets.size());

    // The editor's arrows and preset menu put A back in front; a state restore leaves A/B alone.
    const std::vector<MessageThreadAction> script {
        { "save the state", [&] (int) { savedStates.push_back (saveState (processor)); } },
        { "next preset", [&] (int) { presets.stepPreset (+1); processor.activeSnapshot = 0; } },
        { "switch A/B", [&] (int) { editor.content().switchAbSnapshot(); } },
        { "restore a saved state", [&] (int step) { restoreState (processor, savedStates[static_cast<std::size_t> (step) % savedStates.size()]); } },
        { "load a factory preset", [&] (int step) { presets.loadFactoryPreset (step % numFactoryPresets); processor.activeSnapshot = 0; } },
        { "switch A/B", [&] (int) { editor.content().switchAbSnapshot(); } },
        { "previous preset", [&] (int) { presets.stepPreset (-1); processor.activeSnapshot = 0; } },
        { "choose a meter", [&] (int step) { processor.uiState.setProperty ("meter", step % 3, nullptr); } },
    };

    audio.start();
    automation.start();

    for (int step = 0; step < messageThreadSteps; ++step)
    {
        SCOPED_TRACE (script[static_cast<std::size_t> (step) % script.size()].name);
        script[static_cast<std::size_t> (step) % script.size()].run (step);

        if (step % stepsBetweenEditorReopens == stepsBetweenEditorReopens - 1)
            editor.reopen();  // while the host's threads go on changing parameters

        runMessageLoopFor (millisecondsBetweenSteps);
    }

    // However slow the machine, the other threads get through their scripts at least once.
    while (automation.roundsDone() < automation.roundsPerCycle() || audio.blocksProcessed() < minimumAudioBlocks)
        runMessageLoopFor (millisecondsBetweenSteps);

    // The host stops automating; audio keeps running while the last state is restored and the
    // editor keeps painting.
    automation.stop();
    audio.stopChangingParameters();

    const auto lastRestored = savedStates[savedStates.size() / 2];
    restoreState (processor, lastRestored);
    runMessageLoopFor (200);
    editor.paintFrame();
    const auto readBack = saveState (processor);
    const auto valuesReadBack = plainValues (processor);

    audio.stop();

    // The audio.
    EXPECT_GE (audio.blocksProcessed(), minimumAudioBlocks);
    EXPECT_GT (audio.bypassChanges(), 0);
    EXPECT_EQ (audio.nonFiniteOutputSamples(), 0);

    // The last restored state reads back as it would from a processor that never saw the run.
    ZirnoProcessor fresh;
    restoreState (fresh, lastRestored);
    EXPECT_EQ (valuesReadBack, plainValues (fresh));
    EXPECT_EQ (readBack, saveState (fresh));
    EXPECT_EQ (processor.presetManager->currentPresetName, fresh.presetManager->currentPresetName);

    // Every gesture that began, from any thread, ended.
    long totalBegins = 0;

    for (std::size_t i = 0; i < gestures.begins.size(); ++i)
    {
        EXPECT_EQ (gestures.begins[i].load(), gestures.ends[i].load()) << "parameter " << i;
        totalBegins += gestures.begins[i].load();
    }

    EXPECT_GT (automation.gesturesSent(), 0);
    EXPECT_GT (totalBegins, automation.gesturesSent()) << "presets and A/B send gestures too";

    // What the editor read, and that it painted.
    EXPECT_EQ (editor.nonFiniteReadings, 0);
    EXPECT_FALSE (editor.historyCounterWentBack);
    EXPECT_GT (editor.framesPainted, 0);
    EXPECT_GT (editor.editorsOpened, 1);
    EXPECT_GT (processor.historyWriteCounter.load(), 0u);
}
