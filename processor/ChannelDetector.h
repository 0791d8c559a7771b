#pragma once

#include "processor/CompressorSettings.h"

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

    void prepare (double newSampleRate) noexcept;
    float computeGainReduction (float x, const CompressorSettings& settings) noexcept;
    float updateEnvelope (float targetDb, const CompressorSettings& settings) noexcept;
};
