/*
 * Automatic make-up: e.g. thresh -20 dB at ratio 4 gives 0.75 × 24 × 0.5 = 9 dB.
 */
#include "processor/OutputStage.h"

#include <algorithm>

float automaticMakeupDb (float threshParameterDb, float ratio) noexcept
{
    const float m = (1.0f - 1.0f / ratio) * std::max (4.0f - threshParameterDb, 0.0f) * 0.5f;
    return m < 0.0f ? 0.0f : std::min (m, 18.0f);
}
