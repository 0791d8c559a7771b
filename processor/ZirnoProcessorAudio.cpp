// The processor's audio side: preparing, reading the parameters once per block and running the
// detector, envelope and output stage sample by sample.
#include "processor/ZirnoProcessor.h"

#include "processor/KnobMapping.h"
#include "processor/MeterAccumulator.h"
#include "processor/OutputStage.h"
#include "processor/ParameterIds.h"

#include <algorithm>
#include <cmath>

namespace
{
// The plain values behind a block's settings, each read once from its atomic at the start of
// the block. "bypass" is read on its own, when its smoother gets its target.
struct ParameterValues
{
    float thresh, attack, ratio, release, curva, empuje, tipo, link, mix, out, trim, analog, autogain;
};

float plainValue (const juce::AudioProcessorValueTreeState& apvts, const char* id) noexcept
{
    return apvts.getRawParameterValue (id)->load();
}

ParameterValues readParameterValues (const juce::AudioProcessorValueTreeState& apvts) noexcept
{
    namespace id = ParameterIds;
    ParameterValues p {};
    p.thresh = plainValue (apvts, id::thresh);
    p.attack = plainValue (apvts, id::attack);
    p.ratio = plainValue (apvts, id::ratio);
    p.release = plainValue (apvts, id::release);
    p.curva = plainValue (apvts, id::curva);
    p.empuje = plainValue (apvts, id::empuje);
    p.tipo = plainValue (apvts, id::tipo);
    p.link = plainValue (apvts, id::link);
    p.mix = plainValue (apvts, id::mix);
    p.out = plainValue (apvts, id::out);
    p.trim = plainValue (apvts, id::trim);
    p.analog = plainValue (apvts, id::analog);
    p.autogain = plainValue (apvts, id::autogain);
    return p;
}

CompressorSettings settingsFrom (const ParameterValues& p) noexcept
{
    // The knob reads 18 dB above the level the detector works at.
    CompressorSettings s;
    s.thresholdDb = p.thresh - 18.0f;
    s.attackMs = attackMsFromPosition (p.attack);
    s.ratio = ratioFromPosition (p.ratio);
    s.autoRelease = isAutoReleasePosition (p.release);
    s.releaseSeconds = releaseSecondsFromPosition (p.release);

    const auto curva = static_cast<int> (p.curva);
    s.kneeDb = curva == 0 ? 0.0f : (curva == 1 ? 6.0f : 12.0f);

    s.empuje = static_cast<int> (p.empuje);
    s.tipo = static_cast<int> (p.tipo);
    s.link = p.link * 0.01f;
    s.mix = p.mix * 0.01f;
    s.outDb = p.out;
    s.trimDb = p.trim;
    s.analog = p.analog > 0.5f;
    s.autogain = p.autogain > 0.5f;
    return s;
}

float bypassGain (const juce::AudioProcessorValueTreeState& apvts) noexcept
{
    return plainValue (apvts, ParameterIds::bypass) > 0.5f ? 0.0f : 1.0f;
}

float dbToGain (float db) noexcept
{
    return juce::Decibels::decibelsToGain (db);
}

// A NaN or infinite input sample would stay in the filters and envelopes for good and silence
// the channel from then on. It is taken as silence instead; every finite sample passes as is.
float finiteOrSilence (float x) noexcept
{
    return std::isfinite (x) ? x : 0.0f;
}
} // namespace

CompressorSettings ZirnoProcessor::readSettings() const
{
    return settingsFrom (readParameterValues (apvts));
}

void ZirnoProcessor::prepareToPlay (double newSampleRate, int)
{
    sampleRate = newSampleRate;

    for (auto& detector : detectors)
        detector.prepare (sampleRate);

    for (auto& dcBlocker : analogDcBlockers)
        dcBlocker.prepare (sampleRate);

    for (auto* smoother : { &smoothedOutputGain, &smoothedMix, &smoothedBypassGain, &smoothedMakeupGain })
        smoother->reset (sampleRate, 0.03);

    // Output gain, mix and bypass start where their parameters stand; the make-up ramps up
    // from 0 dB with the first block.
    const auto p = readParameterValues (apvts);
    smoothedOutputGain.setCurrentAndTargetValue (dbToGain (p.out + p.trim));
    smoothedMix.setCurrentAndTargetValue (p.mix * 0.01f);
    smoothedBypassGain.setCurrentAndTargetValue (bypassGain (apvts));
    smoothedMakeupGain.setCurrentAndTargetValue (1.0f);

    historyPeriodSamples = std::max (1, static_cast<int> (0.01 * sampleRate));
}

void ZirnoProcessor::releaseResources()
{
}

void ZirnoProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numChannels = std::min (buffer.getNumChannels(), 2);
    const int numSamples = buffer.getNumSamples();

    if (numChannels < 1 || numSamples == 0)
        return;

    const auto parameters = readParameterValues (apvts);
    const auto settings = settingsFrom (parameters);
    const auto coefficients = DetectorCoefficients::make (sampleRate, settings);

    const float makeupDb = settings.autogain ? automaticMakeupDb (parameters.thresh, settings.ratio) : 0.0f;
    autoMakeupDb.store (makeupDb);

    smoothedMakeupGain.setTargetValue (dbToGain (makeupDb));
    smoothedOutputGain.setTargetValue (dbToGain (settings.trimDb + settings.outDb));
    smoothedMix.setTargetValue (settings.mix);
    smoothedBypassGain.setTargetValue (bypassGain (apvts));

    // A mono buffer runs the second detector on channel 0 too, but only channel 0 is written.
    const bool stereo = numChannels == 2;
    float* const left = buffer.getWritePointer (0);
    float* const right = stereo ? buffer.getWritePointer (1) : nullptr;

    BlockMeters blockMeters;
    HistoryRecorder history { historySampleCounter, historyPeriodSamples, historyGainReductionMax,
                              historyInputPeakMax, gainReductionHistory, inputPeakHistory, historyWriteCounter };

    for (int i = 0; i < numSamples; ++i)
    {
        const float x0 = finiteOrSilence (left[i]);
        const float x1 = stereo ? finiteOrSilence (right[i]) : x0;

        const float gr0 = detectors[0].computeGainReduction (x0, settings, coefficients);
        const float gr1 = detectors[1].computeGainReduction (x1, settings, coefficients);

        OutputGains gains;
        gains.makeup = smoothedMakeupGain.getNextValue();
        gains.output = smoothedOutputGain.getNextValue();
        gains.mix = smoothedMix.getNextValue();
        gains.bypass = smoothedBypassGain.getNextValue();

        const auto linked = linkReductions (gr0, gr1, settings.link);

        // The envelope sets the channel's gain; the gain-reduced input is what the "Vintage"
        // detector hears at the next sample.
        const auto processChannel = [&] (std::size_t channel, float x, float targetDb, float& envelope) {
            auto& detector = detectors[channel];
            envelope = detector.updateEnvelope (targetDb, settings, coefficients);
            const float gain = gainForReduction (envelope);
            detector.feedbackSample = x * gain;
            return processOutputSample (x, gain, gains, settings.analog, analogDcBlockers[channel]);
        };

        float e0 = 0.0f;
        float e1 = 0.0f;
        const float y0 = processChannel (0, x0, linked.left, e0);
        const float y1 = processChannel (1, x1, linked.right, e1);

        left[i] = y0;

        if (stereo)
            right[i] = y1;

        blockMeters.add (x0, x1, y0, y1, e0, e1);
        history.add (x0, x1, e0, e1);
    }

    publishBlockMeters (blockMeters, numSamples, sampleRate,
                        { gainReductionDb, inputRms, outputRms, outputPeakLeft, outputPeakRight, meanSquareIn, meanSquareOut });

    for (auto& detector : detectors)
        detector.recoverFromNonFiniteState();

    for (auto& dcBlocker : analogDcBlockers)
        dcBlocker.recoverFromNonFiniteState();
}
