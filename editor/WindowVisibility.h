#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kui
{
// Whether the window a component sits in can be seen at all: the component and its parents are
// visible, and the display shows the window. A plug-in's window lives inside a host's window,
// which the host may hide (or a window manager minimise) while the editor lives on; JUCE is not
// told when a window it does not own goes, so only the display knows then. Asks the display
// once; false for a component with no window.
bool isShownOnDisplay (const juce::Component& component);
}
