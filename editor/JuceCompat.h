#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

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

// A message box that is closed when the object that showed it goes (newer JUCE: ScopedMessageBox
// from AlertWindow::showScopedAsync). Shown as this JUCE shows a box it draws itself: the
// associated component's look and feel makes the window, which is entered modally and deleted
// when it is dismissed. Its answer is not looked at.
class ScopedMessageBox
{
public:
    ScopedMessageBox() = default;
    explicit ScopedMessageBox (juce::Component* box) : window (box) {}
    ScopedMessageBox (ScopedMessageBox&& other) noexcept : window (std::exchange (other.window, {})) {}
    ScopedMessageBox& operator= (ScopedMessageBox&& other) noexcept
    {
        close();
        window = std::exchange (other.window, {});
        return *this;
    }
    ~ScopedMessageBox() { close(); }

    // Takes the box down at once, if it is still open.
    void close() { window.deleteAndZero(); }

private:
    juce::Component::SafePointer<juce::Component> window;

    JUCE_DECLARE_NON_COPYABLE (ScopedMessageBox)
};

inline ScopedMessageBox showScopedAsync (const juce::MessageBoxOptions& options)
{
    auto* associated = options.getAssociatedComponent();
    auto& lookAndFeel = associated != nullptr ? associated->getLookAndFeel() : juce::LookAndFeel::getDefaultLookAndFeel();

    auto* box = lookAndFeel.createAlertWindow (options.getTitle(), options.getMessage(), options.getButtonText (0),
                                               options.getButtonText (1), options.getButtonText (2),
                                               options.getIconType(), options.getNumButtons(), associated);
    box->enterModalState (true, nullptr, true);
    return ScopedMessageBox (box);
}
}
