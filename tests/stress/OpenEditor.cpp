#include "tests/stress/OpenEditor.h"

#include "editor/ZirnoEditor.h"
#include "processor/PresetManager.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace stresstest
{
OpenEditor::OpenEditor (ZirnoProcessor& p) : processor (p)
{
    open();
    startTimer (frameIntervalMs);
}

OpenEditor::~OpenEditor()
{
    stopTimer();
    close();
}

void OpenEditor::reopen()
{
    close();
    open();
}

void OpenEditor::open()
{
    // As a host's wrapper does: the processor keeps track of its active editor.
    editor.reset (processor.createEditorIfNeeded());
    ++editorsOpened;
}

void OpenEditor::close()
{
    // The wrapper deletes the editor, which tells the processor on its way out.
    editor.reset();
}

kui::Content& OpenEditor::content() const
{
    return *dynamic_cast<ZirnoEditor&> (*editor).getContent();
}

void OpenEditor::timerCallback()
{
    // 30 frames a second while a frame is cheap. Where painting is slow (a sanitizer build, a
    // loaded machine) the frames space out so that painting takes at most a third of the
    // message thread, which also has its script to run.
    const auto started = juce::Time::getMillisecondCounterHiRes();
    paintFrame();
    const auto took = juce::Time::getMillisecondCounterHiRes() - started;
    startTimer (std::max (frameIntervalMs, static_cast<int> (3.0 * took)));
}

void OpenEditor::paintFrame()
{
    for (const auto* meter : { &processor.gainReductionDb, &processor.inputRms, &processor.outputRms,
                               &processor.outputPeakLeft, &processor.outputPeakRight, &processor.autoMakeupDb })
        if (! std::isfinite (meter->load()))
            ++nonFiniteReadings;

    const auto count = processor.historyWriteCounter.load();
    historyCounterWentBack = historyCounterWentBack || count < lastHistoryCount;
    lastHistoryCount = count;

    const auto history = readHistory (processor.gainReductionHistory, processor.inputPeakHistory,
                                      processor.historyWriteCounter);

    for (std::size_t k = 0; k < history.gainReductionDb.size(); ++k)
        if (! std::isfinite (history.gainReductionDb[k]) || ! std::isfinite (history.inputPeak[k]))
            ++nonFiniteReadings;

    // The header's text and switches; these belong to the message thread.
    const auto header = processor.presetManager->currentPresetName
                        + (processor.activeSnapshot == 0 ? " A" : " B")
                        + juce::String (static_cast<int> (processor.uiState.getProperty ("meter", 1)));
    juce::ignoreUnused (header);

    if (editor != nullptr && ! editor->getLocalBounds().isEmpty())
    {
        const auto image = editor->createComponentSnapshot (editor->getLocalBounds());

        if (image.isValid())
            ++framesPainted;
    }
}
} // namespace stresstest
