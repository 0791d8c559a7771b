#pragma once

#include "editor/Content.h"
#include "editor/EditorSettings.h"
#include "processor/ParameterIds.h"
#include "processor/ZirnoProcessor.h"

#include <cmath>

// States of the editor that painting tests, screenshots and the paint benchmark share.
namespace editortest
{
inline void setPlainValue (ZirnoProcessor& processor, const char* parameterId, float plainValue)
{
    auto* parameter = processor.apvts.getParameter (parameterId);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

// Seconds of a sung-phrase stand-in (a vibrato tone whose loudness swells and falls) through
// the processor, block after block as a host plays it; the meters and both history rings fill.
inline void playPhrase (ZirnoProcessor& processor, double seconds)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const auto total = (int) (seconds * sampleRate);
    double phase = 0.0;

    for (int start = 0; start < total; start += blockSize)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            const auto t = (double) (start + i) / sampleRate;
            const auto swell = 0.5 + 0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * 0.7 * t);
            const auto gain = 0.01 + 0.45 * swell * swell * swell;
            phase += 2.0 * juce::MathConstants<double>::pi * (220.0 + 6.0 * std::sin (2.0 * juce::MathConstants<double>::pi * 5.5 * t)) / sampleRate;
            const auto sample = (float) (gain * std::sin (phase));
            buffer.setSample (0, i, sample);
            buffer.setSample (1, i, 0.9f * sample);
        }

        processor.processBlock (buffer, midi);
    }
}

// The needles where the editor's timer would have settled them for the current meters, with
// the right meter on the output (its VU scale reads -18 dBFS RMS as 0).
inline void settleNeedles (kui::Content& content)
{
    content.gainReductionNeedle = meterCurve (-content.processor.gainReductionDb.load());
    const auto rms = content.processor.outputRms.load();
    content.levelNeedle = meterCurve (rms > 0.0f ? 20.0f * std::log10 (rms) + 18.0f : -100.0f);
}

// A compressor at work: a low threshold, automatic make-up, the analog stage, the phrase played.
inline void showCompressing (kui::Content& content)
{
    auto& processor = content.processor;
    setPlainValue (processor, ParameterIds::thresh, -2.0f);
    setPlainValue (processor, ParameterIds::autogain, 1.0f);
    setPlainValue (processor, ParameterIds::analog, 1.0f);
    playPhrase (processor, 5.0);
    settleNeedles (content);
}
}
