/*
 * Plays the part of a host's audio callback on a thread of its own, with every choice (channel
 * count, block size, read position, sample rate, bypass flip) computed from the block number, so
 * each run follows the same script. start prepares the processor and launches run, which calls
 * processNextBlock until stop sets the flag and joins. The counters are atomics that the test
 * thread reads while this thread writes them.
 */
#include "tests/stress/HostAudioThread.h"

#include "tests/unit/ProcessorTestSupport.h"

#include <cmath>

namespace stresstest
{
namespace
{
constexpr int blockSizes[] = { 512, 1, 64, 0, 333, HostAudioThread::maximumBlockSize, 17, 128, 480, 7 };
constexpr double sampleRates[] = { 48000.0, 44100.0, 96000.0 };
constexpr long blocksPerPreparation = 97;
constexpr long blocksPerBypassSwitch = 23;
constexpr double inputRate = 48000.0;
// Four seconds of input; read offsets stay below inputLength - maximumBlockSize, so no block reads
// past the end.
constexpr int inputLength = 4 * 48000;
} // namespace

HostAudioThread::HostAudioThread (ZirnoProcessor& p)
    : processor (p),
      input (testsupport::makeTestBuffer (2, inputLength, inputRate)),
      output (2, maximumBlockSize)
{
}

HostAudioThread::~HostAudioThread()
{
    // A std::thread that is still joinable when destroyed calls std::terminate, so the thread is
    // joined here first.
    stop();
}

void HostAudioThread::start()
{
    processor.prepareToPlay (sampleRates[0], maximumBlockSize);
    thread = std::thread ([this] { run(); });
}

void HostAudioThread::stop()
{
    stopRequested = true;

    if (thread.joinable())
        thread.join();
}

void HostAudioThread::stopChangingParameters()
{
    changeParameters = false;
    const auto before = blocks.load();

    // The block already running may have passed the parameter check, so two more finished blocks
    // are needed to be sure that one began after the flag was cleared.
    while (thread.joinable() && blocks.load() < before + 2)
        std::this_thread::yield();
}

void HostAudioThread::run()
{
    for (long n = 0; ! stopRequested.load(); ++n)
    {
        processNextBlock (n);
        ++blocks;
    }
}

void HostAudioThread::processNextBlock (long n)
{
    if (n > 0 && n % blocksPerPreparation == 0)
    {
        processor.releaseResources();
        // Block 97 switches to 44100 Hz, block 194 to 96000 Hz and block 291 back to 48000 Hz;
        // block 0 is skipped because start already prepared at 48000 Hz.
        processor.prepareToPlay (sampleRates[static_cast<std::size_t> (n / blocksPerPreparation) % std::size (sampleRates)], maximumBlockSize);
    }

    if (n % blocksPerBypassSwitch == 0 && changeParameters.load())
    {
        auto* bypass = processor.getBypassParameter();
        const float value = bypass->getValue() > 0.5f ? 0.0f : 1.0f;
        bypass->setValue (value);
        bypass->sendValueChangedMessageToListeners (value);
        ++bypassSwitches;
    }

    // Blocks 0 to 4 are stereo, 5 to 9 mono, and so on in fives; the size cycles through the ten
    // entries, so blocks 3, 13, 23 and so on carry 0 samples.
    const int numChannels = (n / 5) % 2 == 0 ? 2 : 1;
    const int numSamples = blockSizes[n % static_cast<long> (std::size (blockSizes))];
    const int start = static_cast<int> ((n * 131) % (inputLength - maximumBlockSize));

    for (int ch = 0; ch < numChannels; ++ch)
        output.copyFrom (ch, 0, input, ch, start, numSamples);

    // Wraps output's channels without copying, at this block's channel count and size.
    juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), numChannels, numSamples);
    juce::MidiBuffer midi;
    processor.processBlock (block, midi);

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            if (! std::isfinite (block.getSample (ch, i)))
                ++nonFiniteSamples;
}
} // namespace stresstest
