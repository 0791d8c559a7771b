#pragma once

#include <juce_graphics/juce_graphics.h>

// The few surface treatments the artwork is built from, lit from the top left.
namespace artwork
{
// A recessed area: darker than the surface, shadowed along its top inside edge and caught by a
// faint highlight along its bottom outside edge.
void drawRecess (juce::Graphics& g, juce::Rectangle<float> area, float corner,
                 juce::Colour fill = juce::Colour (0xFF070605));

// A raised button face with a soft shadow under it.
void drawRaisedFace (juce::Graphics& g, juce::Rectangle<float> face, float corner);

// The unlit slot of a button's light, at the place where the live layer draws the lit bar
// (half the width, centred, its top at 0.78 of the height less 1.3), faintly tinted.
void drawLightSlot (juce::Graphics& g, juce::Rectangle<float> button, juce::Colour tint);

// An engraved hairline: a dark cut with a faint lit edge under it.
void drawHairline (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to);

// A soft shadow of a shape, offset downwards as the top-left light casts it.
void drawSoftShadow (juce::Graphics& g, const juce::Path& shape, float alpha, int blur, int drop);
}
