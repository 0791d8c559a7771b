/*
 * Runs the compressor one sample at a time from the parameter state: each block reads a fresh
 * Settings snapshot, each channel's Detector turns its sample into a dB gain reduction
 * (gainReduction), smooths it into an envelope (updateEnvelope), and outputSample applies that
 * gain with makeup, saturation, mix, output gain and bypass. prepare must run before process,
 * since it sets the filter and DC coefficients, resets every state and snaps the smoothers to the
 * current settings. Only process writes the meters and the history ring.
 */
#include "tests/reference/ReferenceCompressor.h"

#include "processor/KnobMapping.h"
#include "processor/ParameterIds.h"

#include <algorithm>
#include <cmath>

namespace
{
// One-pole smoothing coefficient for a time constant in seconds; at 48 kHz and 0.012 s it is 1 -
// exp(-1/576), about 0.00174.
float timeConstant (float fs, float seconds)
{
    return 1.0f - std::exp (-1.0f / (fs * seconds));
}

// Keeps a meter from carrying NaN or infinity into the next block.
float finiteOrZero (float v)
{
    return std::isfinite (v) ? v : 0.0f;
}
} // namespace

// The parameter state is held by reference, so it must outlive this object.
ReferenceCompressor::ReferenceCompressor (const juce::AudioProcessorValueTreeState& parameters) : apvts (parameters)
{
}

ReferenceCompressor::Settings ReferenceCompressor::readSettings() const
{
    namespace id = ParameterIds;
    const auto plain = [this] (const char* parameterId) { return apvts.getRawParameterValue (parameterId)->load(); };

    Settings s {};
    s.thresh = plain (id::thresh);
    // The detector's threshold sits 18 dB below the knob value: thresh 0 compares levels against
    // -18 dB.
    s.thresholdDb = s.thresh - 18.0f;
    s.attackMs = logTableLookup (plain (id::attack), attackTable);
    const float ratio = plain (id::ratio);
    // From 0.995 on the knob the ratio is 1000, so the slope 1 - 1/1000 is near 1 and the
    // reduction follows almost the whole overshoot.
    s.ratio = ratio >= 0.995f ? 1000.0f : logTableLookup (ratio, ratioTable);
    const float release = plain (id::release);
    s.autoRelease = release >= 0.93f;
    // From 0.93 up the release knob switches to auto release; below it the position is rescaled so
    // that 0.93 reaches the table's end, e.g. 0.465 looks up 0.5.
    s.releaseSeconds = logTableLookup (std::min (release, 0.93f) / 0.93f, releaseTable);
    const int curva = static_cast<int> (plain (id::curva));
    // curva 0 gives a hard knee, 1 a 6 dB knee, and any other value 12 dB.
    s.kneeDb = curva == 0 ? 0.0f : (curva == 1 ? 6.0f : 12.0f);
    s.empuje = static_cast<int> (plain (id::empuje));
    s.tipo = static_cast<int> (plain (id::tipo));
    s.link = plain (id::link) * 0.01f;
    s.mix = plain (id::mix) * 0.01f;
    s.outDb = plain (id::out);
    s.trimDb = plain (id::trim);
    s.analog = plain (id::analog) > 0.5f;
    s.autogain = plain (id::autogain) > 0.5f;
    s.bypass = plain (id::bypass) > 0.5f;
    return s;
}

void ReferenceCompressor::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    fs = static_cast<float> (sampleRate);

    // Both detectors are reset and given the same coefficients, so the two channels differ only by
    // their input.
    for (auto& d : detectors)
    {
        d = {};
        d.lowpassCoefA = 1.0f - std::exp (-565.4867f / fs);
        d.lowpassCoefB = 1.0f - std::exp (-1005.3097f / fs);
        d.lowpassCoefC = 1.0f - std::exp (-1382.3008f / fs);
        // Shelf biquad coefficients, normalised by a0 and run in transposed direct form II in
        // gainReduction.
        const float A = std::pow (10.0f, 0.15f);
        const float w0 = 17592.92f / fs;
        const float cs = std::cos (w0);
        const float sn = std::sin (w0);
        const float alpha = sn * 0.5f * std::sqrt (2.0f);
        const float k = 2.0f * std::sqrt (A) * alpha;
        const float a0 = (A + 1.0f) - (A - 1.0f) * cs + k;
        d.shelfB0 = ((A + 1.0f) + (A - 1.0f) * cs + k) * A / a0;
        d.shelfB1 = ((A + 1.0f) * cs + (A - 1.0f)) * (-2.0f * A) / a0;
        d.shelfB2 = ((A + 1.0f) + (A - 1.0f) * cs - k) * A / a0;
        d.shelfA1 = ((A - 1.0f) - (A + 1.0f) * cs) * 2.0f / a0;
        d.shelfA2 = ((A + 1.0f) - (A - 1.0f) * cs - k) / a0;
        // The level starts at the -120 dB floor that gainToDecibels also uses, so the first
        // samples rise from silence.
        d.levelDb = -120.0f;
    }

    dcCoefficient = 1.0f - std::exp (-50.265484f / fs);
    dcStates = {};

    // Each smoother ramps over 30 ms; setting current and target below starts the first block
    // without a ramp, while makeup starts at unity and ramps to its target in process.
    for (auto* smoother : { &smoothedOutputGain, &smoothedMix, &smoothedBypassGain, &smoothedMakeupGain })
        smoother->reset (sampleRate, 0.03);

    const auto s = readSettings();
    smoothedOutputGain.setCurrentAndTargetValue (juce::Decibels::decibelsToGain (s.outDb + s.trimDb));
    smoothedMix.setCurrentAndTargetValue (s.mix);
    smoothedBypassGain.setCurrentAndTargetValue (s.bypass ? 0.0f : 1.0f);
    smoothedMakeupGain.setCurrentAndTargetValue (1.0f);
    // One history slot per 10 ms, at least one sample: 441 samples at 44.1 kHz.
    historyPeriodSamples = std::max (1, static_cast<int> (0.01 * sampleRate));
}

float ReferenceCompressor::gainReduction (Detector& d, float x, const Settings& s) const
{
    // tipo 1 detects from the previous sample's gain-reduced input, stored by process, so it works
    // as feedback; other values detect from the input itself.
    float v = s.tipo == 1 ? d.feedbackSample : x;

    const auto lowpass = [] (float input, float& state, float c) { return state = state + (input - state) * c; };

    // empuje 1 and 2 subtract the lowpassed part of the signal in two stages, a one-pole high-pass
    // each; 2 then adds the shelf. Other values detect the plain signal.
    if (s.empuje == 1)
    {
        v = v - lowpass (v, d.lowpassStateA, d.lowpassCoefA);
        v = v - lowpass (v, d.lowpassStateB, d.lowpassCoefB);
    }
    else if (s.empuje == 2)
    {
        v = v - lowpass (v, d.lowpassStateA, d.lowpassCoefA);
        v = v - lowpass (v, d.lowpassStateC, d.lowpassCoefC);
        const float y = d.shelfB0 * v + d.shelfZ1;
        d.shelfZ1 = d.shelfB1 * v - d.shelfA1 * y + d.shelfZ2;
        d.shelfZ2 = d.shelfB2 * v - d.shelfA2 * y;
        v = y;
    }

    const float lev = juce::Decibels::gainToDecibels (std::abs (v), -120.0f);
    // The dB level rises with a 0.2 ms constant and falls with a 12 ms one.
    const float c = lev > d.levelDb ? timeConstant (fs, 0.0002f) : timeConstant (fs, 0.012f);
    d.levelDb = d.levelDb + (lev - d.levelDb) * c;

    const float W = s.kneeDb;
    const float over = d.levelDb - s.thresholdDb;
    const float slope = 1.0f - 1.0f / s.ratio;
    float gr = 0.0f;

    // Within half the knee on either side of the threshold the reduction is quadratic, e.g. W 6,
    // over 0, ratio 4: 3 * 0.75 * 3 / 12 = 0.5625 dB; above the knee it is linear, so over 10 at
    // ratio 4 gives 7.5 dB, and below it is zero.
    if (W > 0.01f && W / 2.0f >= std::abs (over))
        gr = (W / 2.0f + over) * slope * (W / 2.0f + over) / (2.0f * W);
    else if (over > 0.0f)
        gr = slope * over;

    // tipo 2 compares a 2 ms and a 40 ms envelope of the input; when the fast one leads by two
    // thirds or more, t reaches 1 and the reduction drops by 55%, letting transients through.
    if (s.tipo == 2)
    {
        const float m = std::abs (x);
        d.punchFastEnvelope = d.punchFastEnvelope + (m - d.punchFastEnvelope) * timeConstant (fs, 0.002f);
        d.punchSlowEnvelope = d.punchSlowEnvelope + (m - d.punchSlowEnvelope) * timeConstant (fs, 0.04f);
        const float t = juce::jlimit (0.0f, 1.0f, (d.punchFastEnvelope / (d.punchSlowEnvelope + 0.000001f) - 1.0f) * 1.5f);
        gr = (1.0f - t * 0.55f) * gr;
    }

    return gr;
}

float ReferenceCompressor::updateEnvelope (Detector& d, float g, const Settings& s) const
{
    // In tipo 2 the attack is never shorter than 2 ms.
    const float attack = s.tipo == 2 ? std::max (s.attackMs, 2.0f) : s.attackMs;
    const float a = 1.0f - std::exp (-1.0f / (attack * 0.001f * fs));
    float& E = d.envelopeDb;
    float& S = d.slowEnvelopeDb;

    // While the reduction grows, E follows at the attack rate and the slow envelope S at a tenth
    // of it.
    if (g > E)
    {
        E = E + (g - E) * a;
        S = S + (g - S) * (a * 0.1f);
    }
    else if (s.autoRelease)
    {
        // In auto release S rises slowly and falls over 0.9 s; E releases over 60 ms toward the
        // larger of g and 70% of S, clamped to E so it never rises here, which slows release after
        // long compression.
        S = S + (g - S) * (g > S ? a * 0.1f : timeConstant (fs, 0.9f));
        E = E + (std::min (std::max (S * 0.7f, g), E) - E) * timeConstant (fs, 0.06f);
    }
    else
    {
        // Manual release; S follows E so that a switch to auto release starts from the current
        // envelope.
        E = E + (g - E) * timeConstant (fs, s.releaseSeconds);
        S = E;
    }

    return E;
}

float ReferenceCompressor::outputSample (float x, float gain, float mk, float og, float mx, float bg, bool analog,
                                         float& dcState) const
{
    // mk, the makeup gain, is applied together with the compressor gain before saturation.
    float w = x * gain * mk;

    if (analog)
    {
        // The squared term makes the curve asymmetric, which leaves a DC offset; the one-pole
        // lowpass below tracks that offset and it is subtracted.
        w = std::tanh ((w * 0.035f * w + w) * 1.15f) / 1.15f;
        dcState = dcState + (w - dcState) * dcCoefficient;
        w = w - dcState;
    }

    // mx crossfades dry x to wet w, og scales the result, then bg crossfades back to dry: bg 0
    // returns x exactly whatever the other gains, and bg 1 with mx 1 and og 1 returns w.
    return (((w - x) * mx + x) * og - x) * bg + x;
}

void ReferenceCompressor::restIfNotFinite (Detector& d)
{
    // A single non-finite value resets every state of the detector to the rest values prepare
    // gives it, keeping the coefficients.
    for (const float v : { d.lowpassStateA, d.lowpassStateB, d.lowpassStateC, d.shelfZ1, d.shelfZ2, d.levelDb, d.envelopeDb,
                           d.slowEnvelopeDb, d.feedbackSample, d.punchFastEnvelope, d.punchSlowEnvelope })
    {
        if (! std::isfinite (v))
        {
            d.lowpassStateA = d.lowpassStateB = d.lowpassStateC = d.shelfZ1 = d.shelfZ2 = 0.0f;
            d.levelDb = -120.0f;
            d.envelopeDb = d.slowEnvelopeDb = d.feedbackSample = d.punchFastEnvelope = d.punchSlowEnvelope = 0.0f;
            return;
        }
    }
}

void ReferenceCompressor::process (juce::AudioBuffer<float>& buffer)
{
    juce::ScopedNoDenormals noDenormals;
    // Only the first two channels are processed; any others pass through unchanged.
    const int n = std::min (buffer.getNumChannels(), 2);
    const int N = buffer.getNumSamples();

    // A buffer with no channels or no samples leaves meters, smoothers and history as they were.
    if (n < 1 || N == 0)
        return;

    const auto s = readSettings();
    float makeupDb = 0.0f;

    if (s.autogain)
    {
        // Autogain makeup, e.g. ratio 4 and thresh -20: 0.75 * 24 * 0.5 = 9 dB, then clamped to
        // 0..18 dB.
        const float m = (1.0f - 1.0f / s.ratio) * std::max (4.0f - s.thresh, 0.0f) * 0.5f;
        makeupDb = m < 0.0f ? 0.0f : std::min (m, 18.0f);
    }

    meters.autoMakeupDb = makeupDb;
    smoothedMakeupGain.setTargetValue (juce::Decibels::decibelsToGain (makeupDb));
    smoothedOutputGain.setTargetValue (juce::Decibels::decibelsToGain (s.trimDb + s.outDb));
    smoothedMix.setTargetValue (s.mix);
    smoothedBypassGain.setTargetValue (s.bypass ? 0.0f : 1.0f);

    float* const ch0 = buffer.getWritePointer (0);
    float* const ch1 = n == 2 ? buffer.getWritePointer (1) : nullptr;
    double sumIn = 0.0, sumOut = 0.0;
    float peakLeft = 0.0f, peakRight = 0.0f, blockGainReduction = 0.0f;

    for (int i = 0; i < N; ++i)
    {
        // Non-finite input is processed as silence; a mono buffer feeds its one channel to both
        // detectors.
        const float x0 = std::isfinite (ch0[i]) ? ch0[i] : 0.0f;
        const float x1 = ch1 == nullptr ? x0 : (std::isfinite (ch1[i]) ? ch1[i] : 0.0f);
        const float gr0 = gainReduction (detectors[0], x0, s);
        const float gr1 = gainReduction (detectors[1], x1, s);
        const float mk = smoothedMakeupGain.getNextValue();
        const float og = smoothedOutputGain.getNextValue();
        const float mx = smoothedMix.getNextValue();
        const float bg = smoothedBypassGain.getNextValue();

        // link 0 keeps each channel's own reduction and 1 gives both the larger one; link 0.5 with
        // 2 and 6 dB gives 4 and 6.
        const float m = std::max (gr0, gr1);
        const float g0 = gr0 + (m - gr0) * s.link;
        const float g1 = gr1 + (m - gr1) * s.link;

        const float e0 = updateEnvelope (detectors[0], g0, s);
        const float gain0 = juce::Decibels::decibelsToGain (-e0);
        // Stored before the output is built so the tipo 1 detector reads it on the next sample.
        detectors[0].feedbackSample = x0 * gain0;
        const float y0 = outputSample (x0, gain0, mk, og, mx, bg, s.analog, dcStates[0]);

        const float e1 = updateEnvelope (detectors[1], g1, s);
        const float gain1 = juce::Decibels::decibelsToGain (-e1);
        detectors[1].feedbackSample = x1 * gain1;
        const float y1 = outputSample (x1, gain1, mk, og, mx, bg, s.analog, dcStates[1]);

        ch0[i] = y0;

        if (ch1 != nullptr)
            ch1[i] = y1;

        const auto square = [] (float v) { return static_cast<double> (v) * static_cast<double> (v); };
        // The sums always cover two channels, channel 1 mirroring channel 0 in mono, which matches
        // the 2N divisor below.
        sumIn = sumIn + square (x0) + square (x1);
        sumOut = sumOut + square (y0) + square (y1);
        peakLeft = std::max (peakLeft, std::abs (y0));
        peakRight = std::max (peakRight, std::abs (y1));
        blockGainReduction = std::max ({ blockGainReduction, e0, e1 });
        historyGainReductionMax = std::max ({ historyGainReductionMax, e0, e1 });
        historyInputPeakMax = std::max ({ historyInputPeakMax, std::abs (x0), std::abs (x1) });

        // Every historyPeriodSamples the maxima since the last slot go into the ring;
        // historyWriteCounter keeps counting past historyLength so readers can tell how many slots
        // were written, and the slot is its remainder.
        if (++historySampleCounter >= historyPeriodSamples)
        {
            historySampleCounter = 0;
            const auto slot = static_cast<std::size_t> (historyWriteCounter % historyLength);
            gainReductionHistory[slot] = historyGainReductionMax;
            inputPeakHistory[slot] = historyInputPeakMax;
            ++historyWriteCounter;
            historyGainReductionMax = 0.0f;
            historyInputPeakMax = 0.0f;
        }
    }

    meters.gainReductionDb = blockGainReduction;
    // RMS smoothing with a 0.3 s time constant scaled by block length: 480 samples at 48 kHz give
    // u = 1 - exp(-1/30), about 0.033.
    const float u = 1.0f - std::exp (-static_cast<float> (N) / (fs * 0.3f));
    meanSquareIn = finiteOrZero (meanSquareIn + (static_cast<float> (sumIn / (2.0 * N)) - meanSquareIn) * u);
    meanSquareOut = finiteOrZero (meanSquareOut + (static_cast<float> (sumOut / (2.0 * N)) - meanSquareOut) * u);
    meters.inputRms = std::sqrt (meanSquareIn);
    meters.outputRms = std::sqrt (meanSquareOut);
    // Peaks hold and fall by 15% per block unless a new peak is higher.
    meters.outputPeakLeft = finiteOrZero (std::max (meters.outputPeakLeft * 0.85f, peakLeft));
    meters.outputPeakRight = finiteOrZero (std::max (meters.outputPeakRight * 0.85f, peakRight));

    // Non-finite states are cleared after each block, so a blow-up lasts at most one block.
    for (auto& d : detectors)
        restIfNotFinite (d);

    for (auto& state : dcStates)
        if (! std::isfinite (state))
            state = 0.0f;
}
