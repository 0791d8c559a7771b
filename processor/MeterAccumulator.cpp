/*
 * Turns one block's gathered sums and peaks into the published meters, and closes 10 ms history
 * points into the rings; the smoothed state lives in caller-owned variables reached by reference.
 */
#include "processor/MeterAccumulator.h"

#include <algorithm>
#include <cmath>

namespace
{
float finiteOrZero (float v) noexcept
{
    return std::isfinite (v) ? v : 0.0f;
}
} // namespace

void publishBlockMeters (const BlockMeters& block, int numSamples, double sampleRate, MeterOutputs out) noexcept
{
    out.gainReductionDb.store (block.gainReduction);

    // A one-pole weight scaled by the block length: 512 samples at 48 kHz give u ≈ 0.035.
    const float u = 1.0f - std::exp (-static_cast<float> (numSamples) / (static_cast<float> (sampleRate) * 0.3f));
    // The sums cover both channels, hence twice the sample count.
    const double samplesBothChannels = 2.0 * static_cast<double> (numSamples);
    const auto meanIn = static_cast<float> (block.sumIn / samplesBothChannels);
    const auto meanOut = static_cast<float> (block.sumOut / samplesBothChannels);
    out.meanSquareIn = finiteOrZero (out.meanSquareIn + (meanIn - out.meanSquareIn) * u);
    out.meanSquareOut = finiteOrZero (out.meanSquareOut + (meanOut - out.meanSquareOut) * u);

    out.inputRms.store (std::sqrt (out.meanSquareIn));
    out.outputRms.store (std::sqrt (out.meanSquareOut));
    out.outputPeakLeft.store (finiteOrZero (std::max (out.outputPeakLeft.load() * 0.85f, block.peakLeft)));
    out.outputPeakRight.store (finiteOrZero (std::max (out.outputPeakRight.load() * 0.85f, block.peakRight)));
}

void HistoryRecorder::publishPoint() noexcept
{
    samplesSincePoint = 0;
    writeHistoryPoint (gainReductionRing, inputPeakRing, writeCounter, gainReductionMax, inputPeakMax);
    // Both maxima are magnitudes, so 0 starts the next point afresh.
    gainReductionMax = 0.0f;
    inputPeakMax = 0.0f;
}
