/*
 * Works out the detector's coefficients and filter setup for the inline steps in the header, and
 * keeps each channel's states usable. DetectorCoefficients::make turns the sample rate and one
 * block's settings into smoothing and gain-computer constants; prepare sets the emphasis filters
 * for the rate and puts every state at rest. The two-argument overloads rebuild the coefficients
 * on every call. putStatesAtRest is the one reset shared by prepare and recoverFromNonFiniteState,
 * so both leave the same starting state.
 */
#include "processor/ChannelDetector.h"

#include <algorithm>
#include <initializer_list>
#include <cmath>

namespace
{
// A one-pole time constant of T seconds at fs.
float timeConstantCoefficient (float fs, float seconds) noexcept
{
    // For example, at 48 kHz and 12 ms, fs x T is 576, which gives a coefficient of about 0.00173.
    return 1.0f - std::exp (-1.0f / (fs * seconds));
}

// Filters silent, level at the -120 dB floor, no reduction.
void putStatesAtRest (ChannelDetector& d) noexcept
{
    d.lowpassStateA = d.lowpassStateB = d.lowpassStateC = 0.0f;
    d.shelfZ1 = d.shelfZ2 = 0.0f;
    // -120 dB is the floor of fastmath::gainToDecibels, so the follower starts at the level
    // silence reads as.
    d.levelDb = -120.0f;
    d.envelopeDb = 0.0f;
    d.slowEnvelopeDb = 0.0f;
    d.feedbackSample = 0.0f;
    d.feedbackInput = 0.0f;
    d.punchFastEnvelope = 0.0f;
    d.punchSlowEnvelope = 0.0f;
}

bool allFinite (std::initializer_list<float> values) noexcept
{
    return std::all_of (values.begin(), values.end(), [] (float v) { return std::isfinite (v); });
}
} // namespace

DetectorCoefficients DetectorCoefficients::make (double sampleRate, const CompressorSettings& settings) noexcept
{
    const auto fs = static_cast<float> (sampleRate);
    // "Punch" (tipo 2) never attacks faster than 2 ms, so a 0.5 ms setting becomes 2 ms.
    const float attackMs = settings.tipo == 2 ? std::max (settings.attackMs, 2.0f) : settings.attackMs;

    DetectorCoefficients c;
    c.levelAttack = timeConstantCoefficient (fs, 0.0002f);
    c.levelRelease = timeConstantCoefficient (fs, 0.012f);
    c.punchFast = timeConstantCoefficient (fs, 0.002f);
    c.punchSlow = timeConstantCoefficient (fs, 0.04f);
    // A ratio of 4 gives a slope of 0.75, so 8 dB above the threshold is reduced by 6 dB.
    c.slope = 1.0f - 1.0f / settings.ratio;
    c.halfKnee = settings.kneeDb / 2.0f;
    // A knee of 0.01 dB or less leaves 0 here, and staticGainReduction then takes its hard-knee
    // path.
    c.inverseTwiceKnee = settings.kneeDb > 0.01f ? 1.0f / (2.0f * settings.kneeDb) : 0.0f;
    c.envelopeAttack = 1.0f - std::exp (-1.0f / (attackMs * 0.001f * fs));
    c.autoReleaseFast = timeConstantCoefficient (fs, 0.06f);
    c.autoReleaseSlow = timeConstantCoefficient (fs, 0.9f);
    c.manualRelease = timeConstantCoefficient (fs, settings.releaseSeconds);
    return c;
}

void ChannelDetector::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    const auto fs = static_cast<float> (sampleRate);

    // High-pass corners of the emphasis: 2 pi x 90, 160 and 220 Hz.
    lowpassCoefA = 1.0f - std::exp (-565.4867f / fs);
    lowpassCoefB = 1.0f - std::exp (-1005.3097f / fs);
    lowpassCoefC = 1.0f - std::exp (-1382.3008f / fs);

    // +6 dB high shelf at 2800 Hz (2 pi x 2800), shelf slope 1, after the audio-EQ cookbook.
    const float A = std::pow (10.0f, 0.15f);
    const float w0 = 17592.92f / fs;
    const float cs = std::cos (w0);
    const float sn = std::sin (w0);
    const float alpha = sn * 0.5f * std::sqrt (2.0f);
    const float k = 2.0f * std::sqrt (A) * alpha;
    const float a0 = (A + 1.0f) - (A - 1.0f) * cs + k;
    shelfB0 = ((A + 1.0f) + (A - 1.0f) * cs + k) * A / a0;
    shelfB1 = ((A + 1.0f) * cs + (A - 1.0f)) * (-2.0f * A) / a0;
    shelfB2 = ((A + 1.0f) + (A - 1.0f) * cs - k) * A / a0;
    shelfA1 = ((A - 1.0f) - (A + 1.0f) * cs) * 2.0f / a0;
    shelfA2 = ((A + 1.0f) - (A - 1.0f) * cs - k) / a0;

    // Starting from rest keeps filter memory from one rate out of the filters for the next.
    putStatesAtRest (*this);
}

float ChannelDetector::computeGainReduction (float x, const CompressorSettings& settings) noexcept
{
    // This builds the coefficients again, with their exponentials, on every sample; a loop over a
    // block should build them once and call the three-argument overload.
    return computeGainReduction (x, settings, DetectorCoefficients::make (sampleRate, settings));
}

float ChannelDetector::updateEnvelope (float targetDb, const CompressorSettings& settings) noexcept
{
    return updateEnvelope (targetDb, settings, DetectorCoefficients::make (sampleRate, settings));
}

void ChannelDetector::recoverFromNonFiniteState() noexcept
{
    // A single non-finite state resets every state, so the filters and envelopes restart together.
    if (! allFinite ({ lowpassStateA, lowpassStateB, lowpassStateC, shelfZ1, shelfZ2, levelDb, envelopeDb,
                     slowEnvelopeDb, feedbackSample, feedbackInput, punchFastEnvelope, punchSlowEnvelope }))
        putStatesAtRest (*this);
}
