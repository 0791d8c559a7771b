/*
 * Drives a ZirnoProcessor through prepareToPlay and processBlock (by way of processInBlocks) and
 * checks the audio it writes and the atomic meters it publishes. Most tests set the baseline
 * parameters with a few overrides, render a generated test buffer in fixed-size blocks, and then
 * check the result in one of two ways: against a numeric bound, or bit for bit against a second
 * processor fed an equivalent signal. The bit-for-bit comparisons show that block size, channel
 * count, non-finite input, preparing again and the vector compilation of the sample loop leave
 * output and meters unchanged. readSettings is checked separately for how it maps plain parameter
 * values to the derived block settings.
 */
#include "tests/unit/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace testsupport;

namespace
{
// Sample rate for most tests. At this rate one second is 48000 samples, and with a history point
// every 480 samples, 48000 processed samples give 100 points.
constexpr double rate = 48000.0;

// Root mean square of `length` samples of one channel from `start`. The squares are summed in
// double so 48000 of them keep their precision. `length` must be positive, since the sum is
// divided by it.
float rmsOf (const juce::AudioBuffer<float>& audio, int channel, int start, int length)
{
    double sum = 0.0;

    for (int i = start; i < start + length; ++i)
        sum += static_cast<double> (audio.getSample (channel, i)) * static_cast<double> (audio.getSample (channel, i));

    return static_cast<float> (std::sqrt (sum / length));
}

// Snapshot of every meter a processor publishes, where `points` is the count of history points
// written. Equality is exact, so two readings match only when both processors produced the same
// bits.
struct MeterReadings
{
    float gainReduction, inputRms, outputRms, peakLeft, peakRight, makeup;
    std::uint32_t points;

    bool operator== (const MeterReadings& o) const
    {
        return gainReduction == o.gainReduction && inputRms == o.inputRms && outputRms == o.outputRms
               && peakLeft == o.peakLeft && peakRight == o.peakRight && makeup == o.makeup && points == o.points;
    }
};

// Loads each atomic meter and the history write counter once, in the order of the struct's fields.
MeterReadings metersOf (const ZirnoProcessor& p)
{
    return { p.gainReductionDb.load(), p.inputRms.load(), p.outputRms.load(), p.outputPeakLeft.load(),
             p.outputPeakRight.load(), p.autoMakeupDb.load(), p.historyWriteCounter.load() };
}
} // namespace

// Fixture owning one processor. `prepare` applies the baseline parameters plus any overrides, then
// prepares at the given rate with a maximum block of 512.
class ProcessorAudio : public ::testing::Test
{
protected:
    void prepare (std::initializer_list<std::pair<const char*, float>> changes = {}, double sampleRate = rate)
    {
        setBaselineParameters (processor, changes);
        processor.prepareToPlay (sampleRate, 512);
    }

    ZirnoProcessor processor;
};

// Pins how plain parameter values become the settings struct. For example, ratio 0.995 reads as
// 1000, release 0.93 turns on automatic release at 1.6 s, and curva 0, 1 and 2 give knees of 0, 6
// and 12 dB.
TEST_F (ProcessorAudio, ReadSettingsDerivesTheBlockSettings)
{
    namespace id = ParameterIds;
    setBaselineParameters (processor, { { id::thresh, -10.0f }, { id::attack, 0.5f }, { id::ratio, 0.995f },
                                        { id::release, 0.93f }, { id::curva, 0.0f }, { id::empuje, 2.0f },
                                        { id::tipo, 0.0f }, { id::link, 50.0f }, { id::mix, 45.0f },
                                        { id::out, 2.6f }, { id::trim, -1.0f }, { id::analog, 0.0f },
                                        { id::autogain, 0.0f } });
    auto s = processor.readSettings();

    EXPECT_NEAR (s.thresholdDb, -28.0f, 1.0e-4f);
    EXPECT_NEAR (s.attackMs, 1.0f, 1.0e-5f);
    EXPECT_EQ (s.ratio, 1000.0f);
    EXPECT_TRUE (s.autoRelease);
    EXPECT_NEAR (s.releaseSeconds, 1.6f, 1.0e-5f);
    EXPECT_EQ (s.kneeDb, 0.0f);
    EXPECT_EQ (s.empuje, 2);
    EXPECT_EQ (s.tipo, 0);
    EXPECT_FLOAT_EQ (s.link, 0.5f);
    EXPECT_FLOAT_EQ (s.mix, 0.45f);
    EXPECT_NEAR (s.outDb, 2.6f, 1.0e-4f);
    EXPECT_NEAR (s.trimDb, -1.0f, 1.0e-4f);
    EXPECT_FALSE (s.analog);
    EXPECT_FALSE (s.autogain);

    // This call lists only three parameters, yet analog and autogain are expected on again. So
    // setBaselineParameters restores every unlisted parameter to its baseline instead of keeping
    // earlier values.
    setBaselineParameters (processor, { { id::curva, 2.0f }, { id::ratio, 0.5f }, { id::release, 0.465f } });
    s = processor.readSettings();
    EXPECT_EQ (s.kneeDb, 12.0f);
    EXPECT_NEAR (s.ratio, 4.0f, 1.0e-5f);
    // Release 0.465 falls on the manual side and reads as 0.3 s.
    EXPECT_FALSE (s.autoRelease);
    EXPECT_NEAR (s.releaseSeconds, 0.3f, 1.0e-5f);
    EXPECT_TRUE (s.analog);
    EXPECT_TRUE (s.autogain);

    setBaselineParameters (processor, { { id::curva, 1.0f } });
    EXPECT_EQ (processor.readSettings().kneeDb, 6.0f);
}

TEST_F (ProcessorAudio, LoudSignalComesOutCompressed)
{
    // Each tipo gets two seconds of test signal with autogain off, so makeup gain cannot offset
    // the reduction. RMS is measured on channel 0 over the second second only, samples 48000 to
    // 96000.
    for (int tipo = 0; tipo < 3; ++tipo)
    {
        prepare ({ { ParameterIds::tipo, static_cast<float> (tipo) }, { ParameterIds::autogain, 0.0f } });
        auto audio = makeTestBuffer (2, 96000, rate);
        const auto input = audio;
        processInBlocks (processor, audio, 512);

        // The loud stretches lose several dB; the meters show it.
        const float inDb = juce::Decibels::gainToDecibels (rmsOf (input, 0, 48000, 48000));
        const float outDb = juce::Decibels::gainToDecibels (rmsOf (audio, 0, 48000, 48000));
        EXPECT_LT (outDb, inDb - 4.0f) << "tipo " << tipo;
        EXPECT_GT (processor.gainReductionDb.load(), 2.0f) << "tipo " << tipo;
    }
}

TEST_F (ProcessorAudio, AutomaticMakeupGain)
{
    prepare();
    auto audio = makeTestBuffer (2, 1440, rate);
    // Before any block has run, the makeup smoother sits at unity, which is 0 dB.
    EXPECT_EQ (processor.smoothedMakeupGain.getCurrentValue(), 1.0f);

    // Two blocks of 720 make 1440 samples, which is 30 ms at 48 kHz and exactly the ramp length.
    // So the smoother has arrived, and it equals the metered dB value converted to gain.
    processInBlocks (processor, audio, 720);
    EXPECT_NEAR (processor.autoMakeupDb.load(), 5.25f, 1.0e-4f);
    // Ramps from 0 dB over 30 ms after preparing.
    EXPECT_FLOAT_EQ (processor.smoothedMakeupGain.getCurrentValue(), juce::Decibels::decibelsToGain (processor.autoMakeupDb.load()));

    // With autogain off, the meter must read 0 dB, and after another 1440 samples the gain must be
    // back at unity.
    setPlain (processor, ParameterIds::autogain, 0.0f);
    processInBlocks (processor, audio, 1440);
    EXPECT_EQ (processor.autoMakeupDb.load(), 0.0f);
    EXPECT_EQ (processor.smoothedMakeupGain.getCurrentValue(), 1.0f);
}

TEST_F (ProcessorAudio, BypassedFromTheStartPassesTheInputButKeepsMetering)
{
    // Bypass is on before prepareToPlay, so no crossfade runs and the output must equal the input
    // bit for bit. The detector and history still work: 48000 samples at one point per 480 give
    // exactly 100 points, and slot 99 is the last one written.
    prepare ({ { ParameterIds::bypass, 1.0f } });
    auto audio = makeTestBuffer (2, 48000, rate);
    const auto input = audio;
    processInBlocks (processor, audio, 512);

    EXPECT_TRUE (sameSamples (audio, 0, input, 0));
    EXPECT_TRUE (sameSamples (audio, 1, input, 1));
    EXPECT_GT (processor.gainReductionDb.load(), 2.0f);
    EXPECT_EQ (processor.historyWriteCounter.load(), 100u);
    EXPECT_GT (processor.gainReductionHistory[99].load(), 0.0f);
}

TEST_F (ProcessorAudio, BypassCrossfadesOverThirtyMilliseconds)
{
    // Bypass switches on 0.5 s in, at sample 24000, and the fade length is checked at two rates.
    // 30 ms is 1440 samples at 48 kHz and 1323 at 44.1 kHz.
    for (const auto& [sampleRate, rampLength] : { std::pair { 48000.0, 1440 }, std::pair { 44100.0, 1323 } })
    {
        prepare ({}, sampleRate);
        auto audio = makeTestBuffer (2, 24000 + 2 * 4096, sampleRate);
        const auto input = audio;
        // The buffers refer to the one allocation, so the three stages process consecutive samples
        // of `audio` without copying.
        juce::AudioBuffer<float> head (audio.getArrayOfWritePointers(), 2, 0, 24000);
        processInBlocks (processor, head, 512);

        setPlain (processor, ParameterIds::bypass, 1.0f);
        juce::AudioBuffer<float> on (audio.getArrayOfWritePointers(), 2, 24000, 4096);
        processInBlocks (processor, on, 4096);

        for (int ch = 0; ch < 2; ++ch)
        {
            // The last sample still inside the fade differs from the input. From rampLength - 1
            // samples after the switch onwards, every sample is the input exactly.
            EXPECT_NE (audio.getSample (ch, 24000 + rampLength - 2), input.getSample (ch, 24000 + rampLength - 2));

            for (int i = 24000 + rampLength - 1; i < 24000 + 4096; ++i)
                ASSERT_EQ (audio.getSample (ch, i), input.getSample (ch, i)) << sampleRate << " " << i;
        }

        // And back: the processed signal returns over the same length.
        setPlain (processor, ParameterIds::bypass, 0.0f);
        juce::AudioBuffer<float> off (audio.getArrayOfWritePointers(), 2, 24000 + 4096, 4096);
        processInBlocks (processor, off, 4096);
        // After 4096 samples the fade back has finished, and a sample 100 into it is processed
        // audio again, not the dry input.
        EXPECT_EQ (processor.smoothedBypassGain.getCurrentValue(), 1.0f);
        EXPECT_NE (audio.getSample (0, 24000 + 4096 + 100), input.getSample (0, 24000 + 4096 + 100));
    }
}

TEST_F (ProcessorAudio, DryMixIsTheInputTimesTheOutputGain)
{
    // With mix 0 only the dry path is heard, scaled by out + trim in dB. For example, -24 and -18
    // give -42 dB, a gain of about 0.0079.
    for (const auto& [outDb, trimDb] : { std::pair { -6.0f, 0.0f }, std::pair { -24.0f, -18.0f }, std::pair { 3.0f, 2.5f } })
    {
        prepare ({ { ParameterIds::mix, 0.0f }, { ParameterIds::out, outDb }, { ParameterIds::trim, trimDb } });
        const float outputGain = juce::Decibels::decibelsToGain (outDb + trimDb);
        // The target is set while preparing, before any audio has run.
        EXPECT_NEAR (processor.smoothedOutputGain.getTargetValue(), outputGain, outputGain * 1.0e-5f);

        auto audio = makeTestBuffer (2, 24000, rate);
        const auto input = audio;
        processInBlocks (processor, audio, 512);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < audio.getNumSamples(); ++i)
                ASSERT_NEAR (audio.getSample (ch, i), input.getSample (ch, i) * outputGain, 1.0e-6f);

        // The detector still runs with mix 0, so gain reduction is metered although none of it is
        // heard.
        EXPECT_GT (processor.gainReductionDb.load(), 2.0f);
    }
}

TEST_F (ProcessorAudio, MonoIsChannelZeroOfTheSameSignalInStereo)
{
    // One processor gets the signal as a single channel and the other gets it duplicated onto both
    // channels; empuje takes only 0 and 2. Channel 0 and every meter must match bit for bit, and
    // in mono the right peak meter copies the left.
    for (int tipo = 0; tipo < 3; ++tipo)
    for (int empuje = 0; empuje < 3; empuje += 2)
    {
        ZirnoProcessor monoProcessor;
        ZirnoProcessor stereoProcessor;

        for (auto* p : { &monoProcessor, &stereoProcessor })
        {
            setBaselineParameters (*p, { { ParameterIds::tipo, static_cast<float> (tipo) }, { ParameterIds::link, 40.0f },
                                         { ParameterIds::empuje, static_cast<float> (empuje) } });
            p->prepareToPlay (rate, 512);
        }

        auto mono = makeTestBuffer (1, 24000, rate);
        juce::AudioBuffer<float> stereo (2, 24000);
        stereo.copyFrom (0, 0, mono, 0, 0, 24000);
        stereo.copyFrom (1, 0, mono, 0, 0, 24000);

        processInBlocks (monoProcessor, mono, 512);
        processInBlocks (stereoProcessor, stereo, 512);

        EXPECT_TRUE (sameSamples (mono, 0, stereo, 0)) << "tipo " << tipo;
        EXPECT_TRUE (metersOf (monoProcessor) == metersOf (stereoProcessor)) << "tipo " << tipo;
        EXPECT_EQ (monoProcessor.outputPeakRight.load(), monoProcessor.outputPeakLeft.load());
    }
}

TEST_F (ProcessorAudio, ChannelsBeyondTheSecondAreUntouched)
{
    prepare();
    ZirnoProcessor reference;
    setBaselineParameters (reference);
    reference.prepareToPlay (rate, 512);

    // Channels 2 and 3 are halved so they differ from channels 0 and 1. They must pass through
    // unchanged, and channels 0 and 1 must match a 2-channel run of the same signal, so the extra
    // channels reach neither the output nor the detection.
    auto wide = makeTestBuffer (4, 12000, rate);
    wide.applyGain (2, 0, 12000, 0.5f);
    const auto input = wide;
    auto stereo = makeTestBuffer (2, 12000, rate);

    processInBlocks (processor, wide, 512);
    processInBlocks (reference, stereo, 512);

    EXPECT_TRUE (sameSamples (wide, 0, stereo, 0));
    EXPECT_TRUE (sameSamples (wide, 1, stereo, 1));
    EXPECT_TRUE (sameSamples (wide, 2, input, 2));
    EXPECT_TRUE (sameSamples (wide, 3, input, 3));
}

TEST_F (ProcessorAudio, EmptyBlocksChangeNothing)
{
    // Blocks with zero samples or zero channels must return before touching anything. That covers
    // meters, detector state, the count of samples towards the next history point, and the makeup
    // smoother.
    prepare();
    auto audio = makeTestBuffer (2, 10000, rate);
    processInBlocks (processor, audio, 512);

    const auto meters = metersOf (processor);
    const auto detector = processor.detectors[0];
    const int pending = processor.historySampleCounter;
    const float makeupGain = processor.smoothedMakeupGain.getCurrentValue();

    // A parameter change that every block would act on at once.
    setPlain (processor, ParameterIds::autogain, 0.0f);

    juce::MidiBuffer midi;
    juce::AudioBuffer<float> noSamples (2, 0);
    juce::AudioBuffer<float> noChannels (0, 512);
    processor.processBlock (noSamples, midi);
    processor.processBlock (noChannels, midi);

    EXPECT_TRUE (metersOf (processor) == meters);
    EXPECT_EQ (processor.detectors[0].envelopeDb, detector.envelopeDb);
    EXPECT_EQ (processor.detectors[0].levelDb, detector.levelDb);
    EXPECT_EQ (processor.historySampleCounter, pending);
    EXPECT_EQ (processor.smoothedMakeupGain.getCurrentValue(), makeupGain);
    // The target still holds the makeup gain, which shows the empty blocks did not even read the
    // autogain change.
    EXPECT_NE (processor.smoothedMakeupGain.getTargetValue(), 1.0f);
}

TEST_F (ProcessorAudio, BlockSizeDoesNotChangeTheAudio)
{
    namespace id = ParameterIds;
    // Each tipo appears twice, with different empuje and one or two of release, analog, link, mix
    // and curva changed.
    const std::initializer_list<std::pair<const char*, float>> configurations[] = {
        { { id::tipo, 0.0f }, { id::empuje, 2.0f }, { id::release, 1.0f } },
        { { id::tipo, 0.0f }, { id::empuje, 0.0f }, { id::analog, 0.0f } },
        { { id::tipo, 1.0f }, { id::empuje, 1.0f }, { id::link, 30.0f } },
        { { id::tipo, 1.0f }, { id::empuje, 0.0f }, { id::release, 1.0f } },
        { { id::tipo, 2.0f }, { id::empuje, 0.0f }, { id::mix, 70.0f }, { id::curva, 2.0f } },
        { { id::tipo, 2.0f }, { id::empuje, 1.0f }, { id::analog, 0.0f } },
    };

    for (const auto& configuration : configurations)
    {
        juce::AudioBuffer<float> reference;

        // Block size 512 runs first and becomes the reference. Sizes of 1, 64, 4096 and 1000
        // samples must then give identical bits. With 512, the last block is partial, since 48000
        // / 512 is 93.75.
        for (const int blockSize : { 512, 1, 64, 4096, 1000 })
        {
            ZirnoProcessor p;
            setBaselineParameters (p, configuration);
            p.prepareToPlay (rate, blockSize);
            auto audio = makeTestBuffer (2, 48000, rate);
            processInBlocks (p, audio, blockSize);

            if (blockSize == 512)
                reference = audio;
            else
                EXPECT_TRUE (sameSamples (audio, 0, reference, 0) && sameSamples (audio, 1, reference, 1)) << blockSize;
        }
    }
}

// A host's transport restart or change of sample rate: prepared again after it has played, a
// processor sounds exactly like a fresh one prepared once at the new rate (its detectors,
// envelopes, DC blockers and smoothers start over), while its meters and history carry on.
TEST_F (ProcessorAudio, PreparedAgainAfterPlayingSoundsLikeAFreshProcessor)
{
    namespace id = ParameterIds;

    // Pairs of the rate played at and the rate prepared at afterwards: once at the same rate, once
    // going from 44.1 kHz to 96 kHz.
    const std::pair<double, double> playedAndNewRates[] = { { 48000.0, 48000.0 }, { 44100.0, 96000.0 } };

    // Each detector path reads states of its own: "Moderno" with "Medio" its first emphasis
    // filters, "Vintage" without emphasis the last input, with "Fuerte" the last output and the
    // shelf, "Punch" its magnitude envelopes.
    const std::pair<float, float> tipoAndEmpuje[] = { { 0.0f, 1.0f }, { 1.0f, 0.0f }, { 1.0f, 2.0f }, { 2.0f, 2.0f } };

    // The test signal at twice its level, which moves the states checked below further from where
    // preparing leaves them.
    const auto loudSignal = [] (int numSamples, double sampleRate) {
        auto audio = makeTestBuffer (2, numSamples, sampleRate);
        audio.applyGain (2.0f);
        return audio;
    };

    for (const auto& [playedRate, newRate] : playedAndNewRates)
    for (const auto& [tipo, empuje] : tipoAndEmpuje)
    {
        // Applies the same tipo, empuje and detector settings with a given mix, out and trim. The
        // played and fresh processors then differ only in what `played` went through before. The
        // init-captures copy the current pair into the lambda.
        const auto setUp = [tipo = tipo, empuje = empuje] (ZirnoProcessor& p, float mix, float out, float trim) {
            setBaselineParameters (p, { { id::tipo, tipo }, { id::empuje, empuje }, { id::release, 1.0f },
                                        { id::thresh, -20.0f }, { id::curva, 2.0f }, { id::link, 60.0f },
                                        { id::mix, mix }, { id::out, out }, { id::trim, trim } });
        };
        const auto where = ::testing::Message() << playedRate << " Hz, then " << newRate << " Hz; tipo "
                                                << tipo << ", empuje " << empuje;

        // Played with other gains and mix, and stopped one block into a fade to bypass.
        ZirnoProcessor played;
        setUp (played, 30.0f, -9.0f, 5.0f);
        played.prepareToPlay (playedRate, 512);
        // Eight blocks of 512. Bypass turns on before the last one, and 512 samples is less than
        // the 1440 or 1323 the fade takes, so the fade is left unfinished.
        auto before = loudSignal (8 * 512, playedRate);
        juce::AudioBuffer<float> allButLast (before.getArrayOfWritePointers(), 2, 0, 7 * 512);
        juce::AudioBuffer<float> lastBlock (before.getArrayOfWritePointers(), 2, 7 * 512, 512);
        processInBlocks (played, allButLast, 512);
        setPlain (played, id::bypass, 1.0f);
        processInBlocks (played, lastBlock, 512);

        // Far from where preparing puts them.
        ASSERT_GT (played.detectors[0].envelopeDb, 3.0f) << where;
        ASSERT_GT (played.detectors[0].levelDb, -40.0f) << where;
        ASSERT_NE (played.analogDcBlockers[0].state, 0.0f) << where;
        ASSERT_TRUE (played.smoothedBypassGain.isSmoothing()) << where;
        ASSERT_GT (played.smoothedMakeupGain.getCurrentValue(), 1.5f) << where;

        // Meters, history and the count of samples towards the next history point are recorded, to
        // check that preparing again leaves them as they were.
        const auto meters = metersOf (played);
        const auto history = readHistory (played.gainReductionHistory, played.inputPeakHistory, played.historyWriteCounter);
        const int pendingHistorySamples = played.historySampleCounter;

        // The new mix, out and trim go in before preparing again, the same values the fresh
        // processor gets.
        setUp (played, 80.0f, 3.0f, -2.0f);
        played.prepareToPlay (newRate, 512);

        EXPECT_TRUE (metersOf (played) == meters) << where;
        const auto historyAfter = readHistory (played.gainReductionHistory, played.inputPeakHistory, played.historyWriteCounter);
        EXPECT_EQ (historyAfter.gainReductionDb, history.gainReductionDb) << where;
        EXPECT_EQ (historyAfter.inputPeak, history.inputPeak) << where;
        EXPECT_EQ (played.historySampleCounter, pendingHistorySamples) << where;

        ZirnoProcessor fresh;
        setUp (fresh, 80.0f, 3.0f, -2.0f);
        fresh.prepareToPlay (newRate, 512);

        // A quarter second at the new rate, for example 24000 samples at 96 kHz.
        auto fromPlayed = loudSignal (static_cast<int> (newRate / 4), newRate);
        auto fromFresh = fromPlayed;
        processInBlocks (played, fromPlayed, 512);
        processInBlocks (fresh, fromFresh, 512);

        // The same code from the same states: the same bits.
        EXPECT_TRUE (sameSamples (fromPlayed, 0, fromFresh, 0) && sameSamples (fromPlayed, 1, fromFresh, 1)) << where;
    }
}

TEST_F (ProcessorAudio, SilenceInGivesSilenceOut)
{
    // Analog is on and out is +6 dB, and neither may turn zero input into any nonzero sample. This
    // getMagnitude overload takes the largest magnitude over all channels, so it checks both.
    prepare ({ { ParameterIds::analog, 1.0f }, { ParameterIds::out, 6.0f } });
    juce::AudioBuffer<float> audio (2, 4800);
    audio.clear();
    processInBlocks (processor, audio, 512);

    EXPECT_EQ (audio.getMagnitude (0, 4800), 0.0f);
}

TEST_F (ProcessorAudio, NonFiniteInputSamplesActAsSilence)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    // For each tipo with empuje 2, one processor gets five non-finite samples, with both channels
    // hit at sample 9000. The other gets the same signal with zeros in those places. Output and
    // meters must match bit for bit.
    for (int tipo = 0; tipo < 3; ++tipo)
    {
        ZirnoProcessor dirty;
        ZirnoProcessor clean;

        for (auto* p : { &dirty, &clean })
        {
            setBaselineParameters (*p, { { ParameterIds::tipo, static_cast<float> (tipo) }, { ParameterIds::empuje, 2.0f } });
            p->prepareToPlay (rate, 512);
        }

        auto reference = makeTestBuffer (2, 24000, rate);
        auto audio = reference;

        for (const auto& [channel, index, value] : { std::tuple { 0, 1000, nan }, std::tuple { 0, 5000, inf },
                                                     std::tuple { 1, 7000, nan }, std::tuple { 0, 9000, -inf },
                                                     std::tuple { 1, 9000, inf } })
        {
            audio.setSample (channel, index, value);
            reference.setSample (channel, index, 0.0f);
        }

        processInBlocks (dirty, audio, 512);
        processInBlocks (clean, reference, 512);

        // Bit for bit what the same signal with silent samples in their place gives.
        EXPECT_TRUE (sameSamples (audio, 0, reference, 0) && sameSamples (audio, 1, reference, 1)) << "tipo " << tipo;
        EXPECT_TRUE (metersOf (dirty) == metersOf (clean)) << "tipo " << tipo;
        EXPECT_GT (dirty.gainReductionDb.load(), 2.0f);
    }
}

TEST_F (ProcessorAudio, AbsurdlyLargeSamplesDoNotStickInTheState)
{
    for (int tipo = 0; tipo < 3; ++tipo)
    {
        ZirnoProcessor clean;
        setBaselineParameters (clean, { { ParameterIds::tipo, static_cast<float> (tipo) }, { ParameterIds::empuje, 2.0f }, { ParameterIds::out, 12.0f } });
        clean.prepareToPlay (rate, 512);
        // The fixture's processor is prepared with the same settings as `clean` and is the one
        // that receives the outbursts.
        prepare ({ { ParameterIds::tipo, static_cast<float> (tipo) }, { ParameterIds::empuje, 2.0f }, { ParameterIds::out, 12.0f } });

        auto reference = makeTestBuffer (2, 96000, rate);
        auto audio = reference;
        // The largest finite floats, at samples 2000 and 2001, both lie in the block of 512 that
        // runs from 1536 to 2047. So the finiteness check starts with the next block, at 2048.
        audio.setSample (0, 2000, std::numeric_limits<float>::max());
        audio.setSample (1, 2001, -std::numeric_limits<float>::max());

        processInBlocks (processor, audio, 512);
        processInBlocks (clean, reference, 512);

        // From the next block on every sample is a number, and the compressor settles back
        // to what it would have done without the outburst.
        for (int ch = 0; ch < 2; ++ch)
        {
            for (int i = 2048; i < 96000; ++i)
                ASSERT_TRUE (std::isfinite (audio.getSample (ch, i))) << "tipo " << tipo << " at " << i;

            // The last 12000 samples, a quarter second, must be back within 1e-3 of the clean run.
            for (int i = 84000; i < 96000; ++i)
                ASSERT_NEAR (audio.getSample (ch, i), reference.getSample (ch, i), 1.0e-3f) << "tipo " << tipo << " at " << i;
        }

        for (const float meter : { processor.gainReductionDb.load(), processor.inputRms.load(), processor.outputRms.load(),
                                   processor.outputPeakLeft.load(), processor.outputPeakRight.load() })
            EXPECT_TRUE (std::isfinite (meter));

        EXPECT_GT (processor.gainReductionDb.load(), 2.0f);
    }
}

// Every tipo, empuje, analog setting and channel count runs through one processor using the
// wide-vector loop and one with wideVectors off. Blocks of 333 leave a 12-sample last block of the
// 12000, since 36 × 333 is 11988, so the tail handling is compared as well.
TEST_F (ProcessorAudio, BothCompilationsOfTheSampleLoopGiveTheSameBits)
{
    if (! wideVectorsAvailable())
        GTEST_SKIP() << "this CPU has no AVX2: only the SSE2 compilation runs here";

    namespace id = ParameterIds;

    for (int tipo = 0; tipo < 3; ++tipo)
        for (int empuje = 0; empuje < 3; ++empuje)
            for (int analog = 0; analog < 2; ++analog)
                for (const int numChannels : { 1, 2 })
                {
                    ZirnoProcessor wide;
                    ZirnoProcessor baseline;
                    baseline.wideVectors = false;

                    for (auto* p : { &wide, &baseline })
                    {
                        setBaselineParameters (*p, { { id::tipo, static_cast<float> (tipo) }, { id::empuje, static_cast<float> (empuje) },
                                                     { id::analog, static_cast<float> (analog) }, { id::link, 60.0f },
                                                     { id::release, tipo == 1 ? 1.0f : 0.3f } });
                        p->prepareToPlay (rate, 512);
                    }

                    auto a = makeTestBuffer (numChannels, 12000, rate);
                    auto b = a;
                    processInBlocks (wide, a, 333);
                    processInBlocks (baseline, b, 333);

                    for (int ch = 0; ch < numChannels; ++ch)
                        EXPECT_TRUE (sameSamples (a, ch, b, ch)) << tipo << " " << empuje << " " << analog << " " << numChannels;

                    EXPECT_TRUE (metersOf (wide) == metersOf (baseline)) << tipo << " " << empuje << " " << analog;
                    EXPECT_EQ (wide.detectors[1].envelopeDb, baseline.detectors[1].envelopeDb);
                }
}
