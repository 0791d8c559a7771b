#pragma once

// The DC blocker behind the analog saturation: a one-pole high-pass at 8 Hz.
struct DcBlocker
{
    float coefficient = 0.0f;
    float state = 0.0f;
};
