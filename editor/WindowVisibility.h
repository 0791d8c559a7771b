#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kui
{
// Tells whether the window a component sits in can be seen at all: the component and its
// parents are visible, and the display shows the window. A plug-in's window lives inside a
// host's window, which the host may hide (or a window manager minimise) while the editor lives
// on; JUCE is not told when a window it does not own goes, so only the display knows then.
//
// It asks the display over a connection of its own, opened at the first question. An answer on
// JUCE's connection would carry along any events that arrived before it into Xlib's queue, and
// JUCE reads that queue only when its socket wakes it: the events would wait, unseen, until
// something else arrived. Without a display it goes by JUCE's own view.
class WindowVisibility
{
public:
    WindowVisibility() = default;
    ~WindowVisibility();

    // One round trip to the display; false for a component with no window.
    bool isShown (const juce::Component& component);

private:
    bool isViewable (juce::ComponentPeer& peer);

    void* connection = nullptr;  // the display connection, once open
    bool triedToConnect = false;

    JUCE_DECLARE_NON_COPYABLE (WindowVisibility)
};
}
