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

void BlockMeters::add (float x0, float x1, float y0, float y1, float e0, float e1) noexcept
{
    sumIn = sumIn + static_cast<double> (x0) * static_cast<double> (x0) + static_cast<double> (x1) * static_cast<double> (x1);
    sumOut = sumOut + static_cast<double> (y0) * static_cast<double> (y0) + static_cast<double> (y1) * static_cast<double> (y1);
    peakLeft = std::max (peakLeft, std::abs (y0));
    peakRight = std::max (peakRight, std::abs (y1));
    gainReduction = std::max ({ gainReduction, e0, e1 });
}

namespace
{
// The largest of `largest` and f (v[i]) for i in begin..end, as a run of std::max that
// passes over NaN; four partial maxima let the comparisons run side by side.
template <typename Transform>
float largestOf (float largest, const float* v, int begin, int end, Transform f) noexcept
{
    float part[4] = { largest, largest, largest, largest };
    int i = begin;

    for (; i + 4 <= end; i += 4)
        for (int k = 0; k < 4; ++k)
            part[k] = std::max (part[k], f (v[i + k]));

    for (; i < end; ++i)
        part[0] = std::max (part[0], f (v[i]));

    return std::max (std::max (part[0], part[1]), std::max (part[2], part[3]));
}

float largestMagnitude (float largest, const float* v, int begin, int end) noexcept
{
    return largestOf (largest, v, begin, end, [] (float s) { return std::abs (s); });
}

float largestValue (float largest, const float* v, int begin, int end) noexcept
{
    return largestOf (largest, v, begin, end, [] (float s) { return s; });
}

double squared (float v) noexcept
{
    return static_cast<double> (v) * static_cast<double> (v);
}
} // namespace

void BlockMeters::addRun (const StereoRun& run, int n) noexcept
{
    // Four partial sums keep the additions from waiting on one another.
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
    gainReduction = largestValue (largestValue (gainReduction, run.e0, 0, n), run.e1, 0, n);
}

void publishBlockMeters (const BlockMeters& block, int numSamples, double sampleRate, MeterOutputs out) noexcept
{
    out.gainReductionDb.store (block.gainReduction);

    const float u = 1.0f - std::exp (-static_cast<float> (numSamples) / (static_cast<float> (sampleRate) * 0.3f));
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

void HistoryRecorder::add (float x0, float x1, float e0, float e1) noexcept
{
    gainReductionMax = std::max ({ gainReductionMax, e0, e1 });
    inputPeakMax = std::max ({ inputPeakMax, std::abs (x0), std::abs (x1) });

    if (++samplesSincePoint < periodSamples)
        return;

    samplesSincePoint = 0;
    writeHistoryPoint (gainReductionRing, inputPeakRing, writeCounter, gainReductionMax, inputPeakMax);
    gainReductionMax = 0.0f;
    inputPeakMax = 0.0f;
}

void HistoryRecorder::addRun (const StereoRun& run, int n) noexcept
{
    // The run splits where points end; a counter already at or past a new, shorter period
    // ends its point after one sample.
    for (int begin = 0; begin < n;)
    {
        const int end = std::min (n, begin + std::max (1, periodSamples - samplesSincePoint));
        gainReductionMax = largestValue (largestValue (gainReductionMax, run.e0, begin, end), run.e1, begin, end);
        inputPeakMax = largestMagnitude (largestMagnitude (inputPeakMax, run.x0, begin, end), run.x1, begin, end);
        samplesSincePoint += end - begin;
        begin = end;

        if (samplesSincePoint < periodSamples)
            continue;

        samplesSincePoint = 0;
        writeHistoryPoint (gainReductionRing, inputPeakRing, writeCounter, gainReductionMax, inputPeakMax);
        gainReductionMax = 0.0f;
        inputPeakMax = 0.0f;
    }
}
