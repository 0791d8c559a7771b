/*
 * Builds the editor's main popup menu, whose item ids come from MainMenuIds so the caller can tell
 * a chosen item by its id alone.
 */
#include "editor/MainMenu.h"

namespace kui
{
juce::PopupMenu buildMainMenu (bool gpuEnabled)
{
    juce::PopupMenu sizes;
    // Each size's id is its percentage plus the offset, so 115 % answers 215, well clear of the
    // command ids 2 to 4.
    for (const auto percentage : windowSizePercentages)
        sizes.addItem (percentage + MainMenuIds::windowSizeOffset, juce::String (percentage) + " %");

    juce::PopupMenu menu;
    menu.addSubMenu (juce::CharPointer_UTF8 ("Tama\xc3\xb1o de la ventana"), sizes);
    menu.addSeparator();
    menu.addItem (MainMenuIds::openPresetsFolder, "Abrir la carpeta de presets");
    // The literal is split after the escapes because a following hex letter would otherwise be
    // read into the last escape.
    menu.addItem (MainMenuIds::gpuRendering, juce::CharPointer_UTF8 ("Aceleraci\xc3\xb3n gr\xc3\xa1" "fica (GPU)"), true, gpuEnabled);
    menu.addItem (MainMenuIds::about, "Acerca de ZIRNO");
    return menu;
}
}
