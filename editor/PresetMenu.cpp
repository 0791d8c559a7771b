/*
 * Builds the preset popup menu. Factory presets take consecutive ids from firstFactoryPreset in
 * list order; user files take ids from firstUserPreset, up to the cap. Then come the two commands.
 */
#include "editor/PresetMenu.h"

#include "processor/PresetManager.h"

namespace kui
{
juce::PopupMenu buildPresetMenu (const PresetManager& presets, const juce::Array<juce::File>& userPresetFiles)
{
    juce::PopupMenu menu;
    const auto& current = presets.currentPresetName;

    // Split after the escapes so the following hex letter is not read into the escape.
    menu.addSectionHeader (juce::CharPointer_UTF8 ("DE F\xc3\x81" "BRICA"));

    int id = PresetMenuIds::firstFactoryPreset;
    for (const auto& preset : presets.factoryPresets)
    {
        // Ticking goes by name, so a user file named like a factory preset is ticked alongside it.
        menu.addItem (id, preset.name, true, preset.name == current);
        ++id;
    }

    // The cap keeps user ids below the command ids.
    const auto listed = juce::jmin (userPresetFiles.size(), maxListedUserPresets);

    if (listed > 0)
        menu.addSectionHeader ("MIS PRESETS");

    for (int i = 0; i < listed; ++i)
    {
        const auto name = userPresetFiles.getReference (i).getFileNameWithoutExtension();
        menu.addItem (PresetMenuIds::firstUserPreset + i, name, true, name == current);
    }

    menu.addSeparator();
    menu.addItem (PresetMenuIds::savePreset, juce::CharPointer_UTF8 ("Guardar preset\xe2\x80\xa6"));
    menu.addItem (PresetMenuIds::openPresetsFolder, "Abrir la carpeta de presets");
    return menu;
}
}
