#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The few calls that newer JUCE spells differently, kept in one place so that moving to a newer
// JUCE changes this file only.
namespace kui::compat
{
// A font of the typeface at a height (newer JUCE: FontOptions (typeface).withHeight (height)).
// A typeface that failed to load falls back to JUCE's default one rather than a null font.
inline juce::Font makeFont (const juce::Typeface::Ptr& typeface, float height)
{
    if (typeface == nullptr)
        return juce::Font (height);

    return juce::Font (typeface).withHeight (height);
}

// The width of one line of text in a font (newer JUCE: GlyphArrangement::getStringWidth).
inline float getStringWidth (const juce::Font& font, const juce::String& text)
{
    return font.getStringWidthFloat (text);
}

// A message box with one button (newer JUCE: MessageBoxOptions::makeOptionsOk).
inline juce::MessageBoxOptions makeOptionsOk (juce::MessageBoxIconType icon, const juce::String& title,
                                              const juce::String& message, const juce::String& buttonText,
                                              juce::Component* associatedComponent)
{
    return juce::MessageBoxOptions()
        .withIconType (icon)
        .withTitle (title)
        .withMessage (message)
        .withButton (buttonText)
        .withAssociatedComponent (associatedComponent);
}
}
