#pragma once

#include "processor/HistoryRing.h"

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

    // One sample index: inputs, outputs and envelopes (dB) of both channels.
    void add (float x0, float x1, float y0, float y1, float e0, float e1) noexcept;

    // n sample indices at once, as n calls of add; the sums are formed in four partial sums,
    // so they may differ from add's in the last bits.
    void addRun (const StereoRun& run, int n) noexcept;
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

    void add (float x0, float x1, float e0, float e1) noexcept;

    // n sample indices at once, exactly as n calls of add.
    void addRun (const StereoRun& run, int n) noexcept;
};
