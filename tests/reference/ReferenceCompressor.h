#pragma once

// The compressor written straight from its equations, one sample at a time, with the
// platform's float functions (log10, pow, tanh, exp): the yardstick that the processor's
// faster sample loop is measured against, in the tests and in the benchmark. It reads the
// same parameter state as the processor it shadows and keeps its own copy of every state.
#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstdint>

class ReferenceCompressor
{
public:
    explicit ReferenceCompressor (const juce::AudioProcessorValueTreeState& parameters);

    void prepare (double sampleRate);
    void process (juce::AudioBuffer<float>& buffer);

    struct Meters
    {
        float gainReductionDb = 0.0f, inputRms = 0.0f, outputRms = 0.0f;
        float outputPeakLeft = 0.0f, outputPeakRight = 0.0f, autoMakeupDb = 0.0f;
    };

    static constexpr int historyLength = 480;

    // A channel's envelope (dB) and detector level (dB) after the last sample.
    float envelopeDb (int channel) const { return detectors[static_cast<std::size_t> (channel)].envelopeDb; }
    float levelDb (int channel) const { return detectors[static_cast<std::size_t> (channel)].levelDb; }
    float feedbackSample (int channel) const { return detectors[static_cast<std::size_t> (channel)].feedbackSample; }

    Meters meters;
    std::array<float, historyLength> gainReductionHistory {};
    std::array<float, historyLength> inputPeakHistory {};
    std::uint32_t historyWriteCounter = 0;

private:
    struct Settings
    {
        float thresh, thresholdDb, ratio, kneeDb, attackMs, releaseSeconds;
        bool autoRelease;
        int empuje, tipo;
        float link, mix, outDb, trimDb;
        bool analog, autogain, bypass;
    };

    struct Detector
    {
        float lowpassCoefA = 0, lowpassStateA = 0, lowpassCoefB = 0, lowpassStateB = 0, lowpassCoefC = 0, lowpassStateC = 0;
        float shelfB0 = 1, shelfB1 = 0, shelfB2 = 0, shelfA1 = 0, shelfA2 = 0, shelfZ1 = 0, shelfZ2 = 0;
        float levelDb = 0, envelopeDb = 0, slowEnvelopeDb = 0, feedbackSample = 0;
        float punchFastEnvelope = 0, punchSlowEnvelope = 0;
    };

    Settings readSettings() const;
    float gainReduction (Detector& d, float x, const Settings& s) const;
    float updateEnvelope (Detector& d, float g, const Settings& s) const;
    float outputSample (float x, float gain, float mk, float og, float mx, float bg, bool analog, float& dcState) const;
    static void restIfNotFinite (Detector& d);

    const juce::AudioProcessorValueTreeState& apvts;
    double sampleRate = 48000.0;
    float fs = 48000.0f;
    std::array<Detector, 2> detectors {};
    float dcCoefficient = 0.0f;
    std::array<float, 2> dcStates {};
    juce::SmoothedValue<float> smoothedOutputGain, smoothedMix, smoothedBypassGain, smoothedMakeupGain;
    float meanSquareIn = 0.0f, meanSquareOut = 0.0f;
    int historySampleCounter = 0, historyPeriodSamples = 480;
    float historyGainReductionMax = 0.0f, historyInputPeakMax = 0.0f;
};
