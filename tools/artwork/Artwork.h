#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// 2400 x 1500 pixels: the 1600 x 1000 design space at 1.5 pixels per unit.
inline constexpr int imageWidth = 2400;
inline constexpr int imageHeight = 1500;
inline constexpr float pixelsPerUnit = 1.5f;

struct Fonts
{
    juce::Typeface::Ptr light, medium, mono;
    bool isComplete() const { return light != nullptr && medium != nullptr && mono != nullptr; }
};

Fonts loadFonts (const juce::File& folder);

// The artwork in design units, scaled to the image.
juce::Image drawArtwork (const Fonts& fonts);

// A baseline JPEG, written through a temporary file.
bool writeJpeg (const juce::Image& image, const juce::File& target);

// A PNG, for looking at the artwork while working on it.
bool writePng (const juce::Image& image, const juce::File& target);

// A copy of the artwork with the live layers' geometry drawn over it in typical states, to
// check that every lit element lands on its place in the artwork.
juce::Image drawAlignmentCheck (const juce::Image& artwork, const Fonts& fonts);
}
