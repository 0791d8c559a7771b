#pragma once

#include "processor/DcBlocker.h"
#include "processor/FastMath.h"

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

// The wet signal of n samples of one channel, before the DC blocker: x x gain x make-up, then
// the saturation when the analog stage is on. Each sample on its own, so the loops run over
// whole arrays.
inline void wetRun (const float* x, const float* gain, const float* makeup, bool analog, float* w, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        w[i] = x[i] * gain[i] * makeup[i];

    if (analog)
        for (int i = 0; i < n; ++i)
            w[i] = saturate (w[i]);
}

// Automatic make-up from the "thresh" knob's own value (not the detector threshold 18 dB below
// it) and the ratio: the lower the threshold and the harder the ratio, the more make-up;
// never negative, at most 18 dB.
float automaticMakeupDb (float threshParameterDb, float ratio) noexcept;
