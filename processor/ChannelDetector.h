#pragma once

#include "processor/CompressorSettings.h"
#include "processor/FastMath.h"

#include <algorithm>

// Coefficients of the detector and envelope that depend only on the sample rate and a block's
// settings. Working them out once per block gives exactly the values the per-sample formulas
// would give, without an exponential per sample.
struct DetectorCoefficients
{
    float levelAttack = 0.0f;      // level follower rising, 0.2 ms
    float levelRelease = 0.0f;     // level follower falling, 12 ms
    float punchFast = 0.0f;        // 2 ms magnitude envelope
    float punchSlow = 0.0f;        // 40 ms magnitude envelope
    float slope = 0.0f;            // 1 - 1 / ratio
    float halfKnee = 0.0f;         // W / 2, W the knee width
    float inverseTwiceKnee = 0.0f; // 1 / (2 W), or 0 without a knee
    float envelopeAttack = 0.0f;   // from the attack time (at least 2 ms for "Punch")
    float autoReleaseFast = 0.0f;  // 60 ms
    float autoReleaseSlow = 0.0f;  // 900 ms
    float manualRelease = 0.0f;    // from the release time

    static DetectorCoefficients make (double sampleRate, const CompressorSettings& settings) noexcept;
};

// One channel's detector and gain envelope: picks the detector input by character, shapes it
// with the emphasis filters, follows its level in dB, computes the static gain reduction and
// smooths it with the attack/release envelope. Plain data; the processor owns two.
//
// The steps are inline so that the processor's sample loop, which runs them over a block, can
// keep the states in registers; computeGainReduction is the same steps for one sample.
struct ChannelDetector
{
    double sampleRate = 48000.0;
    float lowpassCoefA = 0.0f;    // 90 Hz one-pole low-pass
    float lowpassStateA = 0.0f;
    float lowpassCoefB = 0.0f;    // 160 Hz
    float lowpassStateB = 0.0f;
    float lowpassCoefC = 0.0f;    // 220 Hz
    float lowpassStateC = 0.0f;
    float shelfB0 = 1.0f;         // high shelf, normalised by a0; passes the input until prepared
    float shelfB1 = 0.0f;
    float shelfB2 = 0.0f;
    float shelfA1 = 0.0f;
    float shelfA2 = 0.0f;
    float shelfZ1 = 0.0f;         // transposed direct form II states
    float shelfZ2 = 0.0f;
    float levelDb = 0.0f;
    float envelopeDb = 0.0f;      // the reduction applied, dB
    float slowEnvelopeDb = 0.0f;  // slow companion for the automatic release
    float feedbackSample = 0.0f;  // last input times its gain, heard by the "Vintage" detector
    float feedbackInput = 0.0f;   // that last input, before the gain
    float punchFastEnvelope = 0.0f;
    float punchSlowEnvelope = 0.0f;

    // Filter coefficients from the rate; every state back to rest.
    void prepare (double newSampleRate) noexcept;

    // One input sample in, the unlinked static gain reduction in dB (0 or more) out.
    float computeGainReduction (float x, const CompressorSettings& settings) noexcept;
    float computeGainReduction (float x, const CompressorSettings& settings,
                                const DetectorCoefficients& coefficients) noexcept;

    // The detector's input: the previous sample's gain-reduced signal for "Vintage" (feedback),
    // the input itself for the others (feed-forward).
    float detectorInput (float x, int tipo) const noexcept { return tipo == 1 ? feedbackSample : x; }

    // The emphasis filters of the chosen "empuje"; the others keep their states.
    float emphasise (float d, int empuje) noexcept;

    // The level follower in dB: fast up, slow down. Returns the new levelDb.
    float followLevel (float levelInDb, const DetectorCoefficients& c) noexcept;

    // The level follower and the gain computer: the static reduction for the detector level.
    float reductionForLevel (float levelInDb, const CompressorSettings& settings, const DetectorCoefficients& c) noexcept;

    // "Punch": shrinks a reduction while the input's fast envelope runs ahead of its slow one.
    // followTransients moves the two envelopes by one sample.
    void followTransients (float x, const DetectorCoefficients& c) noexcept;
    float letTransientsThrough (float x, float reduction, const DetectorCoefficients& c) noexcept;

    // One envelope step towards the linked reduction; returns envelopeDb.
    float updateEnvelope (float targetDb, const CompressorSettings& settings) noexcept;
    float updateEnvelope (float targetDb, const CompressorSettings& settings,
                          const DetectorCoefficients& coefficients) noexcept;

    // A state that has become infinite or NaN (only absurdly large input samples can do that)
    // would stick for good: the filters and envelopes would never produce a number again.
    // Puts every state back to rest in that case and leaves finite states alone.
    void recoverFromNonFiniteState() noexcept;
};

// The gain computer: threshold, ratio and a soft knee of width kneeDb centred on the threshold.
inline float staticGainReduction (float levelDb, const CompressorSettings& settings, const DetectorCoefficients& c) noexcept
{
    // Within the knee: (W / 2 + over)^2 x slope / (2 W), from 0 at its foot to slope x W / 2 at
    // its top, where it joins the straight line.
    const float over = levelDb - settings.thresholdDb;
    const float overAbove = over > 0.0f ? c.slope * over : 0.0f;

    if (settings.kneeDb > 0.01f)
    {
        const float inKnee = (c.halfKnee + over) * c.slope * (c.halfKnee + over) * c.inverseTwiceKnee;
        return c.halfKnee >= std::abs (over) ? inKnee : overAbove;
    }

    return overAbove;
}

// The stereo link acts on the static reductions: at 1 both channels take the larger one, at 0
// they are independent.
struct LinkedReductions
{
    float left;
    float right;
};

inline LinkedReductions linkReductions (float reduction0, float reduction1, float link) noexcept
{
    const float m = std::max (reduction0, reduction1);
    return { reduction0 + (m - reduction0) * link, reduction1 + (m - reduction1) * link };
}

// 20 log10 |x gain| for a sample x whose level is levelDb and the gain of reductionDb: the
// level minus the reduction, with the -120 dB floor; 100 dB of reduction or more mutes.
inline float levelAfterReduction (float levelDb, float reductionDb) noexcept
{
    const float reduced = levelDb - reductionDb;
    return reductionDb < 100.0f ? std::max (reduced, -120.0f) : -120.0f;
}

// The linear gain for a reduction in dB; 100 dB of reduction or more mutes.
inline float gainForReduction (float envelopeDb) noexcept
{
    return fastmath::decibelsToGain (-envelopeDb);
}

namespace detail
{
// One-pole low-pass step; its result is the new state.
inline float lowpass (float input, float& state, float coefficient) noexcept
{
    state = state + (input - state) * coefficient;
    return state;
}
} // namespace detail

inline float ChannelDetector::emphasise (float d, int empuje) noexcept
{
    if (empuje == 1)
    {
        // High-pass steps at 90 Hz and 160 Hz in series.
        d = d - detail::lowpass (d, lowpassStateA, lowpassCoefA);
        d = d - detail::lowpass (d, lowpassStateB, lowpassCoefB);
    }
    else if (empuje == 2)
    {
        // High-pass steps at 90 Hz and 220 Hz, then the +6 dB shelf above 2800 Hz.
        d = d - detail::lowpass (d, lowpassStateA, lowpassCoefA);
        d = d - detail::lowpass (d, lowpassStateC, lowpassCoefC);

        const float y = shelfB0 * d + shelfZ1;
        shelfZ1 = shelfB1 * d - shelfA1 * y + shelfZ2;
        shelfZ2 = shelfB2 * d - shelfA2 * y;
        d = y;
    }

    return d;
}

inline float ChannelDetector::followLevel (float levelInDb, const DetectorCoefficients& c) noexcept
{
    const float lev = levelInDb;
    levelDb = levelDb + (lev - levelDb) * (lev > levelDb ? c.levelAttack : c.levelRelease);
    return levelDb;
}

// The share of the reduction that "Punch" keeps, from the input's fast and slow magnitude
// envelopes: 1 while the fast one does not run ahead, down to 0.45 when it is far ahead.
inline float transientShare (float fastEnvelope, float slowEnvelope) noexcept
{
    const float ahead = (fastEnvelope / (slowEnvelope + 0.000001f) - 1.0f) * 1.5f;
    const float t = std::min (std::max (ahead, 0.0f), 1.0f);
    return 1.0f - t * 0.55f;
}

inline void ChannelDetector::followTransients (float x, const DetectorCoefficients& c) noexcept
{
    const float magnitude = std::abs (x);
    punchFastEnvelope = punchFastEnvelope + (magnitude - punchFastEnvelope) * c.punchFast;
    punchSlowEnvelope = punchSlowEnvelope + (magnitude - punchSlowEnvelope) * c.punchSlow;
}

inline float ChannelDetector::letTransientsThrough (float x, float reduction, const DetectorCoefficients& c) noexcept
{
    followTransients (x, c);
    return transientShare (punchFastEnvelope, punchSlowEnvelope) * reduction;
}

inline float ChannelDetector::reductionForLevel (float levelInDb, const CompressorSettings& settings,
                                                 const DetectorCoefficients& c) noexcept
{
    return staticGainReduction (followLevel (levelInDb, c), settings, c);
}

inline float ChannelDetector::computeGainReduction (float x, const CompressorSettings& settings,
                                                    const DetectorCoefficients& c) noexcept
{
    const float d = emphasise (detectorInput (x, settings.tipo), settings.empuje);
    const float gr = reductionForLevel (fastmath::gainToDecibels (std::abs (d)), settings, c);
    return settings.tipo == 2 ? letTransientsThrough (x, gr, c) : gr;
}

inline float ChannelDetector::updateEnvelope (float targetDb, const CompressorSettings& settings,
                                              const DetectorCoefficients& c) noexcept
{
    const float g = targetDb;
    float& E = envelopeDb;
    float& S = slowEnvelopeDb;

    if (g > E)
    {
        E = E + (g - E) * c.envelopeAttack;
        S = S + (g - S) * (c.envelopeAttack * 0.1f);
    }
    else if (settings.autoRelease)
    {
        // Two stages: E falls fast towards 70 % of S (never below g, never upwards) while S
        // itself decays slowly, so a brief peak recovers quickly and a long one leaves a tail.
        S = S + (g - S) * (g > S ? c.envelopeAttack * 0.1f : c.autoReleaseSlow);
        E = E + (std::min (std::max (S * 0.7f, g), E) - E) * c.autoReleaseFast;
    }
    else
    {
        E = E + (g - E) * c.manualRelease;
        S = E;
    }

    return E;
}
