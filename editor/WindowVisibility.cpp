// The X calls through JUCE's own loading of Xlib, so the plug-in links nothing more.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "editor/WindowVisibility.h"

namespace kui
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
::Display* asDisplay (void* display)
{
    return static_cast<::Display*> (display);
}
}

WindowVisibility::~WindowVisibility()
{
    if (display != nullptr)
        juce::X11Symbols::getInstance()->xCloseDisplay (asDisplay (display));
}

// A window is viewable when it and every window above it are mapped: one under a hidden host
// window stays mapped but is no longer viewable. A window that is gone is not viewable either.
bool WindowVisibility::isViewable (juce::ComponentPeer& peer)
{
    if (! triedToOpen)
    {
        triedToOpen = true;

        // The display JUCE's windows are on.
        if (auto* juceDisplay = juce::XWindowSystem::getInstance()->getDisplay())
            display = juce::X11Symbols::getInstance()->xOpenDisplay (DisplayString (juceDisplay));
    }

    if (display == nullptr)
        return ! peer.isMinimised();

    XWindowAttributes attributes {};
    const auto window = (::Window) peer.getNativeHandle();
    return juce::X11Symbols::getInstance()->xGetWindowAttributes (asDisplay (display), window, &attributes) != 0
           && attributes.map_state == IsViewable;
}
#else
// Elsewhere JUCE hears of every window it lives in.
WindowVisibility::~WindowVisibility() = default;

bool WindowVisibility::isViewable (juce::ComponentPeer& peer)
{
    return ! peer.isMinimised();
}
#endif

bool WindowVisibility::isShown (const juce::Component& component)
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (! c->isVisible())
            return false;

    auto* peer = component.getPeer();
    return peer != nullptr && isViewable (*peer);
}
}
