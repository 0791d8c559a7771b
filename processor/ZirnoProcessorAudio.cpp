// The processor's audio side: preparing, reading the parameters once per block and running the
// detector, envelope and output stage over the block's samples.
#include "processor/ZirnoProcessor.h"

#include "processor/KnobMapping.h"
#include "processor/MeterAccumulator.h"
#include "processor/OutputStage.h"
#include "processor/ParameterIds.h"

#include <algorithm>
#include <array>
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

// A block is processed in chunks of this many samples, small enough for the stack.
constexpr int chunkLength = 128;

// One chunk's samples of both channels, stage by stage.
struct Chunk
{
    int length = 0;
    float input[2][chunkLength];     // the input, non-finite samples silenced
    float level[2][chunkLength];     // the detector's level, first linear, then in dB
    float envelope[2][chunkLength];  // the gain reduction applied, dB
    float gain[2][chunkLength];      // the linear gain of that reduction
    float output[2][chunkLength];
};

// The detectors of the feed-forward characters, "Moderno" and "Punch". Their input is the
// input signal, so each stage runs over the whole chunk before the next: the emphasis filters,
// the conversion to dB, the level follower with the gain computer, "Punch", the stereo link
// and the envelope, and the conversion to a gain. Local copies keep the states in registers.
void runFeedForwardDetectors (std::array<ChannelDetector, 2>& detectors, const CompressorSettings& s,
                              const DetectorCoefficients& c, Chunk& chunk) noexcept
{
    const int n = chunk.length;
    ChannelDetector d0 = detectors[0];
    ChannelDetector d1 = detectors[1];
    const float* const x0 = chunk.input[0];
    const float* const x1 = chunk.input[1];

    for (int i = 0; i < n; ++i)
    {
        chunk.level[0][i] = std::abs (d0.emphasise (x0[i], s.empuje));
        chunk.level[1][i] = std::abs (d1.emphasise (x1[i], s.empuje));
    }

    for (auto& level : chunk.level)
        for (int i = 0; i < n; ++i)
            level[i] = fastmath::gainToDecibels (level[i]);

    for (int i = 0; i < n; ++i)
    {
        float gr0 = staticGainReduction (d0.followLevel (chunk.level[0][i], c), s, c);
        float gr1 = staticGainReduction (d1.followLevel (chunk.level[1][i], c), s, c);

        if (s.tipo == 2)
        {
            gr0 = d0.letTransientsThrough (x0[i], gr0, c);
            gr1 = d1.letTransientsThrough (x1[i], gr1, c);
        }

        const auto linked = linkReductions (gr0, gr1, s.link);
        chunk.envelope[0][i] = d0.updateEnvelope (linked.left, s, c);
        chunk.envelope[1][i] = d1.updateEnvelope (linked.right, s, c);
    }

    for (std::size_t ch = 0; ch < 2; ++ch)
        for (int i = 0; i < n; ++i)
            chunk.gain[ch][i] = gainForReduction (chunk.envelope[ch][i]);

    // What "Vintage" would hear next, should the character change.
    d0.feedbackSample = x0[n - 1] * chunk.gain[0][n - 1];
    d1.feedbackSample = x1[n - 1] * chunk.gain[1][n - 1];
    detectors = { d0, d1 };
}

// The detectors of "Vintage", which listen to the previous sample's gain-reduced signal: the
// whole detector runs sample by sample.
void runFeedbackDetectors (std::array<ChannelDetector, 2>& detectors, const CompressorSettings& s,
                           const DetectorCoefficients& c, Chunk& chunk) noexcept
{
    ChannelDetector d0 = detectors[0];
    ChannelDetector d1 = detectors[1];

    for (int i = 0; i < chunk.length; ++i)
    {
        const float x0 = chunk.input[0][i];
        const float x1 = chunk.input[1][i];
        const float gr0 = d0.computeGainReduction (x0, s, c);
        const float gr1 = d1.computeGainReduction (x1, s, c);
        const auto linked = linkReductions (gr0, gr1, s.link);

        const float e0 = d0.updateEnvelope (linked.left, s, c);
        const float e1 = d1.updateEnvelope (linked.right, s, c);
        const float gain0 = gainForReduction (e0);
        const float gain1 = gainForReduction (e1);
        d0.feedbackSample = x0 * gain0;
        d1.feedbackSample = x1 * gain1;

        chunk.envelope[0][i] = e0;
        chunk.envelope[1][i] = e1;
        chunk.gain[0][i] = gain0;
        chunk.gain[1][i] = gain1;
    }

    detectors = { d0, d1 };
}

// The next n values of a smoother; a smoother that has arrived gives its target throughout.
void nextValues (juce::SmoothedValue<float>& smoother, float* values, int n) noexcept
{
    if (! smoother.isSmoothing())
    {
        std::fill (values, values + n, smoother.getTargetValue());
        return;
    }

    for (int i = 0; i < n; ++i)
        values[i] = smoother.getNextValue();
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

    // The block runs in chunks; within a chunk each stage runs over all its samples before the
    // next stage starts, and the result is the same as running the stages sample by sample.
    for (int start = 0; start < numSamples; start += chunkLength)
    {
        Chunk chunk;
        chunk.length = std::min (chunkLength, numSamples - start);
        const int n = chunk.length;

        for (int i = 0; i < n; ++i)
        {
            chunk.input[0][i] = finiteOrSilence (left[start + i]);
            chunk.input[1][i] = stereo ? finiteOrSilence (right[start + i]) : chunk.input[0][i];
        }

        // The envelopes and the gains they give.
        if (settings.tipo == 1)
            runFeedbackDetectors (detectors, settings, coefficients, chunk);
        else
            runFeedForwardDetectors (detectors, settings, coefficients, chunk);

        // The smoothed gains, then each channel's output stage.
        float makeup[chunkLength], outputGain[chunkLength], mix[chunkLength], bypass[chunkLength];
        nextValues (smoothedMakeupGain, makeup, n);
        nextValues (smoothedOutputGain, outputGain, n);
        nextValues (smoothedMix, mix, n);
        nextValues (smoothedBypassGain, bypass, n);
        const OutputGainRuns gains { makeup, outputGain, mix, bypass };

        const float* const inputs[2] { chunk.input[0], chunk.input[1] };
        const float* const channelGains[2] { chunk.gain[0], chunk.gain[1] };
        float* const outputs[2] { chunk.output[0], chunk.output[1] };
        processOutputRuns (inputs, channelGains, gains, settings.analog, analogDcBlockers, outputs, n);

        std::copy (chunk.output[0], chunk.output[0] + n, left + start);

        if (stereo)
            std::copy (chunk.output[1], chunk.output[1] + n, right + start);

        const StereoRun run { chunk.input[0], chunk.input[1], chunk.output[0], chunk.output[1],
                              chunk.envelope[0], chunk.envelope[1] };
        blockMeters.addRun (run, n);
        history.addRun (run, n);
    }

    publishBlockMeters (blockMeters, numSamples, sampleRate,
                        { gainReductionDb, inputRms, outputRms, outputPeakLeft, outputPeakRight, meanSquareIn, meanSquareOut });

    for (auto& detector : detectors)
        detector.recoverFromNonFiniteState();

    for (auto& dcBlocker : analogDcBlockers)
        dcBlocker.recoverFromNonFiniteState();
}
