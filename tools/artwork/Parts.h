#pragma once

#include "tools/artwork/Artwork.h"

// The artwork's layers, each drawn in design units on a context scaled to the image.
namespace artwork
{
// The anodised surface: gradient, soft top-left light, vignette. Drawn straight into the image,
// whose pixels then get a fixed-seed grain.
void drawSurface (juce::Image& image);

// Hairlines between the header, the meter panel, the knob row and the bottom row.
void drawSectionLines (juce::Graphics& g);

// The plate of the output column (out, make-up, mix, trim, analog), right of the meter panel.
juce::Rectangle<float> outputPlateBounds();

// Brand, preset box and the four header button faces.
void drawHeaderArt (juce::Graphics& g, const Fonts& fonts);

// The recessed meter panel.
void drawMeterPanelArt (juce::Graphics& g);

// Every knob: shadow, cap, groove, scale, end values and caption.
void drawKnobsArt (juce::Graphics& g, const Fonts& fonts);

// Selector groups and the automatic make-up buttons.
void drawButtonsArt (juce::Graphics& g, const Fonts& fonts);

// The output peak columns and the analog indicator's socket.
void drawIndicatorsArt (juce::Graphics& g, const Fonts& fonts);
}
