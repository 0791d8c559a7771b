// The processor against the plain per-sample implementation of the same equations
// (tests/reference): over a table of signals and settings every output sample stays within
// 1e-6 of it, and the meters and history points within 1e-6 of their size (or of 1, for
// those below 1).
#include "tests/reference/ReferenceCompressor.h"
#include "tests/unit/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace testsupport;

namespace
{
// Absolute bound on each output sample. Meters and history use the scaled bound in withinRelative.
constexpr float outputTolerance = 1.0e-6f;

using Signal = std::function<float (int channel, int i, double rate)>;

// A signal generator paired with the name printed in failure messages.
struct NamedSignal
{
    const char* name;
    Signal sample;
};

// Deterministic noise in -1..1, different for each channel.
float noise (int channel, int i)
{
    // An integer hash of sample index and channel: multiply, xor-shift, multiply, xor-shift, with
    // unsigned wrap-around. The same (channel, i) always gives the same value, so the processor
    // and the reference see identical noise in every run.
    auto v = static_cast<std::uint32_t> (i) * 2654435761u + static_cast<std::uint32_t> (channel) * 40503u;
    v ^= v >> 13;
    v *= 1274126177u;
    v ^= v >> 16;
    // Dividing by 2^31 maps the 32-bit range 0..4294967295 onto -1 up to just under 1.
    return static_cast<float> (v) / 2147483648.0f - 1.0f;
}

const std::vector<NamedSignal>& signals()
{
    // Built on the first call and reused by every later call.
    static const std::vector<NamedSignal> table {
        { "vocal-like", [] (int ch, int i, double rate) { return testSignal (ch, i, rate); } },
        { "sine steps", [] (int ch, int i, double rate) {
              const float amplitudes[] = { 0.05f, 0.9f, 0.2f, 0.6f, 0.01f };
              // The amplitude changes every 0.1 s, cycling through the five values. At 48 kHz,
              // sample 4800 falls in step 1 (0.9) and sample 24000 is back in step 0 (0.05).
              // Channel 1 runs 110 Hz above channel 0.
              const float a = amplitudes[static_cast<int> (i / (0.1 * rate)) % 5];
              return a * static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi * (440.0 + 110.0 * ch) * i / rate));
          } },
        { "loud then silent", [] (int ch, int i, double rate) {
              // Loud for the first quarter second (12000 samples at 48 kHz), then silence, so
              // release runs all the way to rest.
              return i < static_cast<int> (0.25 * rate) ? 0.9f * static_cast<float> (std::sin (0.03 * i + ch)) : 0.0f;
          } },
        { "DC step", [] (int ch, int i, double rate) {
              // Silence for 0.05 s, then DC of 0.8 on channel 0 and 0.5 on channel 1 until 0.35 s,
              // then -0.5 on both.
              return i < static_cast<int> (0.05 * rate) ? 0.0f : (i < static_cast<int> (0.35 * rate) ? 0.8f - 0.3f * static_cast<float> (ch) : -0.5f);
          } },
        { "noise bursts", [] (int ch, int i, double rate) {
              // 0.05 s of noise alternating with 0.05 s of silence.
              return (static_cast<int> (i / (0.05 * rate)) % 2 == 0) ? 0.7f * noise (ch, i) : 0.0f;
          } },
        { "full-scale square", [] (int ch, int i, double rate) {
              // At 48 kHz the period is 480 samples on channel 0 and 320 on channel 1. fmod on the
              // double index keeps non-integer periods at other rates exact enough.
              const double period = rate / (ch == 0 ? 100.0 : 150.0);
              return std::fmod (static_cast<double> (i), period) < period / 2.0 ? 1.0f : -1.0f;
          } },
    };

    return table;
}

using Changes = std::vector<std::pair<const char*, float>>;

// One run configuration: parameter changes on top of the baseline, sample rate, channel count,
// block size, and optional between-block automation.
struct Case
{
    std::string name;
    Changes settings;
    double rate = 48000.0;
    int numChannels = 2;
    int blockSize = 512;
    // Called before each block with the block's index: parameter changes between blocks.
    std::function<void (ZirnoProcessor&, int block)> automation;
};

// Every character, emphasis and analog setting, with the other settings rotating through the
// knees, both release modes, the link, mix and the automatic make-up.
std::vector<Case> characterCases()
{
    namespace id = ParameterIds;
    std::vector<Case> cases;
    // k numbers the 18 combinations 0..17. The different moduli make the other settings cycle with
    // different periods from the loops. For example, k = 10 gives curva 1, release 0.2, link 50,
    // threshold -20, attack 0.6, ratio 1.0 (10 % 7 == 3), mix 100 and autogain 0.
    int k = 0;

    for (int tipo = 0; tipo < 3; ++tipo)
        for (int empuje = 0; empuje < 3; ++empuje)
            for (int analog = 0; analog < 2; ++analog, ++k)
            {
                Case c;
                c.name = "tipo " + std::to_string (tipo) + " empuje " + std::to_string (empuje) + " analog " + std::to_string (analog);
                c.settings = { { id::tipo, static_cast<float> (tipo) }, { id::empuje, static_cast<float> (empuje) },
                               { id::analog, static_cast<float> (analog) }, { id::curva, static_cast<float> (k % 3) },
                               { id::release, k % 4 == 1 ? 1.0f : 0.2f + 0.05f * static_cast<float> (k % 5) },
                               { id::link, 50.0f * static_cast<float> (k % 3) }, { id::thresh, -12.0f - static_cast<float> (k % 4) * 4.0f },
                               { id::attack, 0.2f + 0.1f * static_cast<float> (k % 6) }, { id::ratio, k % 7 == 3 ? 1.0f : 0.3f + 0.1f * static_cast<float> (k % 5) },
                               { id::mix, k % 5 == 2 ? 60.0f : 100.0f }, { id::autogain, static_cast<float> (k % 2) } };
                cases.push_back (c);
            }

    return cases;
}

// Rates, mono, block sizes, automation and bypass switching.
std::vector<Case> frameCases()
{
    namespace id = ParameterIds;
    std::vector<Case> cases;

    // Six cases at 44.1 and 96 kHz with empuje equal to tipo and release at 1.0.
    for (const double rate : { 44100.0, 96000.0 })
        for (int tipo = 0; tipo < 3; ++tipo)
        {
            Case c;
            c.name = "rate " + std::to_string (static_cast<int> (rate)) + " tipo " + std::to_string (tipo);
            c.settings = { { id::tipo, static_cast<float> (tipo) }, { id::empuje, static_cast<float> (tipo) }, { id::release, 1.0f } };
            c.rate = rate;
            cases.push_back (c);
        }

    for (int tipo = 0; tipo < 3; ++tipo)
    {
        Case mono;
        mono.name = "mono tipo " + std::to_string (tipo);
        mono.settings = { { id::tipo, static_cast<float> (tipo) }, { id::link, 30.0f } };
        mono.numChannels = 1;
        // A block size that is not a power of two, on a single channel with link at 30.
        mono.blockSize = 300;
        cases.push_back (mono);
    }

    Case automated;
    automated.name = "automation between blocks";
    automated.blockSize = 256;
    // Every continuous parameter moves at each 256-sample block, while the switches change more
    // slowly: autogain every 3 blocks, analog every 4, tipo every 5, empuje every 7. At block 5
    // the threshold is -30 + (35 mod 30) = -25 dB.
    automated.automation = [] (ZirnoProcessor& p, int block) {
        const auto step = static_cast<float> (block);
        setPlain (p, id::thresh, -30.0f + std::fmod (step * 7.0f, 30.0f));
        setPlain (p, id::ratio, std::fmod (step * 0.137f, 1.0f));
        setPlain (p, id::attack, std::fmod (step * 0.29f, 1.0f));
        setPlain (p, id::release, std::fmod (step * 0.173f, 1.0f));
        setPlain (p, id::curva, static_cast<float> (block % 3));
        setPlain (p, id::link, std::fmod (step * 37.0f, 100.0f));
        setPlain (p, id::mix, std::fmod (step * 23.0f, 100.0f));
        setPlain (p, id::out, std::fmod (step * 1.7f, 12.0f) - 6.0f);
        setPlain (p, id::trim, std::fmod (step * 0.9f, 6.0f) - 3.0f);
        setPlain (p, id::autogain, static_cast<float> ((block / 3) % 2));
        setPlain (p, id::tipo, static_cast<float> ((block / 5) % 3));
        setPlain (p, id::empuje, static_cast<float> ((block / 7) % 3));
        setPlain (p, id::analog, static_cast<float> ((block / 4) % 2));
    };
    cases.push_back (automated);

    Case bypassing;
    bypassing.name = "bypass switching";
    bypassing.blockSize = 700;
    // Bypass is on for blocks 3–5, 9–11 and so on, each block 700 samples long.
    bypassing.automation = [] (ZirnoProcessor& p, int block) { setPlain (p, id::bypass, static_cast<float> ((block / 3) % 2)); };
    cases.push_back (bypassing);
    return cases;
}

bool within (float value, float reference, float tolerance)
{
    return std::abs (value - reference) <= tolerance;
}

// Meters and history points: 1e-6 of their size, and never less than the output samples'
// own bound (a peak of 0.01 is as close as the samples it comes from).
bool withinRelative (float value, float reference)
{
    // A reference of -20 dB allows 2e-5, while one of 0.01 still allows 1e-6.
    return std::abs (value - reference) <= outputTolerance * std::max (std::abs (reference), 1.0f);
}

// Runs one case over one signal through the processor and the reference; returns the largest
// output difference and checks every sample, meter and history point.
float runCase (const Case& c, const NamedSignal& signal, bool wideVectors = wideVectorsAvailable(), double seconds = 0.6)
{
    // A fresh processor for each run, so no state carries over between cases. The settings are
    // applied before the reference is built from the parameter tree and before prepareToPlay.
    ZirnoProcessor processor;
    // Selects which compilation of the sample loop runs; by default, whatever
    // wideVectorsAvailable() reports.
    processor.wideVectors = wideVectors;
    setBaselineParameters (processor);

    for (const auto& [parameterId, value] : c.settings)
        setPlain (processor, parameterId, value);

    ReferenceCompressor reference (processor.apvts);
    processor.prepareToPlay (c.rate, c.blockSize);
    reference.prepare (c.rate);

    // 0.6 s is 28800 samples at 48 kHz. With 512-sample blocks that is 56 full blocks and a last
    // one of 128.
    const int length = static_cast<int> (seconds * c.rate);
    juce::AudioBuffer<float> input (c.numChannels, length);

    for (int ch = 0; ch < c.numChannels; ++ch)
        for (int i = 0; i < length; ++i)
            input.setSample (ch, i, signal.sample (ch, i, c.rate));

    juce::MidiBuffer midi;
    float largest = 0.0f;
    int block = 0;

    for (int start = 0; start < length; start += c.blockSize, ++block)
    {
        // Automation is applied before its block, starting with block 0, so each change takes
        // effect on that block.
        if (c.automation)
            c.automation (processor, block);

        const int n = std::min (c.blockSize, length - start);
        // Each side gets its own copy of the same input slice, so neither side ever sees the
        // other's output.
        juce::AudioBuffer<float> ours (c.numChannels, n);
        juce::AudioBuffer<float> theirs (c.numChannels, n);

        for (int ch = 0; ch < c.numChannels; ++ch)
        {
            ours.copyFrom (ch, 0, input, ch, start, n);
            theirs.copyFrom (ch, 0, input, ch, start, n);
        }

        processor.processBlock (ours, midi);
        reference.process (theirs);

        for (int ch = 0; ch < c.numChannels; ++ch)
        {
            for (int i = 0; i < n; ++i)
            {
                const float y = ours.getSample (ch, i);
                const float r = theirs.getSample (ch, i);
                largest = std::max (largest, std::abs (y - r));
                EXPECT_TRUE (within (y, r, outputTolerance))
                    << c.name << ", " << signal.name << ": channel " << ch << " sample " << start + i << ": " << y << " vs " << r;

                // The run stops at the first out-of-bound sample, so a divergence reports one
                // failure instead of one for every later sample. The meters and history of that
                // run are then left unchecked.
                if (! within (y, r, outputTolerance))
                    return largest;
            }
        }

        const auto& m = reference.meters;

        // Meters are compared after every block, not just at the end, so a meter that drifts and
        // later recovers still fails.
        for (const auto& [ourMeter, theirMeter, meterName] :
             { std::tuple { processor.gainReductionDb.load(), m.gainReductionDb, "gain reduction" },
               std::tuple { processor.inputRms.load(), m.inputRms, "input RMS" },
               std::tuple { processor.outputRms.load(), m.outputRms, "output RMS" },
               std::tuple { processor.outputPeakLeft.load(), m.outputPeakLeft, "left peak" },
               std::tuple { processor.outputPeakRight.load(), m.outputPeakRight, "right peak" },
               std::tuple { processor.autoMakeupDb.load(), m.autoMakeupDb, "make-up" } })
        {
            EXPECT_TRUE (withinRelative (ourMeter, theirMeter))
                << c.name << ", " << signal.name << ": " << meterName << " after block " << block << ": " << ourMeter << " vs " << theirMeter;
        }
    }

    // The write counter must match exactly. Input peak history is compared exactly and gain
    // reduction history within the relative bound.
    EXPECT_EQ (processor.historyWriteCounter.load(), reference.historyWriteCounter) << c.name;

    for (std::size_t slot = 0; slot < ReferenceCompressor::historyLength; ++slot)
    {
        EXPECT_TRUE (withinRelative (processor.gainReductionHistory[slot].load(), reference.gainReductionHistory[slot]))
            << c.name << ", " << signal.name << ": gain reduction point " << slot;
        EXPECT_EQ (processor.inputPeakHistory[slot].load(), reference.inputPeakHistory[slot]) << c.name << ", " << signal.name;
    }

    return largest;
}
} // namespace

TEST (ReferenceMatch, EveryCharacterEmphasisAndAnalogSettingOverEverySignal)
{
    float largest = 0.0f;

    // 18 cases × 6 signals = 108 runs. The largest difference is stored as a test property and
    // printed.
    for (const auto& c : characterCases())
        for (const auto& signal : signals())
            largest = std::max (largest, runCase (c, signal));

    RecordProperty ("largestOutputDifference", std::to_string (largest));
    std::cout << "largest output difference: " << largest << "\n";
}

TEST (ReferenceMatch, RatesMonoAutomationAndBypass)
{
    float largest = 0.0f;

    // 11 frame cases × 6 signals, followed by the 18 character cases on the DC step signal
    // (signals()[3]).
    for (const auto& c : frameCases())
        for (const auto& signal : signals())
            largest = std::max (largest, runCase (c, signal));

    // The SSE2 compilation of the sample loop too, where the CPU would choose AVX2.
    for (const auto& c : characterCases())
        largest = std::max (largest, runCase (c, signals()[3], false));

    std::cout << "largest output difference: " << largest << "\n";
}
