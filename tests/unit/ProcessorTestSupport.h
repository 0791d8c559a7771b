#pragma once

// Helpers for tests that drive a ZirnoProcessor: explicit parameter values (a fresh processor's
// values depend on the first factory preset) and block-wise rendering of long buffers.
#include "processor/ParameterIds.h"
#include "processor/ZirnoProcessor.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace testsupport
{
// Sets a parameter's plain value the way a host would.
inline void setPlain (ZirnoProcessor& processor, const char* id, float plainValue)
{
    auto* parameter = processor.apvts.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

// A complete, known parameter set: every test starts from it and changes what it needs.
inline void setBaselineParameters (ZirnoProcessor& processor,
                                   std::initializer_list<std::pair<const char*, float>> changes = {})
{
    namespace id = ParameterIds;
    const std::pair<const char*, float> baseline[] = {
        { id::thresh, -10.0f }, { id::attack, 0.45f }, { id::ratio, 0.5f }, { id::release, 0.35f },
        { id::curva, 1.0f }, { id::empuje, 1.0f }, { id::tipo, 1.0f }, { id::link, 100.0f },
        { id::mix, 100.0f }, { id::out, 0.0f }, { id::trim, 0.0f }, { id::autogain, 1.0f },
        { id::analog, 1.0f }, { id::bypass, 0.0f }
    };

    for (const auto& [parameterId, value] : baseline)
        setPlain (processor, parameterId, value);

    for (const auto& [parameterId, value] : changes)
        setPlain (processor, parameterId, value);
}

// Runs processBlock over the whole buffer in blocks of blockSize samples (the last may be shorter).
inline void processInBlocks (ZirnoProcessor& processor, juce::AudioBuffer<float>& audio, int blockSize)
{
    juce::MidiBuffer midi;

    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        const int length = std::min (blockSize, audio.getNumSamples() - start);
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, length);
        processor.processBlock (block, midi);
    }
}

// A vocal-like test signal: two partials under a slow swell with short louder bursts, so the
// compressor attacks, releases and moves its detectors on every path.
inline float testSignal (int channel, int i, double sampleRate)
{
    const double t = i / sampleRate;
    const double swell = 0.25 + 0.7 * (0.5 + 0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * 1.3 * t));
    const double burst = (static_cast<int> (t * 8.0) % 3 == 0) ? 1.0 : 0.35;
    const double phase = channel == 0 ? 0.0 : 0.4;
    const double tone = 0.7 * std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * t + phase)
                        + 0.3 * std::sin (2.0 * juce::MathConstants<double>::pi * 3100.0 * t);
    return static_cast<float> (swell * burst * tone);
}

inline juce::AudioBuffer<float> makeTestBuffer (int numChannels, int numSamples, double sampleRate)
{
    juce::AudioBuffer<float> audio (numChannels, numSamples);

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            audio.setSample (ch, i, testSignal (ch, i, sampleRate));

    return audio;
}

inline bool sameSamples (const juce::AudioBuffer<float>& a, int channelA, const juce::AudioBuffer<float>& b, int channelB)
{
    if (a.getNumSamples() != b.getNumSamples())
        return false;

    for (int i = 0; i < a.getNumSamples(); ++i)
        if (a.getSample (channelA, i) != b.getSample (channelB, i))
            return false;

    return true;
}
} // namespace testsupport
