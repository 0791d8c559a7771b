#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's live colours, named by what they are rather than where they go. Alphas written
// into the constants are the rounded ones the paint code would get from withAlpha.
namespace kui::palette
{
inline const juce::Colour amber { 0xFFFFA24A };      // arcs, lights, marks, the selected look
inline const juce::Colour hotOrange { 0xFFFF6A3D };  // the "out" arc, the analog dot's rim
inline const juce::Colour paleAmber { 0xFFFFD2A8 };  // highlights and the selected tab's text
inline const juce::Colour peakYellow { 0xFFFFD27A }; // peak segments near full scale
inline const juce::Colour alarmRed { 0xFFFF5A3D };   // full scale, bypass, the red zone
inline const juce::Colour needleAmber { 0xFFFFB36A };
inline const juce::Colour cream { 0xFFF8ECE0 };      // text on dark panels
inline const juce::Colour savedGreen { 0xFF7AFFC4 };
inline const juce::Colour popupFill { 0xF2070504 };
inline const juce::Colour pointerWhite { 0xF2FFFFFF };
}
