#pragma once

#include <array>

// The knobs "attack", "ratio" and "release" store positions 0..1; these functions turn a
// position into milliseconds, a ratio and seconds. The signal processing and the value texts
// both go through them, so what a host reads is what the compressor does.

using KnobTable = std::array<float, 5>;

// One entry per quarter of the knob's travel.
inline constexpr KnobTable attackTable { 0.03f, 0.3f, 1.0f, 3.0f, 30.0f };  // milliseconds
inline constexpr KnobTable ratioTable { 1.5f, 2.0f, 4.0f, 10.0f, 60.0f };   // ratio : 1
inline constexpr KnobTable releaseTable { 0.05f, 0.1f, 0.3f, 1.0f, 1.6f };  // seconds

// From this ratio position on, the ratio is "infinite" (1000 : 1).
inline constexpr float infiniteRatioPosition = 0.995f;
inline constexpr float infiniteRatio = 1000.0f;

// From this release position on, the release is automatic; below it, positions 0..0.93 are
// stretched over the whole release table.
inline constexpr float autoReleasePosition = 0.93f;

// Geometric interpolation between neighbouring table entries. x is clamped to 0..1; a NaN
// position reads as 0, so the segment index always stays within 0..3.
float logTableLookup (float x, const KnobTable& table) noexcept;

float attackMsFromPosition (float position) noexcept;
float ratioFromPosition (float position) noexcept;
bool isAutoReleasePosition (float position) noexcept;
float releaseSecondsFromPosition (float position) noexcept;
