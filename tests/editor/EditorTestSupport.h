#pragma once

#include "editor/Content.h"
#include "processor/ZirnoProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace editortest
{
// The content component painted into an RGB image, as a window at this scale would show it
// (one image pixel per device pixel; design point (x, y) lands on pixel (x * scale, y * scale)).
inline juce::Image paintContent (kui::Content& content, float scale = 1.0f)
{
    juce::Image image (juce::Image::RGB, juce::roundToInt (kui::designWidth * scale),
                       juce::roundToInt (kui::designHeight * scale), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    content.paintEntireComponent (g, true);
    return image;
}

// The colour at a point given in design units.
inline juce::Colour pixelAt (const juce::Image& image, float x, float y, float scale = 1.0f)
{
    return image.getPixelAt (juce::roundToInt (x * scale - 0.5f), juce::roundToInt (y * scale - 0.5f));
}

// A processor with a content component of its own, as an open editor has.
struct ContentFixture
{
    ZirnoProcessor processor;
    kui::Content content { processor };
};
}
