#pragma once

#include <juce_graphics/juce_graphics.h>

// The artwork's colours. Everything static stays dimmer than the live layers drawn over it:
// the accent appears here only at low alpha, so a lit arc or light is always the brightest thing.
namespace artwork::palette
{
inline const juce::Colour surfaceTop { 0xFF16120F };
inline const juce::Colour surfaceBottom { 0xFF0B0908 };
inline const juce::Colour recess { 0xFF070605 };
inline const juce::Colour hairline { 0xFF221B16 };
inline const juce::Colour shadow { 0xFF000000 };
inline const juce::Colour highlight { 0xFFFFF4E8 };

// The live layers' colours: the accent and the tints of the unlit lights.
inline const juce::Colour amber { 0xFFFFA24A };
inline const juce::Colour yellow { 0xFFFFD27A };
inline const juce::Colour red { 0xFFFF5A3D };
inline const juce::Colour mint { 0xFF7AFFC4 };

// Captions: a warm off-white, never at full strength.
inline const juce::Colour ink { 0xFFF8ECE0 };
inline constexpr float captionAlpha = 0.62f;
inline constexpr float quietAlpha = 0.45f;
}
