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
constexpr int chunkLength = 256;

// One chunk's samples of both channels, stage by stage.
struct Chunk
{
    int length = 0;
    float input[2][chunkLength];     // the input, non-finite samples silenced
    float level[2][chunkLength];     // the detector's level, first linear, then in dB
    float envelope[2][chunkLength];  // the gain reduction applied, dB
    float gain[2][chunkLength];      // the linear gain of that reduction
    float wet[2][chunkLength];       // input x gain x make-up, saturated when analog is on
    float makeup[chunkLength];       // the smoothed gains
    float outputGain[chunkLength];
    float mix[chunkLength];
    float bypass[chunkLength];
};

// The detector level of every sample, from linear to dB.
void levelsToDecibels (Chunk& chunk) noexcept
{
    for (auto& level : chunk.level)
        for (int i = 0; i < chunk.length; ++i)
            level[i] = fastmath::gainToDecibels (level[i]);
}

// The gain of every sample from its envelope; the last sample times its gain is what "Vintage"
// hears next.
void envelopesToGains (Chunk& chunk, std::array<ChannelDetector, 2>& detectors) noexcept
{
    const int n = chunk.length;

    for (std::size_t ch = 0; ch < 2; ++ch)
    {
        for (int i = 0; i < n; ++i)
            chunk.gain[ch][i] = gainForReduction (chunk.envelope[ch][i]);

        detectors[ch].feedbackInput = chunk.input[ch][n - 1];
        detectors[ch].feedbackSample = chunk.input[ch][n - 1] * chunk.gain[ch][n - 1];
    }
}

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

    levelsToDecibels (chunk);

    for (int i = 0; i < n; ++i)
    {
        float gr0 = d0.reductionForLevel (chunk.level[0][i], s, c);
        float gr1 = d1.reductionForLevel (chunk.level[1][i], s, c);

        if (s.tipo == 2)
        {
            gr0 = d0.letTransientsThrough (x0[i], gr0, c);
            gr1 = d1.letTransientsThrough (x1[i], gr1, c);
        }

        const auto linked = linkReductions (gr0, gr1, s.link);
        chunk.envelope[0][i] = d0.updateEnvelope (linked.left, s, c);
        chunk.envelope[1][i] = d1.updateEnvelope (linked.right, s, c);
    }

    detectors = { d0, d1 };
    envelopesToGains (chunk, detectors);
}

// "Vintage" with the "Normal" emphasis. The detector hears the previous sample times its gain,
// and in dB that is the previous input's level minus its envelope: the loop from one sample's
// envelope to the next runs without a logarithm or an exponential, and the input's levels and
// the gains are converted over the whole chunk, before and after it.
void runFeedbackDetectorsWithoutEmphasis (std::array<ChannelDetector, 2>& detectors, const CompressorSettings& s,
                                          const DetectorCoefficients& c, Chunk& chunk) noexcept
{
    const int n = chunk.length;
    ChannelDetector d0 = detectors[0];
    ChannelDetector d1 = detectors[1];

    for (std::size_t ch = 0; ch < 2; ++ch)
        for (int i = 0; i < n; ++i)
            chunk.level[ch][i] = std::abs (chunk.input[ch][i]);

    levelsToDecibels (chunk);

    // What the detectors hear at the chunk's first sample: the last sample before it, worked
    // out as within the chunk, so that where a block or chunk starts changes nothing.
    float heard0 = levelAfterReduction (fastmath::gainToDecibels (std::abs (d0.feedbackInput)), d0.envelopeDb);
    float heard1 = levelAfterReduction (fastmath::gainToDecibels (std::abs (d1.feedbackInput)), d1.envelopeDb);

    for (int i = 0; i < n; ++i)
    {
        const float gr0 = d0.reductionForLevel (heard0, s, c);
        const float gr1 = d1.reductionForLevel (heard1, s, c);
        const auto linked = linkReductions (gr0, gr1, s.link);
        const float e0 = d0.updateEnvelope (linked.left, s, c);
        const float e1 = d1.updateEnvelope (linked.right, s, c);
        chunk.envelope[0][i] = e0;
        chunk.envelope[1][i] = e1;
        heard0 = levelAfterReduction (chunk.level[0][i], e0);
        heard1 = levelAfterReduction (chunk.level[1][i], e1);
    }

    detectors = { d0, d1 };
    envelopesToGains (chunk, detectors);
}

// "Vintage" with an emphasis: the filters sit between the gain and the level, so the whole
// detector runs sample by sample. Here the level and the gain use the platform's log10 and
// pow: on a steady input the emphasis filters cancel the signal down to its last bits, so a
// gain one unit in the last place away from the platform's would change the level of that
// residue by whole decibels and, at the next loud onset, the gain reduction noticeably.
void runFeedbackDetectors (std::array<ChannelDetector, 2>& detectors, const CompressorSettings& s,
                           const DetectorCoefficients& c, Chunk& chunk) noexcept
{
    if (s.empuje != 1 && s.empuje != 2)
    {
        runFeedbackDetectorsWithoutEmphasis (detectors, s, c, chunk);
        return;
    }

    ChannelDetector d0 = detectors[0];
    ChannelDetector d1 = detectors[1];

    for (int i = 0; i < chunk.length; ++i)
    {
        const float heard0 = std::abs (d0.emphasise (d0.feedbackSample, s.empuje));
        const float heard1 = std::abs (d1.emphasise (d1.feedbackSample, s.empuje));
        const float gr0 = d0.reductionForLevel (juce::Decibels::gainToDecibels (heard0, -120.0f), s, c);
        const float gr1 = d1.reductionForLevel (juce::Decibels::gainToDecibels (heard1, -120.0f), s, c);
        const auto linked = linkReductions (gr0, gr1, s.link);

        const float e0 = d0.updateEnvelope (linked.left, s, c);
        const float e1 = d1.updateEnvelope (linked.right, s, c);
        const float gain0 = juce::Decibels::decibelsToGain (-e0);
        const float gain1 = juce::Decibels::decibelsToGain (-e1);
        d0.feedbackSample = chunk.input[0][i] * gain0;
        d1.feedbackSample = chunk.input[1][i] * gain1;
        d0.feedbackInput = chunk.input[0][i];
        d1.feedbackInput = chunk.input[1][i];

        chunk.envelope[0][i] = e0;
        chunk.envelope[1][i] = e1;
        chunk.gain[0][i] = gain0;
        chunk.gain[1][i] = gain1;
    }

    detectors = { d0, d1 };
}

// The last stage of a chunk, sample by sample: the analog stage's DC blockers (the two
// channels' side by side, so that neither waits for the other), the dry/wet mix, the output
// gain and the bypass crossfade; the output is written (channel 1 only to a stereo buffer)
// and goes into the meters and the history.
template <bool analog>
void finishChunk (const Chunk& chunk, std::array<DcBlocker, 2>& dcBlockers, BlockMeters& meters,
                  HistoryRecorder& history, float* left, float* right) noexcept
{
    DcBlocker dc0 = dcBlockers[0];
    DcBlocker dc1 = dcBlockers[1];
    BlockMeters m = meters;

    for (int i = 0; i < chunk.length; ++i)
    {
        const float x0 = chunk.input[0][i];
        const float x1 = chunk.input[1][i];
        float w0 = chunk.wet[0][i];
        float w1 = chunk.wet[1][i];

        if constexpr (analog)
        {
            w0 = dc0.process (w0);
            w1 = dc1.process (w1);
        }

        const float y0 = mixAndCrossfade (x0, w0, chunk.mix[i], chunk.outputGain[i], chunk.bypass[i]);
        const float y1 = mixAndCrossfade (x1, w1, chunk.mix[i], chunk.outputGain[i], chunk.bypass[i]);
        left[i] = y0;

        if (right != nullptr)
            right[i] = y1;

        m.add (x0, x1, y0, y1, chunk.envelope[0][i], chunk.envelope[1][i]);
        history.add (x0, x1, chunk.envelope[0][i], chunk.envelope[1][i]);
    }

    meters = m;

    if constexpr (analog)
        dcBlockers = { dc0, dc1 };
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

        // The smoothed gains, then the wet signal of each channel.
        nextValues (smoothedMakeupGain, chunk.makeup, n);
        nextValues (smoothedOutputGain, chunk.outputGain, n);
        nextValues (smoothedMix, chunk.mix, n);
        nextValues (smoothedBypassGain, chunk.bypass, n);

        for (std::size_t ch = 0; ch < 2; ++ch)
            wetRun (chunk.input[ch], chunk.gain[ch], chunk.makeup, settings.analog, chunk.wet[ch], n);

        // The DC blockers, the mix, output gain and bypass, and the meters, sample by sample.
        if (settings.analog)
            finishChunk<true> (chunk, analogDcBlockers, blockMeters, history, left + start, stereo ? right + start : nullptr);
        else
            finishChunk<false> (chunk, analogDcBlockers, blockMeters, history, left + start, stereo ? right + start : nullptr);
    }

    publishBlockMeters (blockMeters, numSamples, sampleRate,
                        { gainReductionDb, inputRms, outputRms, outputPeakLeft, outputPeakRight, meanSquareIn, meanSquareOut });

    for (auto& detector : detectors)
        detector.recoverFromNonFiniteState();

    for (auto& dcBlocker : analogDcBlockers)
        dcBlocker.recoverFromNonFiniteState();
}
