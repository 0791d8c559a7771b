#pragma once

#include "processor/CompressorSettings.h"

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
    float envelopeAttack = 0.0f;   // from the attack time (at least 2 ms for "Punch")
    float autoReleaseFast = 0.0f;  // 60 ms
    float autoReleaseSlow = 0.0f;  // 900 ms
    float manualRelease = 0.0f;    // from the release time

    static DetectorCoefficients make (double sampleRate, const CompressorSettings& settings) noexcept;
};

// One channel's detector and gain envelope: picks the detector input by character, shapes it
// with the emphasis filters, follows its level in dB, computes the static gain reduction and
// smooths it with the attack/release envelope. Plain data; the processor owns two.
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
    float punchFastEnvelope = 0.0f;
    float punchSlowEnvelope = 0.0f;

    // Filter coefficients from the rate; every state back to rest.
    void prepare (double newSampleRate) noexcept;

    // One input sample in, the unlinked static gain reduction in dB (0 or more) out.
    float computeGainReduction (float x, const CompressorSettings& settings) noexcept;
    float computeGainReduction (float x, const CompressorSettings& settings,
                                const DetectorCoefficients& coefficients) noexcept;

    // One envelope step towards the linked reduction; returns envelopeDb.
    float updateEnvelope (float targetDb, const CompressorSettings& settings) noexcept;
    float updateEnvelope (float targetDb, const CompressorSettings& settings,
                          const DetectorCoefficients& coefficients) noexcept;

    // A state that has become infinite or NaN (only absurdly large input samples can do that)
    // would stick for good: the filters and envelopes would never produce a number again.
    // Puts every state back to rest in that case and leaves finite states alone.
    void recoverFromNonFiniteState() noexcept;
};

// The stereo link acts on the static reductions: at 1 both channels take the larger one, at 0
// they are independent.
struct LinkedReductions
{
    float left;
    float right;
};

LinkedReductions linkReductions (float reduction0, float reduction1, float link) noexcept;

// The linear gain for a reduction in dB; 100 dB of reduction or more mutes.
float gainForReduction (float envelopeDb) noexcept;
