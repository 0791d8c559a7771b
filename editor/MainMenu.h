#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kui
{
// Item ids of the main menu. A window size item's id is its percentage + 100.
namespace MainMenuIds
{
    inline constexpr int openPresetsFolder = 2;
    inline constexpr int about = 3;
    inline constexpr int gpuRendering = 4;
    inline constexpr int windowSizeOffset = 100;
}

inline constexpr int windowSizePercentages[] = { 60, 70, 80, 90, 100, 115 };

// The main menu: the window size submenu, a separator, opening the presets folder, the GPU
// rendering switch (ticked when on) and the About box.
juce::PopupMenu buildMainMenu (bool gpuEnabled);
}
