#pragma once

#include "processor/ZirnoProcessor.h"

#include <atomic>
#include <thread>

namespace stresstest
{
// A host's audio thread: block after block until stopped, following a fixed script by block
// number. Stereo and mono buffers, block sizes from 0 to the prepared maximum, a new sample
// rate now and then (releaseResources and prepareToPlay, never during processBlock, as the
// wrappers do), and the host's bypass switch delivered with the block as a VST3 wrapper
// delivers automation: setValue, then the parameter's listeners, on this thread.
class HostAudioThread
{
public:
    static constexpr int maximumBlockSize = 2048;

    explicit HostAudioThread (ZirnoProcessor& processor);
    ~HostAudioThread();

    void start();
    void stop();

    // From the next block on, the thread no longer touches any parameter. Returns once a block
    // has been processed without them.
    void stopChangingParameters();

    long blocksProcessed() const { return blocks.load(); }
    long nonFiniteOutputSamples() const { return nonFiniteSamples.load(); }
    long bypassChanges() const { return bypassSwitches.load(); }

private:
    void run();
    void processNextBlock (long n);

    ZirnoProcessor& processor;
    juce::AudioBuffer<float> input, output;
    std::atomic<bool> stopRequested { false };
    std::atomic<bool> changeParameters { true };
    std::atomic<long> blocks { 0 };
    std::atomic<long> nonFiniteSamples { 0 };
    std::atomic<long> bypassSwitches { 0 };
    std::thread thread;
};
} // namespace stresstest
