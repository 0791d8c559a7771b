// The processor's audio side: preparing, reading the parameters once per block and running the
// detector, envelope and output stage over the block's samples.
#include "processor/ZirnoProcessor.h"

#include "processor/KnobMapping.h"
#include "processor/MeterAccumulator.h"
#include "processor/OutputStage.h"
#include "processor/PairedDetectors.h"
#include "processor/ParameterIds.h"

#include <algorithm>
#include <array>

// A second compilation of the sample loop for AVX2, chosen at run time (GCC and Clang, x86-64).
#if defined(__x86_64__) && defined(__GNUC__)
 #define ZIRNO_WIDE_VECTORS 1
#else
 #define ZIRNO_WIDE_VECTORS 0
#endif
#include <cmath>

namespace
{
// The plain values behind a block's settings, each read once from its atomic at the start of
// the block. "bypass" is read on its own, when its smoother gets its target.
struct ParameterValues
{
    float thresh, attack, ratio, release, curva, empuje, tipo, link, mix, out, trim, analog, autogain;
};

// The parameters the audio thread reads, in the order of ZirnoProcessor::rawParameterValues.
constexpr const char* blockParameterIds[] = { ParameterIds::thresh, ParameterIds::attack, ParameterIds::ratio,
                                               ParameterIds::release, ParameterIds::curva, ParameterIds::empuje,
                                               ParameterIds::tipo, ParameterIds::link, ParameterIds::mix,
                                               ParameterIds::out, ParameterIds::trim, ParameterIds::analog,
                                               ParameterIds::autogain, ParameterIds::bypass };

using RawValues = std::array<const std::atomic<float>*, 14>;

ParameterValues readParameterValues (const RawValues& raw) noexcept
{
    ParameterValues p {};
    p.thresh = raw[0]->load();
    p.attack = raw[1]->load();
    p.ratio = raw[2]->load();
    p.release = raw[3]->load();
    p.curva = raw[4]->load();
    p.empuje = raw[5]->load();
    p.tipo = raw[6]->load();
    p.link = raw[7]->load();
    p.mix = raw[8]->load();
    p.out = raw[9]->load();
    p.trim = raw[10]->load();
    p.analog = raw[11]->load();
    p.autogain = raw[12]->load();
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

float bypassGain (const RawValues& raw) noexcept
{
    return raw[13]->load() > 0.5f ? 0.0f : 1.0f;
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

// The stages of the sample loop are inlined into each of its two compilations below.
#if defined(__GNUC__)
 #define alwaysInline __attribute__ ((always_inline)) inline
#else
 #define alwaysInline inline
#endif

// A block is processed in chunks of this many samples, small enough for the stack.
constexpr int chunkLength = 128;

// One chunk's samples of both channels, stage by stage.
struct Chunk
{
    int start = 0;   // in the block
    int length = 0;
    float input[2][chunkLength];     // the input, non-finite samples silenced
    float level[2][chunkLength];     // the detector's level, first linear, then in dB
    float share[2][chunkLength];     // "Punch": the share of the reduction it keeps
    float envelope[2][chunkLength];  // the gain reduction applied, dB
    float gain[2][chunkLength];      // the linear gain of that reduction
    float wet[2][chunkLength];       // input x gain x make-up, saturated when analog is on
    float makeup[chunkLength];       // the smoothed gains
    float outputGain[chunkLength];
    float mix[chunkLength];
    float bypass[chunkLength];
    float output[2][chunkLength];
};

// The detector level of every sample, from linear to dB.
alwaysInline void levelsToDecibels (Chunk& chunk) noexcept
{
    const int n = chunk.length;

    for (auto& level : chunk.level)
        for (int i = 0; i < n; ++i)
            level[i] = fastmath::gainToDecibels (level[i]);
}

// The gain of every sample from its envelope; the last sample times its gain is what "Vintage"
// hears next.
alwaysInline void envelopesToGains (Chunk& chunk, std::array<ChannelDetector, 2>& detectors) noexcept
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

// The analog stage's DC blockers over the previous chunk's wet samples, stepped one sample at
// a time from inside this chunk's detector loop: both recursions wait only on themselves, so
// each runs in the time the other leaves free. The previous chunk is always a whole chunk,
// at least as long as this one; finish() takes the samples this chunk's loop didn't reach.
struct PendingDcBlocking
{
    float* wet0 = nullptr;
    float* wet1 = nullptr;
    int length = 0;  // 0: nothing to do
    DcBlocker dc0, dc1;

    PendingDcBlocking (Chunk* previous, bool analog, const std::array<DcBlocker, 2>& dcBlockers) noexcept
        : dc0 (dcBlockers[0]), dc1 (dcBlockers[1])
    {
        if (previous != nullptr && analog)
        {
            wet0 = previous->wet[0];
            wet1 = previous->wet[1];
            length = previous->length;
        }
    }

    alwaysInline void step (int i) noexcept
    {
        if (i < length)
        {
            wet0[i] = dc0.process (wet0[i]);
            wet1[i] = dc1.process (wet1[i]);
        }
    }

    alwaysInline void finish (int from, std::array<DcBlocker, 2>& dcBlockers) noexcept
    {
        for (int i = from; i < length; ++i)
            step (i);

        dcBlockers = { dc0, dc1 };
    }
};

// The detectors of the feed-forward characters, "Moderno" and "Punch". Their input is the
// input signal, so the emphasis filters and the conversion to dB run over the whole chunk
// first; then the envelope loop steps the level followers with the gain computers, "Punch",
// the stereo link and the envelopes (and the previous chunk's DC blockers); last, the
// conversion to a gain. Local copies keep the states in registers.
alwaysInline void runFeedForwardDetectors (std::array<ChannelDetector, 2>& detectors, const CompressorSettings& s,
                              const DetectorCoefficients& c, Chunk& chunk, PendingDcBlocking& pendingDc) noexcept
{
    const int n = chunk.length;
    PendingDcBlocking dc = pendingDc;  // a local copy, kept in registers
    ChannelDetector d0 = detectors[0];
    ChannelDetector d1 = detectors[1];
    const float* const x0 = chunk.input[0];
    const float* const x1 = chunk.input[1];

    if (s.empuje == 1 || s.empuje == 2)
    {
        for (int i = 0; i < n; ++i)
        {
            chunk.level[0][i] = std::abs (d0.emphasise (x0[i], s.empuje));
            chunk.level[1][i] = std::abs (d1.emphasise (x1[i], s.empuje));
        }
    }
    else
    {
        for (std::size_t ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                chunk.level[ch][i] = std::abs (chunk.input[ch][i]);
    }

    levelsToDecibels (chunk);

    // The followers, gain computers, link and envelopes of both channels step together.
    const bool punch = s.tipo == 2;
    PairedDetectors pair (d0, d1, s, c);

    // "Punch" follows the input's magnitude, not the gain: its envelopes give the share of the
    // reduction it keeps. They run a stretch of samples ahead of the envelope loop, inside it,
    // so that their own recursion and the long way from them to a share (a division among
    // it) take place while the envelopes step, instead of holding each envelope step up.
    constexpr int ahead = 16;
    const auto followTransients = [&pair, &chunk, x0, x1] (int i) {
        pair.followTransients (Lanes::pairFrom (&x0[i], &x1[i])).storePair (&chunk.share[0][i], &chunk.share[1][i]);
    };

    if (punch)
        for (int i = 0; i < std::min (ahead, n); ++i)
            followTransients (i);

    for (int i = 0; i < n; ++i)
    {
        Lanes reductions = pair.reductionForLevel (Lanes::pairFrom (&chunk.level[0][i], &chunk.level[1][i]));

        if (punch)
        {
            if (i + ahead < n)
                followTransients (i + ahead);

            reductions = Lanes::pairFrom (&chunk.share[0][i], &chunk.share[1][i]) * reductions;
        }

        pair.updateEnvelope (pair.linked (reductions)).storePair (&chunk.envelope[0][i], &chunk.envelope[1][i]);
        dc.step (i);
    }

    pair.storeTo (d0, d1);
    detectors = { d0, d1 };
    pendingDc = dc;
    envelopesToGains (chunk, detectors);
}

// "Vintage" with the "Normal" emphasis. The detector hears the previous sample times its gain,
// and in dB that is the previous input's level minus its envelope: the loop from one sample's
// envelope to the next runs without a logarithm or an exponential, and the input's levels and
// the gains are converted over the whole chunk, before and after it.
alwaysInline void runFeedbackDetectorsWithoutEmphasis (std::array<ChannelDetector, 2>& detectors, const CompressorSettings& s,
                                          const DetectorCoefficients& c, Chunk& chunk, PendingDcBlocking& pendingDc) noexcept
{
    const int n = chunk.length;
    PendingDcBlocking dc = pendingDc;  // a local copy, kept in registers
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

    // Sample by sample and channel by channel: here each envelope step waits on the one
    // before, and the branches taken on the comparisons are predicted, which keeps the loop
    // shorter than working out both ways in vector registers.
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
        dc.step (i);
    }

    detectors = { d0, d1 };
    pendingDc = dc;
    envelopesToGains (chunk, detectors);
}

// "Vintage" with an emphasis: the filters sit between the gain and the level, so the whole
// detector runs sample by sample. Here the level and the gain use the platform's log10 and
// pow: on a steady input the emphasis filters cancel the signal down to its last bits, so a
// gain one unit in the last place away from the platform's would change the level of that
// residue by whole decibels and, at the next loud onset, the gain reduction noticeably.
alwaysInline void runFeedbackDetectors (std::array<ChannelDetector, 2>& detectors, const CompressorSettings& s,
                           const DetectorCoefficients& c, Chunk& chunk, PendingDcBlocking& pendingDc) noexcept
{
    if (s.empuje != 1 && s.empuje != 2)
    {
        runFeedbackDetectorsWithoutEmphasis (detectors, s, c, chunk, pendingDc);
        return;
    }

    const int n = chunk.length;
    PendingDcBlocking dc = pendingDc;  // a local copy, kept in registers
    ChannelDetector d0 = detectors[0];
    ChannelDetector d1 = detectors[1];

    for (int i = 0; i < n; ++i)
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
        dc.step (i);
    }

    detectors = { d0, d1 };
    pendingDc = dc;
}

// The last stage of a chunk, once its DC blockers have run: the dry/wet mix, the output gain
// and the bypass crossfade over the whole chunk.
alwaysInline void mixChunk (Chunk& chunk) noexcept
{
    const int n = chunk.length;

    for (std::size_t ch = 0; ch < 2; ++ch)
        for (int i = 0; i < n; ++i)
            chunk.output[ch][i] = mixAndCrossfade (chunk.input[ch][i], chunk.wet[ch][i], chunk.mix[i],
                                                   chunk.outputGain[i], chunk.bypass[i]);
}

// The next n values of a smoother; a smoother that has arrived gives its target throughout.
alwaysInline void nextValues (juce::SmoothedValue<float>& smoother, float* values, int n) noexcept
{
    if (! smoother.isSmoothing())
    {
        std::fill (values, values + n, smoother.getTargetValue());
        return;
    }

    for (int i = 0; i < n; ++i)
        values[i] = smoother.getNextValue();
}
// Everything a block's chunks work on.
struct BlockContext
{
    const CompressorSettings& settings;
    const DetectorCoefficients& coefficients;
    std::array<ChannelDetector, 2>& detectors;
    std::array<DcBlocker, 2>& dcBlockers;
    std::array<juce::SmoothedValue<float>*, 4> smoothers;  // make-up, output gain, mix, bypass
    BlockMeters& meters;
    HistoryRecorder& history;
    float* left;
    float* right;  // nullptr for a mono buffer: only channel 0 is written
    int numSamples;
};

// A finished chunk's output: mixed, written to the block and metered.
alwaysInline void writeChunk (BlockContext& b, Chunk& chunk) noexcept
{
    const int n = chunk.length;
    mixChunk (chunk);
    std::copy (chunk.output[0], chunk.output[0] + n, b.left + chunk.start);

    if (b.right != nullptr)
        std::copy (chunk.output[1], chunk.output[1] + n, b.right + chunk.start);

    const StereoRun run { chunk.input[0], chunk.input[1], chunk.output[0], chunk.output[1],
                          chunk.envelope[0], chunk.envelope[1] };
    b.meters.addRun (run, n);
    b.history.addRun (run, n);
}

// The block runs in chunks; within a chunk each stage runs over all its samples before the
// next stage starts, and the result is the same as running the stages sample by sample. The
// one exception in order: a chunk's DC blockers run during the next chunk's detectors, and
// the chunk is written after that (the last one after the loop).
alwaysInline void processChunks (BlockContext& b) noexcept
{
    const auto& settings = b.settings;
    Chunk chunks[2];
    Chunk* previous = nullptr;

    for (int start = 0, index = 0; start < b.numSamples; start += chunkLength, ++index)
    {
        Chunk& chunk = chunks[index % 2];
        chunk.start = start;
        chunk.length = std::min (chunkLength, b.numSamples - start);
        const int n = chunk.length;
        const float* const left = b.left + start;
        const float* const right = b.right != nullptr ? b.right + start : nullptr;

        for (int i = 0; i < n; ++i)
        {
            chunk.input[0][i] = finiteOrSilence (left[i]);
            chunk.input[1][i] = right != nullptr ? finiteOrSilence (right[i]) : chunk.input[0][i];
        }

        // The envelopes and the gains they give; meanwhile the previous chunk's DC blockers.
        PendingDcBlocking dc (previous, settings.analog, b.dcBlockers);

        if (settings.tipo == 1)
            runFeedbackDetectors (b.detectors, settings, b.coefficients, chunk, dc);
        else
            runFeedForwardDetectors (b.detectors, settings, b.coefficients, chunk, dc);

        dc.finish (n, b.dcBlockers);

        if (previous != nullptr)
            writeChunk (b, *previous);

        // The smoothed gains, then the wet signal of each channel.
        nextValues (*b.smoothers[0], chunk.makeup, n);
        nextValues (*b.smoothers[1], chunk.outputGain, n);
        nextValues (*b.smoothers[2], chunk.mix, n);
        nextValues (*b.smoothers[3], chunk.bypass, n);

        for (std::size_t ch = 0; ch < 2; ++ch)
            wetRun (chunk.input[ch], chunk.gain[ch], chunk.makeup, settings.analog, chunk.wet[ch], n);

        previous = &chunk;
    }

    if (previous != nullptr)
    {
        PendingDcBlocking dc (previous, settings.analog, b.dcBlockers);
        dc.finish (0, b.dcBlockers);
        writeChunk (b, *previous);
    }
}

// The same code twice: for the SSE2 that every x86-64 CPU has, and for AVX2, whose vectors
// hold twice the samples. Both do the same single-precision operations on every sample, in
// the same order and without fused multiply-adds, so they give the same bits.
void processChunksBaseline (BlockContext& b) noexcept
{
    processChunks (b);
}

#if ZIRNO_WIDE_VECTORS
__attribute__ ((target ("avx2"))) void processChunksWide (BlockContext& b) noexcept
{
    processChunks (b);
}
#endif
} // namespace

bool wideVectorsAvailable() noexcept
{
   #if ZIRNO_WIDE_VECTORS
    // Also safe when a processor is built before the CPU model is known (static constructors).
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") != 0;
   #else
    return false;
   #endif
}

void ZirnoProcessor::findRawParameterValues()
{
    static_assert (std::size (blockParameterIds) == std::tuple_size_v<decltype (rawParameterValues)>);

    for (std::size_t i = 0; i < rawParameterValues.size(); ++i)
        rawParameterValues[i] = apvts.getRawParameterValue (blockParameterIds[i]);
}

CompressorSettings ZirnoProcessor::readSettings() const
{
    return settingsFrom (readParameterValues (rawParameterValues));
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
    const auto p = readParameterValues (rawParameterValues);
    smoothedOutputGain.setCurrentAndTargetValue (dbToGain (p.out + p.trim));
    smoothedMix.setCurrentAndTargetValue (p.mix * 0.01f);
    smoothedBypassGain.setCurrentAndTargetValue (bypassGain (rawParameterValues));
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

    const auto parameters = readParameterValues (rawParameterValues);
    const auto settings = settingsFrom (parameters);
    const auto coefficients = DetectorCoefficients::make (sampleRate, settings);

    const float makeupDb = settings.autogain ? automaticMakeupDb (parameters.thresh, settings.ratio) : 0.0f;
    autoMakeupDb.store (makeupDb);

    smoothedMakeupGain.setTargetValue (dbToGain (makeupDb));
    smoothedOutputGain.setTargetValue (dbToGain (settings.trimDb + settings.outDb));
    smoothedMix.setTargetValue (settings.mix);
    smoothedBypassGain.setTargetValue (bypassGain (rawParameterValues));

    // A mono buffer runs the second detector on channel 0 too, but only channel 0 is written.
    const bool stereo = numChannels == 2;
    float* const left = buffer.getWritePointer (0);
    float* const right = stereo ? buffer.getWritePointer (1) : nullptr;

    BlockMeters blockMeters;
    HistoryRecorder history { historySampleCounter, historyPeriodSamples, historyGainReductionMax,
                              historyInputPeakMax, gainReductionHistory, inputPeakHistory, historyWriteCounter };
    BlockContext block { settings, coefficients, detectors, analogDcBlockers,
                         { &smoothedMakeupGain, &smoothedOutputGain, &smoothedMix, &smoothedBypassGain },
                         blockMeters, history, left, right, numSamples };

   #if ZIRNO_WIDE_VECTORS
    if (wideVectors)
        processChunksWide (block);
    else
   #endif
        processChunksBaseline (block);

    publishBlockMeters (blockMeters, numSamples, sampleRate,
                        { gainReductionDb, inputRms, outputRms, outputPeakLeft, outputPeakRight, meanSquareIn, meanSquareOut });

    for (auto& detector : detectors)
        detector.recoverFromNonFiniteState();

    for (auto& dcBlocker : analogDcBlockers)
        dcBlocker.recoverFromNonFiniteState();
}
