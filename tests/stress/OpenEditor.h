#pragma once

#include "editor/Content.h"
#include "processor/ZirnoProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

namespace stresstest
{
// The plug-in's editor open in a host window, message thread only. Its 30 Hz timer does what
// the editor's own timer and painting do each frame: load the meter values and both history
// rings without a lock, read the message-thread state the header shows (preset name, A/B
// slot, meter mode), and paint the whole editor, here into an image.
class OpenEditor : private juce::Timer
{
public:
    explicit OpenEditor (ZirnoProcessor& processor);
    ~OpenEditor() override;

    // Closes the window and opens it again, as a user does; the new editor starts fresh.
    void reopen();

    // The open editor's content, where its buttons lead.
    kui::Content& content() const;

    // One frame now, outside the timer.
    void paintFrame();

    int framesPainted = 0;
    int editorsOpened = 0;
    int nonFiniteReadings = 0;
    bool historyCounterWentBack = false;

private:
    void open();
    void close();
    void timerCallback() override;

    static constexpr int frameIntervalMs = 1000 / 30;

    ZirnoProcessor& processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::uint32_t lastHistoryCount = 0;
};
} // namespace stresstest
