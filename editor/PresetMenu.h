#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PresetManager;

namespace kui
{
// Item ids of the preset menu: factory presets from 1, user preset files from 1000, then the
// two commands. The ranges are fixed so that a result can be read without the menu.
namespace PresetMenuIds
{
    inline constexpr int firstFactoryPreset = 1;
    inline constexpr int firstUserPreset = 1000;
    inline constexpr int savePreset = 5000;
    inline constexpr int openPresetsFolder = 5001;
}

// How many user preset files the menu lists: the ones past this would take the ids of the
// commands. The rest stay reachable by stepping.
inline constexpr int maxListedUserPresets = PresetMenuIds::savePreset - PresetMenuIds::firstUserPreset;

// The preset menu for these user preset files (as listed from the presets folder), with the
// current preset ticked: a header and the factory presets, a header and the user presets when
// there are any, a separator, and the two commands.
juce::PopupMenu buildPresetMenu (const PresetManager& presets, const juce::Array<juce::File>& userPresetFiles);
}
