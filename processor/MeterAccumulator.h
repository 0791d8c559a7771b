#pragma once

#include "processor/FastMath.h"
#include "processor/HistoryRing.h"

#include <algorithm>

#include <atomic>
#include <cstdint>

// A run of samples of both channels: inputs, outputs and envelopes (dB).
struct StereoRun
{
    const float* x0;
    const float* x1;
    const float* y0;
    const float* y1;
    const float* e0;
    const float* e1;
};

// Sums and peaks of one block, gathered sample by sample and published once at its end.
struct BlockMeters
{
    double sumIn = 0.0;
    double sumOut = 0.0;
    float peakLeft = 0.0f;
    float peakRight = 0.0f;
    float gainReduction = 0.0f;

    // n sample indices: inputs, outputs and envelopes (dB) of both channels. The sums are
    // formed in four partial sums.
    inline void addRun (const StereoRun& run, int n) noexcept;
};

// Where a block's meters go: the published atomics and the smoothed mean squares behind the RMS.
struct MeterOutputs
{
    std::atomic<float>& gainReductionDb;
    std::atomic<float>& inputRms;
    std::atomic<float>& outputRms;
    std::atomic<float>& outputPeakLeft;
    std::atomic<float>& outputPeakRight;
    float& meanSquareIn;
    float& meanSquareOut;
};

// Publishes a block of numSamples: the block's largest reduction, RMS values smoothed with a
// 300 ms time constant whatever the block size, and output peaks held with a decay of 0.85
// per block. A mean square or peak that is no longer a finite number (only absurdly large
// samples get there) restarts from 0 rather than staying stuck.
void publishBlockMeters (const BlockMeters& block, int numSamples, double sampleRate, MeterOutputs out) noexcept;

// The history point under way, counted in samples across block boundaries: each point holds
// the largest reduction and the largest input magnitude of its 10 ms.
struct HistoryRecorder
{
    int& samplesSincePoint;
    int periodSamples;
    float& gainReductionMax;
    float& inputPeakMax;
    HistoryRing& gainReductionRing;
    HistoryRing& inputPeakRing;
    std::atomic<std::uint32_t>& writeCounter;

    // n sample indices: the inputs and envelopes of both channels.
    inline void addRun (const StereoRun& run, int n) noexcept;

private:
    void publishPoint() noexcept;
};

// The largest magnitude among v[begin..end) and `largest` (0 or more), passing over NaN as
// std::max does. Magnitudes compare as their bit patterns do, as integers, which lets the
// loop run over whole vectors; a NaN's pattern lies above infinity's and is left out.
inline float largestMagnitude (float largest, const float* v, int begin, int end) noexcept
{
    constexpr std::int32_t magnitudeBits = 0x7fffffff;
    constexpr std::int32_t infinityBits = 0x7f800000;
    std::int32_t largestBits = fastmath::bitsOf (largest);

    for (int i = begin; i < end; ++i)
    {
        const std::int32_t bits = fastmath::bitsOf (v[i]) & magnitudeBits;
        const std::int32_t number = bits > infinityBits ? 0 : bits;
        largestBits = std::max (largestBits, number);
    }

    return fastmath::floatFromBits (largestBits);
}

inline void BlockMeters::addRun (const StereoRun& run, int n) noexcept
{
    // Four partial sums keep the additions from waiting on one another.
    const auto squared = [] (float v) { return static_cast<double> (v) * static_cast<double> (v); };
    double partIn[4] = {};
    double partOut[4] = {};
    int i = 0;

    for (; i + 4 <= n; i += 4)
    {
        for (int k = 0; k < 4; ++k)
        {
            partIn[k] = partIn[k] + squared (run.x0[i + k]) + squared (run.x1[i + k]);
            partOut[k] = partOut[k] + squared (run.y0[i + k]) + squared (run.y1[i + k]);
        }
    }

    for (; i < n; ++i)
    {
        partIn[0] = partIn[0] + squared (run.x0[i]) + squared (run.x1[i]);
        partOut[0] = partOut[0] + squared (run.y0[i]) + squared (run.y1[i]);
    }

    sumIn = sumIn + ((partIn[0] + partIn[1]) + (partIn[2] + partIn[3]));
    sumOut = sumOut + ((partOut[0] + partOut[1]) + (partOut[2] + partOut[3]));
    peakLeft = largestMagnitude (peakLeft, run.y0, 0, n);
    peakRight = largestMagnitude (peakRight, run.y1, 0, n);

    // The envelopes are never negative: their magnitudes are their values.
    gainReduction = largestMagnitude (largestMagnitude (gainReduction, run.e0, 0, n), run.e1, 0, n);
}

inline void HistoryRecorder::addRun (const StereoRun& run, int n) noexcept
{
    // The run splits where points end; a counter already at or past a new, shorter period
    // ends its point after one sample.
    for (int begin = 0; begin < n;)
    {
        const int end = std::min (n, begin + std::max (1, periodSamples - samplesSincePoint));
        gainReductionMax = largestMagnitude (largestMagnitude (gainReductionMax, run.e0, begin, end), run.e1, begin, end);
        inputPeakMax = largestMagnitude (largestMagnitude (inputPeakMax, run.x0, begin, end), run.x1, begin, end);
        samplesSincePoint += end - begin;
        begin = end;

        if (samplesSincePoint >= periodSamples)
            publishPoint();
    }
}
