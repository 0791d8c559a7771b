/*
 * Checks the metering the processor publishes for display. A 480-slot history of gain reduction
 * and input peak is written once per 10 ms period. writeHistoryPoint stores into both rings and
 * advances one shared atomic counter. readHistory uses that counter to return the points oldest to
 * newest, also after the 32-bit counter wraps. The per-block input RMS, output peak hold and
 * gain-reduction meters are also checked, including their time constants and their behaviour in
 * bypass.
 */
#include "processor/HistoryRing.h"
#include "tests/unit/ProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{
// Every channel holds one value, so peaks can be compared exactly.
juce::AudioBuffer<float> constantBuffer (int numChannels, int numSamples, float value)
{
    juce::AudioBuffer<float> audio (numChannels, numSamples);

    for (int ch = 0; ch < numChannels; ++ch)
        juce::FloatVectorOperations::fill (audio.getWritePointer (ch), value, numSamples);

    return audio;
}

std::uint32_t pointCount (const ZirnoProcessor& p)
{
    return p.historyWriteCounter.load();
}
} // namespace

TEST (HistoryRing, FreshRingsReadAsZeros)
{
    ZirnoProcessor processor;
    const auto points = readHistory (processor.gainReductionHistory, processor.inputPeakHistory, processor.historyWriteCounter);

    for (int k = 0; k < historyLength; ++k)
    {
        EXPECT_EQ (points.gainReductionDb[static_cast<std::size_t> (k)], 0.0f);
        EXPECT_EQ (points.inputPeak[static_cast<std::size_t> (k)], 0.0f);
    }
}

TEST (HistoryRing, PointsReadOldestToNewest)
{
    HistoryRing gr {};
    HistoryRing peak {};
    std::atomic<std::uint32_t> counter { 0 };

    // 481 writes into 480 slots: write n lands in slot (n-1) mod 480, so write 481 returns to slot
    // 0 and write 1 is lost.
    for (int n = 1; n <= 481; ++n)
        writeHistoryPoint (gr, peak, counter, static_cast<float> (n), static_cast<float> (-n));

    EXPECT_EQ (gr[0].load(), 481.0f);  // the newest overwrote the first slot
    EXPECT_EQ (gr[1].load(), 2.0f);    // and the oldest kept is in the next one

    const auto points = readHistory (gr, peak, counter);

    for (int k = 0; k < historyLength; ++k)
    {
        // The k-th oldest point is write k+2, and peaks are stored negated so that the two rings
        // can be told apart.
        EXPECT_EQ (points.gainReductionDb[static_cast<std::size_t> (k)], static_cast<float> (k + 2));
        EXPECT_EQ (points.inputPeak[static_cast<std::size_t> (k)], static_cast<float> (-(k + 2)));
    }
}

TEST (HistoryRing, CounterWrapsAfterItsLargestValue)
{
    HistoryRing gr {};
    HistoryRing peak {};
    // The counter starts two counts before the wrap.
    std::atomic<std::uint32_t> counter { 0xFFFFFFFEu };

    // 2^32 mod 480 is 256: the last two counts before the wrap use slots 254 and 255.
    EXPECT_EQ (historySlot (0xFFFFFFFEu, 0), 254u);
    EXPECT_EQ (historySlot (0xFFFFFFFFu, 479), (255u + 479u) % 480u);

    for (int n = 1; n <= 3; ++n)
        writeHistoryPoint (gr, peak, counter, static_cast<float> (n), 0.0f);

    // The third write lands in slot 0 rather than 256, so across the wrap the ring jumps from slot
    // 255 to 0, and the newest point still reads at position 479 because (1 + 479) mod 480 is slot
    // 0.
    EXPECT_EQ (counter.load(), 1u);
    EXPECT_EQ (gr[254].load(), 1.0f);
    EXPECT_EQ (gr[255].load(), 2.0f);
    EXPECT_EQ (gr[0].load(), 3.0f);
    EXPECT_EQ (readHistory (gr, peak, counter).gainReductionDb[479], 3.0f);

    for (const std::uint32_t w : { 0u, 479u, 480u, 0x7FFFFFFFu, 0xFFFFFFFFu })
        for (const int k : { 0, 1, 240, 479 })
            EXPECT_LT (historySlot (w, k), 480u);
}

TEST (HistoryRing, ProcessorPublishesPointsAcrossTheWrap)
{
    ZirnoProcessor processor;
    setBaselineParameters (processor);
    processor.prepareToPlay (48000.0, 480);
    // With two 480-sample blocks at 48 kHz, the first point goes to slot 255 as the counter wraps
    // to 0, and the second point goes to slot 0.
    processor.historyWriteCounter.store (0xFFFFFFFFu);

    auto audio = constantBuffer (2, 960, 0.25f);
    processInBlocks (processor, audio, 480);

    EXPECT_EQ (pointCount (processor), 1u);
    EXPECT_EQ (processor.inputPeakHistory[255].load(), 0.25f);
    EXPECT_EQ (processor.inputPeakHistory[0].load(), 0.25f);
    EXPECT_EQ (readHistory (processor.gainReductionHistory, processor.inputPeakHistory, processor.historyWriteCounter).inputPeak[479], 0.25f);
}

TEST (HistoryPoints, OnePointPerTenMillisecondsCountedInSamples)
{
    for (const auto& [rate, period] : { std::pair { 44100.0, 441 }, std::pair { 48000.0, 480 }, std::pair { 96000.0, 960 } })
    {
        ZirnoProcessor processor;
        setBaselineParameters (processor);
        processor.prepareToPlay (rate, 512);
        // The period is 10 ms in samples, for example 44100 × 0.01 = 441.
        EXPECT_EQ (processor.historyPeriodSamples, period);

        auto audio = makeTestBuffer (2, period, rate);
        // Both views share the test buffer's memory, and splitting at period - 1 shows that the
        // point appears on exactly the period's last sample.
        juce::AudioBuffer<float> allButOne (audio.getArrayOfWritePointers(), 2, 0, period - 1);
        juce::AudioBuffer<float> last (audio.getArrayOfWritePointers(), 2, period - 1, 1);
        const float inputPeak = std::max (audio.getMagnitude (0, 0, period), audio.getMagnitude (1, 0, period));

        processInBlocks (processor, allButOne, 512);
        EXPECT_EQ (pointCount (processor), 0u);
        processInBlocks (processor, last, 512);
        EXPECT_EQ (pointCount (processor), 1u);
        EXPECT_EQ (processor.inputPeakHistory[0].load(), inputPeak);
        EXPECT_GT (processor.gainReductionHistory[0].load(), 0.0f);
    }

    // A 1000-sample block at 48 kHz: two points and 40 samples towards the next.
    ZirnoProcessor processor;
    setBaselineParameters (processor);
    processor.prepareToPlay (48000.0, 1000);
    auto audio = makeTestBuffer (2, 1000, 48000.0);
    processInBlocks (processor, audio, 1000);
    // 1000 samples are two periods of 480 with 40 left over.
    EXPECT_EQ (pointCount (processor), 2u);
    EXPECT_EQ (processor.historySampleCounter, 40);

    // A new, shorter period takes effect at the next sample.
    processor.prepareToPlay (2000.0, 1000);
    EXPECT_EQ (processor.historyPeriodSamples, 20);
    processInBlocks (processor, audio, 1);  // one sample per block, 1000 blocks
    // The 40 samples carried over already exceed the new period of 20, so the first sample
    // completes a point (the +1), and the remaining 999 samples give 49 more, 52 in all.
    EXPECT_EQ (pointCount (processor), 2u + 1u + (1000u - 1u) / 20u);
}

TEST (BlockMeters, RmsPeaksAndGainReduction)
{
    ZirnoProcessor processor;
    // Bypass is on, so the output peak must equal the input while the meters keep running.
    setBaselineParameters (processor, { { ParameterIds::bypass, 1.0f } });
    processor.prepareToPlay (48000.0, 512);

    // First block from rest: the mean square moves by u = 1 - exp(-N / (0.3 fs)).
    auto audio = constantBuffer (2, 512, 0.5f);
    processInBlocks (processor, audio, 512);
    // Here u = 1 - exp(-512 / 14400) ≈ 0.035, so the RMS is sqrt(0.25 × 0.035) ≈ 0.093.
    const float u = 1.0f - std::exp (-512.0f / (48000.0f * 0.3f));
    EXPECT_FLOAT_EQ (processor.inputRms.load(), std::sqrt (0.25f * u));
    EXPECT_EQ (processor.outputPeakLeft.load(), 0.5f);  // bypassed: output is the input
    // Gain reduction is still metered in bypass and is at least the larger of the two detectors'
    // envelopes.
    EXPECT_GE (processor.gainReductionDb.load(), std::max (processor.detectors[0].envelopeDb, processor.detectors[1].envelopeDb));
    EXPECT_GT (processor.gainReductionDb.load(), 0.0f);

    // The RMS time constant holds whatever the block size.
    for (const int blockSize : { 64, 4096 })
    {
        ZirnoProcessor p;
        setBaselineParameters (p);
        p.prepareToPlay (48000.0, blockSize);
        // Two seconds is about 6.7 time constants of 0.3 s, enough for the RMS to settle near 0.5
        // / √2 ≈ 0.354.
        auto sine = makeTestBuffer (2, 2 * 48000, 48000.0);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < sine.getNumSamples(); ++i)
                sine.setSample (ch, i, 0.5f * std::sin (0.05f * static_cast<float> (i)));

        processInBlocks (p, sine, blockSize);
        EXPECT_NEAR (p.inputRms.load(), 0.5f / std::sqrt (2.0f), 2.0e-3f) << blockSize;
    }

    // Silence: the peak hold decays by 0.85 per block.
    auto silence = constantBuffer (2, 100, 0.0f);
    // This reuses the bypassed processor from the first block, whose held peak of 0.5 then falls
    // once by the factor 0.85.
    processInBlocks (processor, silence, 100);
    EXPECT_FLOAT_EQ (processor.outputPeakLeft.load(), 0.5f * 0.85f);
    EXPECT_FLOAT_EQ (processor.outputPeakRight.load(), 0.5f * 0.85f);
}
