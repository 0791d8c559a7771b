#pragma once

#include "processor/DcBlocker.h"
#include "processor/FastMath.h"

#include <array>

// The smoothed gains of one sample, all linear.
struct OutputGains
{
    float makeup = 1.0f;
    float output = 1.0f;  // "out" and "trim" together
    float mix = 1.0f;     // wet share 0..1
    float bypass = 1.0f;  // 1 processed, 0 untouched input
};

// The analog stage's saturation: a gentle even-order bend, then a tanh that is unity-slope at 0.
inline float saturate (float w) noexcept
{
    return fastmath::tanh ((w * 0.035f * w + w) * 1.15f) / 1.15f;
}

// The dry/wet mix of the input x and the processed w, the output gain (which scales the dry
// part too) and the crossfade to the untouched input.
inline float mixAndCrossfade (float x, float w, float mix, float output, float bypass) noexcept
{
    return (((w - x) * mix + x) * output - x) * bypass + x;
}

// Everything after the detector for one channel's sample x, given the detector's gain: make-up,
// the analog saturation with its DC blocker, then the mix, output gain and bypass crossfade.
// The DC blocker only runs, and only keeps its state, while the analog stage is on.
inline float processOutputSample (float x, float gain, const OutputGains& g, bool analog, DcBlocker& dcBlocker) noexcept
{
    float w = x * gain * g.makeup;

    if (analog)
        w = dcBlocker.process (saturate (w));

    return mixAndCrossfade (x, w, g.mix, g.output, g.bypass);
}

// The smoothed gains of a run of samples, one array each.
struct OutputGainRuns
{
    const float* makeup;
    const float* output;
    const float* mix;
    const float* bypass;
};

// processOutputSample over n samples of both channels, stage by stage: only the DC blockers
// carry state from sample to sample (the two channels' blockers step side by side, so that
// neither waits for the other); the other stages run over whole arrays.
inline void processOutputRuns (const float* const x[2], const float* const gain[2], OutputGainRuns g, bool analog,
                               std::array<DcBlocker, 2>& dcBlockers, float* const y[2], int n) noexcept
{
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < n; ++i)
            y[ch][i] = x[ch][i] * gain[ch][i] * g.makeup[i];  // the wet signal, in place of the output

    if (analog)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                y[ch][i] = saturate (y[ch][i]);

        DcBlocker left = dcBlockers[0];
        DcBlocker right = dcBlockers[1];

        for (int i = 0; i < n; ++i)
        {
            y[0][i] = left.process (y[0][i]);
            y[1][i] = right.process (y[1][i]);
        }

        dcBlockers = { left, right };
    }

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < n; ++i)
            y[ch][i] = mixAndCrossfade (x[ch][i], y[ch][i], g.mix[i], g.output[i], g.bypass[i]);
}

// Automatic make-up from the "thresh" knob's own value (not the detector threshold 18 dB below
// it) and the ratio: the lower the threshold and the harder the ratio, the more make-up;
// never negative, at most 18 dB.
float automaticMakeupDb (float threshParameterDb, float ratio) noexcept;
