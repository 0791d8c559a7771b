#pragma once

#include <cstdint>

namespace kui
{
// How long the header confirms a save, in milliseconds of juce::Time::getMillisecondCounter.
inline constexpr std::uint32_t saveFlashDurationMs = 2500;

// True while the confirmation that ends at flashUntil is running. The 32-bit millisecond
// counter wraps every 49.7 days: the difference, taken modulo 2^32, stays short only during the
// 2.5 s before the end, whether or not the counter wrapped in between. 0 means no save yet.
constexpr bool isSaveFlashActive (std::uint32_t flashUntil, std::uint32_t now) noexcept
{
    const auto remaining = static_cast<std::uint32_t> (flashUntil - now);
    return flashUntil != 0 && remaining > 0 && remaining <= saveFlashDurationMs;
}
}
