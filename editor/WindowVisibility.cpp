// JUCE's own display connection, for the name of the display its windows are on.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "editor/WindowVisibility.h"

#if JUCE_LINUX || JUCE_BSD
 #include <xcb/xcb.h>

 #include <cstdlib>
#endif

namespace kui
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
xcb_connection_t* asConnection (void* connection)
{
    return static_cast<xcb_connection_t*> (connection);
}
}

WindowVisibility::~WindowVisibility()
{
    if (connection != nullptr)
        xcb_disconnect (asConnection (connection));
}

// A window is viewable when it and every window above it are mapped: one under a hidden host
// window stays mapped but is no longer viewable. A window that is gone is not viewable either.
// One request and its reply (Xlib's own call would make two).
bool WindowVisibility::isViewable (juce::ComponentPeer& peer)
{
    if (! triedToConnect)
    {
        triedToConnect = true;

        // The display JUCE's windows are on.
        if (auto* juceDisplay = juce::XWindowSystem::getInstance()->getDisplay())
        {
            auto* opened = xcb_connect (DisplayString (juceDisplay), nullptr);
            if (xcb_connection_has_error (opened) == 0)
                connection = opened;
            else
                xcb_disconnect (opened);
        }
    }

    if (connection == nullptr)
        return ! peer.isMinimised();

    const auto window = (xcb_window_t) (juce::pointer_sized_uint) peer.getNativeHandle();
    xcb_generic_error_t* error = nullptr;
    auto* reply = xcb_get_window_attributes_reply (asConnection (connection),
                                                   xcb_get_window_attributes (asConnection (connection), window), &error);
    const auto viewable = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free (reply);
    std::free (error);
    return viewable;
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
