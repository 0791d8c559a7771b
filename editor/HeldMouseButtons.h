#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kui
{
// For a window that goes while a mouse button pressed on it is still down, as when a host
// closes the plug-in window mid-drag: its release will reach some other program's window, never
// one of this process's. JUCE keeps one record of the buttons for the whole process (every
// editor of every instance in a host shares it), so left alone the next editor would take its
// first press as part of the old drag and lose it. This delivers the release now, through the
// component's window: the pressed component gets its mouse-up, and the process's record shows
// the buttons up. Nothing happens for buttons pressed elsewhere, or for a component that is
// not on screen.
void releaseMouseButtonsHeldOn (juce::Component& component);
}
