#pragma once

#include <juce_core/juce_core.h>

// The editor's two per-user settings files in the user data folder, shared by every editor of
// every instance: "size.txt" (the last window scale) and "gpu.txt" (GPU rendering on or off).

// The scale stored in "size.txt": its leading decimal number, 0 when missing or unreadable.
double readStoredScale();

// Replaces "size.txt" with the scale in three decimals; a failed write is ignored.
void writeStoredScale (float scale);

// GPU rendering is on unless "gpu.txt" holds exactly "0" (surrounding white space aside).
bool isGpuEnabled();

// Writes "1" or "0" to "gpu.txt"; a failed write is ignored.
void setGpuEnabled (bool enabled);

// A VU needle's position 0..1 for a level in dB on the meter's scale.
float meterCurve (float db);
