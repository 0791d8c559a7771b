#pragma once

// The compressor's settings for one block, derived from the parameters at the block's start.
struct CompressorSettings
{
    float thresholdDb = -10.0f;    // detector threshold, dBFS
    float ratio = 4.0f;            // ratio : 1
    float kneeDb = 6.0f;           // knee width, dB
    float attackMs = 3.0f;
    float releaseSeconds = 0.3f;
    bool autoRelease = false;      // two-stage automatic release instead of releaseSeconds
    int empuje = 1;                // detector emphasis: 0 Normal, 1 Medio, 2 Fuerte
    int tipo = 1;                  // character: 0 Moderno, 1 Vintage, 2 Punch
    float link = 1.0f;             // stereo link 0..1
    float mix = 1.0f;              // wet share 0..1
    float outDb = 0.0f;
    float trimDb = 0.0f;
    bool analog = true;            // saturation stage on
    bool autogain = true;          // automatic make-up gain on
};
