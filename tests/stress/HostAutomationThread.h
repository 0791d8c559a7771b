#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <thread>

namespace stresstest
{
// A host playing back automation and relaying control-surface moves, on a thread of its own,
// round after round until stopped. Each round takes the next parameter in turn (every
// parameter, bypass too) and the next way of changing it:
//   a gesture: begin, a few values with host notification, end;
//   a bare value with host notification;
//   a value set and sent to the parameter's listeners only, as a VST3 wrapper passes on the
//   host's own automation.
// The values come from a fixed seed, so every run makes the same changes in the same order.
class HostAutomationThread
{
public:
    explicit HostAutomationThread (juce::AudioProcessor& processor);
    ~HostAutomationThread();

    void start();
    void stop();

    long roundsDone() const { return rounds.load(); }
    long gesturesSent() const { return gestures.load(); }
    int roundsPerCycle() const;

private:
    void run();
    void changeParameter (long round, juce::Random& random);

    juce::AudioProcessor& processor;
    std::atomic<bool> stopRequested { false };
    std::atomic<long> rounds { 0 };
    std::atomic<long> gestures { 0 };
    std::thread thread;
};
} // namespace stresstest
