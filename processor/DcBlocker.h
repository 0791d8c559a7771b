#pragma once

#include <cmath>

// The DC blocker behind the analog saturation: a one-pole high-pass at 8 Hz. The saturation's
// even-order term shifts the signal's mean; this takes that offset out again.
struct DcBlocker
{
    float coefficient = 0.0f;
    float state = 0.0f;

    void prepare (double sampleRate) noexcept
    {
        coefficient = 1.0f - std::exp (-50.265484f / static_cast<float> (sampleRate));  // 2 pi x 8 Hz
        state = 0.0f;
    }

    float process (float w) noexcept
    {
        state = state + (w - state) * coefficient;
        return w - state;
    }

    // An infinite or NaN state would stick for good; start again from rest instead.
    void recoverFromNonFiniteState() noexcept
    {
        if (! std::isfinite (state))
            state = 0.0f;
    }
};
