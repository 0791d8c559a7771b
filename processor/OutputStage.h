#pragma once

#include "processor/DcBlocker.h"

#include <cmath>

// The smoothed gains of one sample, all linear.
struct OutputGains
{
    float makeup = 1.0f;
    float output = 1.0f;  // "out" and "trim" together
    float mix = 1.0f;     // wet share 0..1
    float bypass = 1.0f;  // 1 processed, 0 untouched input
};

// Everything after the detector for one channel's sample x, given the detector's gain: make-up,
// the analog saturation with its DC blocker, the dry/wet mix, the output gain (which scales the
// dry part too) and the crossfade to the untouched input. The DC blocker only runs, and only
// keeps its state, while the analog stage is on.
inline float processOutputSample (float x, float gain, const OutputGains& g, bool analog, DcBlocker& dcBlocker) noexcept
{
    float w = x * gain * g.makeup;

    if (analog)
    {
        // A gentle even-order bend, then a tanh that is unity-slope at 0.
        w = std::tanh ((w * 0.035f * w + w) * 1.15f) / 1.15f;
        w = dcBlocker.process (w);
    }

    return (((w - x) * g.mix + x) * g.output - x) * g.bypass + x;
}

// Automatic make-up from the "thresh" knob's own value (not the detector threshold 18 dB below
// it) and the ratio: the lower the threshold and the harder the ratio, the more make-up;
// never negative, at most 18 dB.
float automaticMakeupDb (float threshParameterDb, float ratio) noexcept;
