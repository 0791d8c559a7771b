#pragma once

// The three transcendental functions of the sample path, written without branches so that a
// loop over an array of them compiles to vector code. Each uses only additions,
// multiplications, one division at most and bit operations, in a fixed order, so a value
// gives the same bits whether it is computed in a vector lane or alone, on any x86-64 CPU.
// Accuracy: within about one unit in the last place of the platform's functions over the
// ranges the compressor uses (tests/unit/FastMathTest.cpp sweeps them).

#include <cstdint>
#include <cstring>
#include <limits>

namespace fastmath
{
inline std::int32_t bitsOf (float x) noexcept
{
    std::int32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}

inline float floatFromBits (std::int32_t bits) noexcept
{
    float x;
    std::memcpy (&x, &bits, sizeof x);
    return x;
}

// condition ? a : b, through a bit mask rather than a branch. With a plain conditional the
// compiler may keep a branch around an arm that could raise a floating-point exception, and
// a branch keeps a loop from becoming vector code.
inline float select (bool condition, float a, float b) noexcept
{
    const std::int32_t mask = -static_cast<std::int32_t> (condition);
    return floatFromBits ((bitsOf (a) & mask) | (bitsOf (b) & ~mask));
}

// x limited to lo..hi; NaN gives lo.
inline float clampTo (float x, float lo, float hi) noexcept
{
    return select (x > lo, select (x < hi, x, hi), lo);
}

// 2 to the power of the integer n, for n in -126..127.
inline float powerOfTwo (std::int32_t n) noexcept
{
    return floatFromBits ((n + 127) * (1 << 23));
}

// Nearest integer of x for |x| < 2^22, without a rounding-mode dependent instruction: adding
// and subtracting 1.5 x 2^23 leaves x rounded to an integer (round half to even).
inline float roundToInteger (float x) noexcept
{
    constexpr float shifter = 12582912.0f;  // 1.5 x 2^23
    return (x + shifter) - shifter;
}

// 20 log10 x for a positive, normal, finite x: x = 2^k m with m in [sqrt 0.5, sqrt 2), so that
// 20 log10 x = k 20 log10 2 + (20 / ln 10) ln m, with ln m = f - f^2 / 2 + f^3 P(f), f = m - 1.
// 20 log10 2 is split into a short head, whose product with k is exact, and a tail.
inline float decibelsOfPositive (float x) noexcept
{
    constexpr std::uint32_t sqrtHalfBits = 0x3f3504f3;
    const std::uint32_t offset = static_cast<std::uint32_t> (bitsOf (x)) - sqrtHalfBits;
    const std::int32_t k = static_cast<std::int32_t> (offset) >> 23;
    const float m = floatFromBits (static_cast<std::int32_t> ((offset & 0x007fffffu) + sqrtHalfBits));
    const float kf = static_cast<float> (k);

    const float f = m - 1.0f;
    const float f2 = f * f;
    const float p = ((((((((7.0376836292e-2f * f - 1.1514610310e-1f) * f + 1.1676998740e-1f) * f
                          - 1.2420140846e-1f) * f + 1.4249322787e-1f) * f - 1.6668057665e-1f) * f
                       + 2.0000714765e-1f) * f - 2.4999993993e-1f) * f + 3.3333331174e-1f) * f * f2;
    const float logOfM = f + (p - 0.5f * f2);

    constexpr float decibelsPerNeper = 8.6858896380650366f;     // 20 / ln 10
    constexpr float decibelsPerOctaveHead = 6.0205078125f;      // 20 log10 2 = head + tail
    constexpr float decibelsPerOctaveTail = 9.2100779624e-05f;
    return kf * decibelsPerOctaveHead + (kf * decibelsPerOctaveTail + logOfM * decibelsPerNeper);
}

// 20 log10 of a gain, with a floor: max(20 log10 g, -120) for g > 0, -120 for 0, negative
// gains and NaN, +infinity for +infinity; as juce::Decibels::gainToDecibels (g, -120).
inline float gainToDecibels (float g) noexcept
{
    const float db = decibelsOfPositive (g);
    const float floored = select (db > -120.0f, db, -120.0f);
    const float finite = select (g <= std::numeric_limits<float>::max(), floored, g);
    return select (g > 0.0f, finite, -120.0f);
}

// e^(f ln 2) = 2^f for |f| <= 0.5: the Taylor series to the 7th power, whose remainder is
// below 1e-8 there.
inline float exp2OfFraction (float f) noexcept
{
    constexpr float c1 = 0.693147180559945f;
    constexpr float c2 = 0.240226506959101f;
    constexpr float c3 = 0.0555041086648216f;
    constexpr float c4 = 0.00961812910762848f;
    constexpr float c5 = 0.00133335581464284f;
    constexpr float c6 = 0.000154035303933816f;
    constexpr float c7 = 1.52527338040598e-05f;
    return ((((((c7 * f + c6) * f + c5) * f + c4) * f + c3) * f + c2) * f + c1) * f + 1.0f;
}

// 2^x for x in -126..126.
inline float exp2 (float x) noexcept
{
    const float n = roundToInteger (x);
    return exp2OfFraction (x - n) * powerOfTwo (static_cast<std::int32_t> (n));
}

// 10^(dB x 0.05) for dB above -100, else 0; as juce::Decibels::decibelsToGain (dB), whose
// product dB x 0.05 it shares bit for bit. 10^t = 2^(t log2 10), with t log2 10 = n + r worked
// out from t split into a 12-bit head and a tail, and log2 10 likewise, so that r loses no
// bits to rounding. Below -100 dB and for NaN the result is 0.
inline float decibelsToGain (float db) noexcept
{
    // Only -5..0 is ever used; the clamp keeps 2^x in range for any input, NaN included.
    const float exponent = db * 0.05f;
    const float t = clampTo (exponent, -6.0f, 6.0f);

    constexpr float log2Of10Head = 3.322265625f;
    constexpr float log2Of10Tail = -3.3753011263782e-04f;
    const float tHead = floatFromBits (bitsOf (t) & ~0xfff);
    const float tTail = t - tHead;
    const float product = tHead * log2Of10Head;
    const float n = roundToInteger (product);
    const float r = (product - n) + (tTail * log2Of10Head + t * log2Of10Tail);
    const float gain = exp2OfFraction (r) * powerOfTwo (static_cast<std::int32_t> (n));

    return select (db > -100.0f, gain, 0.0f);
}

// tanh x. Near 0 an odd polynomial, x + x^3 Q(x^2); further out 1 - 2 / (e^(2|x|) + 1) with
// the sign of x. From |x| = 10 on, tanh is 1 to single precision. NaN stays NaN.
inline float tanh (float x) noexcept
{
    const float a = x < 0.0f ? -x : x;

    const float s = x * x;
    const float nearZero = ((((-5.70498872745e-3f * s + 2.06390887954e-2f) * s - 5.37397155531e-2f) * s
                             + 1.33314422036e-1f) * s - 3.33332819422e-1f) * s * x + x;

    constexpr float twoLog2OfE = 2.88539008177792681f;  // 2 / ln 2
    const float e = exp2 (clampTo (a, 0.0f, 10.0f) * twoLog2OfE);
    const float magnitude = 1.0f - 2.0f / (e + 1.0f);
    const float far = x < 0.0f ? -magnitude : magnitude;

    return select (a >= 0.625f, far, nearZero);
}
} // namespace fastmath
