/*
 * Two rings of 480 points share one write counter: the writer fills one slot in both, then
 * advances the counter, and a reader copies both, oldest first, against one load of it.
 */
#include "processor/HistoryRing.h"

namespace
{
constexpr std::uint32_t ringLength = static_cast<std::uint32_t> (historyLength);
}

std::size_t historySlot (std::uint32_t writeCount, int k) noexcept
{
    // Reducing writeCount before adding k keeps the sum below 960, so it cannot overflow; e.g.
    // writeCount 1000: k 0 gives slot 40, the oldest point kept, and k 479 gives slot 39, the
    // newest.
    return static_cast<std::size_t> ((writeCount % ringLength + static_cast<std::uint32_t> (k)) % ringLength);
}

void writeHistoryPoint (HistoryRing& gainReductionRing, HistoryRing& inputPeakRing,
                        std::atomic<std::uint32_t>& writeCounter,
                        float gainReductionDb, float inputPeak) noexcept
{
    const std::uint32_t count = writeCounter.load();
    const std::size_t slot = historySlot (count, 0);
    gainReductionRing[slot].store (gainReductionDb);
    inputPeakRing[slot].store (inputPeak);
    writeCounter.store (count + 1u);
}

HistoryPoints readHistory (const HistoryRing& gainReductionRing, const HistoryRing& inputPeakRing,
                           const std::atomic<std::uint32_t>& writeCounter) noexcept
{
    const std::uint32_t count = writeCounter.load();
    HistoryPoints points;

    for (int k = 0; k < historyLength; ++k)
    {
        const std::size_t slot = historySlot (count, k);
        points.gainReductionDb[static_cast<std::size_t> (k)] = gainReductionRing[slot].load();
        points.inputPeak[static_cast<std::size_t> (k)] = inputPeakRing[slot].load();
    }

    return points;
}
