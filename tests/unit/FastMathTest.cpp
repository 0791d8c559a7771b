// The sample loop's own float functions against the platform's, over dense sweeps of the
// ranges the compressor uses, and at the edges (0, NaN, infinities, the -100 dB mute).
#include "processor/FastMath.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
// Every step-th float from a to b (both positive).
template <typename Check>
void sweep (float a, float b, std::int32_t step, Check check)
{
    for (std::int32_t bits = fastmath::bitsOf (a); bits <= fastmath::bitsOf (b); bits += step)
        check (fastmath::floatFromBits (bits));
}

float ulpOf (float v)
{
    const float magnitude = std::abs (v);
    return std::nextafter (magnitude, std::numeric_limits<float>::infinity()) - magnitude;
}

constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
} // namespace

TEST (FastMath, DecibelsOfAGainWithinAFewUnitsInTheLastPlace)
{
    // From far below the -120 dB floor to well above full scale.
    double sumOfErrors = 0.0;
    int count = 0;

    sweep (1.0e-8f, 1.0e4f, 97, [&] (float g) {
        const float expected = juce::Decibels::gainToDecibels (g, -120.0f);
        const float actual = fastmath::gainToDecibels (g);
        ASSERT_LE (std::abs (actual - expected), std::max (3.0f * ulpOf (expected), 1.0e-7f)) << g;
        sumOfErrors += static_cast<double> (actual) - static_cast<double> (expected);
        ++count;
    });

    // No drift: the level follower averages the errors, a bias would shift the level.
    EXPECT_LT (std::abs (sumOfErrors / count), 1.0e-7);

    EXPECT_EQ (fastmath::gainToDecibels (0.0f), -120.0f);
    EXPECT_EQ (fastmath::gainToDecibels (-0.5f), -120.0f);
    EXPECT_EQ (fastmath::gainToDecibels (notANumber), -120.0f);
    EXPECT_EQ (fastmath::gainToDecibels (1.0e-30f), -120.0f);
    EXPECT_EQ (fastmath::gainToDecibels (infinity), infinity);
    EXPECT_EQ (fastmath::gainToDecibels (1.0f), 0.0f);
}

TEST (FastMath, GainOfDecibelsWithinOneUnitInTheLastPlace)
{
    sweep (1.0e-6f, 100.0f, 97, [] (float reduction) {
        const float expected = juce::Decibels::decibelsToGain (-reduction);
        const float actual = fastmath::decibelsToGain (-reduction);
        ASSERT_LE (std::abs (actual - expected), ulpOf (expected)) << reduction;
    });

    EXPECT_EQ (fastmath::decibelsToGain (0.0f), 1.0f);
    EXPECT_EQ (fastmath::decibelsToGain (-100.0f), 0.0f);
    EXPECT_GT (fastmath::decibelsToGain (-99.99f), 0.0f);
    EXPECT_EQ (fastmath::decibelsToGain (-infinity), 0.0f);
    EXPECT_EQ (fastmath::decibelsToGain (notANumber), 0.0f);
}

TEST (FastMath, TanhWithinTwoTenthsOfAMillionth)
{
    sweep (1.0e-9f, 30.0f, 97, [] (float x) {
        for (const float v : { x, -x })
            ASSERT_LE (std::abs (fastmath::tanh (v) - std::tanh (v)), 2.0e-7f) << v;
    });

    EXPECT_EQ (fastmath::tanh (0.0f), 0.0f);
    EXPECT_EQ (fastmath::tanh (infinity), 1.0f);
    EXPECT_EQ (fastmath::tanh (-infinity), -1.0f);
    EXPECT_TRUE (std::isnan (fastmath::tanh (notANumber)));
}
