#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kui
{
// For a window that leaves the screen while the pointer is on it: closed by a host, or hidden by
// it while the editor lives on. The window will hear nothing more of that pointer: a button
// pressed on it comes up over some other program's window, and the pointer never leaves it. JUCE
// keeps one record of the buttons for the whole process (every editor of every instance in a host
// shares it), so left alone, the press that ends the old drag would be taken as part of it: a held
// knob would jump to wherever the user clicks next, in this window or in the next one. And the
// hovered control would keep its value popup.
//
// This tells the window now, through its peer, what it would have heard: the buttons come up (the
// pressed component gets its mouse-up, and the process's record shows them up) and the pointer
// leaves (the component under it gets its mouse-exit). Nothing happens for a pointer on another
// window, or for a component that has no window.
void letGoOfMouse (juce::Component& component);
}
