// JUCE's own display connection and X calls, which its Linux windows use: the question goes
// through the same connection as the requests that map and unmap them.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "editor/WindowVisibility.h"

namespace kui
{
namespace
{
#if JUCE_LINUX || JUCE_BSD
// A window is viewable when it and every window above it are mapped; one under a hidden
// host window stays mapped but is no longer viewable. A window that is gone is not viewable.
bool isViewable (juce::ComponentPeer& peer)
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr)
        return false;

    juce::XWindowSystemUtilities::ScopedXLock lock;
    XWindowAttributes attributes {};
    const auto window = (::Window) peer.getNativeHandle();
    return juce::X11Symbols::getInstance()->xGetWindowAttributes (display, window, &attributes) != 0
           && attributes.map_state == IsViewable;
}
#else
// Elsewhere JUCE hears of every window it lives in.
bool isViewable (juce::ComponentPeer& peer)
{
    return ! peer.isMinimised();
}
#endif
}

bool isShownOnDisplay (const juce::Component& component)
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (! c->isVisible())
            return false;

    auto* peer = component.getPeer();
    return peer != nullptr && isViewable (*peer);
}
}
