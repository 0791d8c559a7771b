#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

namespace kui
{
// The editor's three typefaces and its background artwork, loaded from the embedded resources.
// Read-only after construction; one instance is shared by every open editor of the process.
struct Assets
{
    Assets();

    // Geist Mono at the given height: the value popup and the meter figures.
    juce::Font getMonoFont (float height) const;

    const juce::Typeface::Ptr lightTypeface;
    const juce::Typeface::Ptr mediumTypeface;
    const juce::Typeface::Ptr monoTypeface;
    const juce::Image backgroundImage;

    JUCE_DECLARE_NON_COPYABLE (Assets)
};

// The process-wide assets: loaded when no editor holds them, freed with the last holder.
std::shared_ptr<Assets> getSharedAssets();
}

// The embedded resource of that name (the build's resource naming: "bg_jpg", "JuraLight_ttf"...),
// or null with size 0.
const char* getNamedResource (const char* resourceName, int& dataSizeInBytes);

// A typeface from an embedded font; null when the resource is missing or unreadable.
juce::Typeface::Ptr loadTypeface (const char* resourceName);

// The decoded background artwork; a null image when missing or undecodable.
juce::Image loadBackgroundImage();
