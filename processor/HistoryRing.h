#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

// A history of one point per 10 ms over 4.8 s. The audio thread is the only writer: it stores
// a point's slots first and then the incremented write counter, so a reader that loads the
// counter first finds every point older than that count complete. The counter wraps to 0
// after 2^32 - 1 points; the next point goes to slot counter mod 480.
inline constexpr int historyLength = 480;

using HistoryRing = std::array<std::atomic<float>, historyLength>;

// The slot of point k (0 the oldest, 479 the newest) for a reader that loaded writeCount.
std::size_t historySlot (std::uint32_t writeCount, int k) noexcept;

// Writer side: one point into both rings, then the counter.
void writeHistoryPoint (HistoryRing& gainReductionRing, HistoryRing& inputPeakRing,
                        std::atomic<std::uint32_t>& writeCounter,
                        float gainReductionDb, float inputPeak) noexcept;

// Reader side, any thread, no lock: the 480 points of both rings, oldest first, read against
// one load of the counter. Slots never written read 0.
struct HistoryPoints
{
    std::array<float, historyLength> gainReductionDb {};
    std::array<float, historyLength> inputPeak {};
};

HistoryPoints readHistory (const HistoryRing& gainReductionRing, const HistoryRing& inputPeakRing,
                           const std::atomic<std::uint32_t>& writeCounter) noexcept;
