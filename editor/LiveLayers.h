#pragma once

#include "editor/ControlMap.h"

#include <juce_graphics/juce_graphics.h>

// The live layers that sit on the artwork and need nothing of the content component but the
// values handed in: drawn by Content::paint, tested on their own pixels.
namespace kui
{
// A knob's value arc with its glow and its pointer, for a displayed value 0..1 (already
// inverted for an inverted knob).
void drawKnobValue (juce::Graphics& g, int controlId, float displayedValue);

// How many of a column's 22 segments a linear peak lights: -48 dB lights none, 0 dB all.
int countLitPeakSegments (float peak) noexcept;

// Amber up to segment 16, yellow for 17..19, red for the top two.
juce::Colour getPeakSegmentColour (int segment) noexcept;

// One output peak column (0 left, 1 right).
void drawPeakColumn (juce::Graphics& g, int column, float peak);

// The box under a knob with the parameter's name and value.
void drawValuePopup (juce::Graphics& g, const KnobInfo& knob, const juce::String& text, const juce::Font& font);
}
