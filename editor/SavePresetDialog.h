#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace kui
{
class Content;

// The result values of the dialog's two buttons.
inline constexpr int savePresetButtonResult = 1;
inline constexpr int cancelSaveButtonResult = 0;

// The dialog that asks for a preset name: the text field "name" starts with the given name;
// "Guardar" (Return) answers 1 and "Cancelar" (Escape) 0. Centred on the component.
std::unique_ptr<juce::AlertWindow> createSavePresetWindow (const juce::String& initialName,
                                                           juce::Component* associatedComponent);

// The file a typed preset name is saved as: trimmed, stripped of the characters that file
// names cannot hold and shortened to 128 characters, inside the presets folder (created when
// missing). An empty file when nothing of the name remains.
juce::File getUserPresetFileForName (const juce::String& typedName);

// The dialog's answer: when it was "Guardar" and the content still exists, writes the current
// parameter values as the preset file of the typed name (replacing one of that name), then
// makes it the current preset and lights the header's saved indicator for 2.5 seconds. Any
// failure is silent and changes nothing.
void writeUserPreset (juce::Component::SafePointer<Content> content, int result, const juce::String& typedName);
}
