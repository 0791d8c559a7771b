#pragma once

#include "editor/JuceCompat.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kui
{
// The About box's settings: information icon, title "ZIRNO", one "OK" button, centred on the
// component; the message names the product, its version and the maker.
juce::MessageBoxOptions makeAboutBoxOptions (juce::Component* associatedComponent);

// Shows the About box without waiting for it; nothing happens when it is closed. The box is
// taken down when the returned object goes: it lays itself out around the component, so it
// must not outlive it.
compat::ScopedMessageBox showAboutBox (juce::Component& associatedComponent);
}
