#include "editor/SavePresetDialog.h"

#include "editor/Content.h"
#include "editor/SaveFlash.h"
#include "processor/PresetManager.h"
#include "processor/UserPresetFile.h"
#include "processor/ZirnoProcessor.h"

namespace kui
{
std::unique_ptr<juce::AlertWindow> createSavePresetWindow (const juce::String& initialName,
                                                           juce::Component* associatedComponent)
{
    auto window = std::make_unique<juce::AlertWindow> ("Guardar preset", "Nombre del preset:",
                                                       juce::MessageBoxIconType::NoIcon, associatedComponent);
    window->addTextEditor ("name", initialName, {}, false);
    window->addButton ("Guardar", savePresetButtonResult, juce::KeyPress (juce::KeyPress::returnKey));
    window->addButton ("Cancelar", cancelSaveButtonResult, juce::KeyPress (juce::KeyPress::escapeKey));

    // The keyboard goes to the name field, with the proposed name selected, as soon as the window
    // has the focus: typing at once replaces the name. The dialog's buttons come first in the
    // focus order JUCE gives them, so without this the first button would take the focus and
    // the typed keys would go nowhere; ranked with them, the field comes first, being above them.
    window->getTextEditor ("name")->setExplicitFocusOrder (1);
    return window;
}

juce::File getUserPresetFileForName (const juce::String& typedName)
{
    const auto text = typedName.trim();
    if (text.isEmpty())
        return {};

    const auto name = juce::File::createLegalFileName (text);
    if (name.isEmpty())
        return {};

    // Not getChildFile: it reads a leading "~" as the home folder and a leading ".." as the
    // parent, and a preset name must never lead out of the presets folder.
    const auto folder = PresetManager::getPresetsFolder();
    const juce::File file (folder.getFullPathName() + juce::File::getSeparatorString() + name + userPresetExtension);

    return file.getParentDirectory() == folder ? file : juce::File();
}

void writeUserPreset (juce::Component::SafePointer<Content> content, int result, const juce::String& typedName)
{
    auto* target = content.getComponent();
    if (target == nullptr || result != savePresetButtonResult)
        return;

    const auto file = getUserPresetFileForName (typedName);
    if (file == juce::File())
        return;

    auto* presets = target->processor.presetManager.get();

    if (presets == nullptr || ! writeUserPresetFile (*presets, file))
        return;

    presets->currentPresetName = file.getFileNameWithoutExtension();
    target->savedFlashUntil = juce::Time::getMillisecondCounter() + saveFlashDurationMs;
}

void Content::showSavePresetDialog()
{
    // Owned by the modal component manager from here on, and deleted by it after the answer,
    // unless the content goes first and takes the dialog down with it: then the answer finds
    // neither and saves nothing.
    auto* window = createSavePresetWindow (processor.presetManager->currentPresetName, this).release();
    saveDialog = window;

    window->enterModalState (true,
                             juce::ModalCallbackFunction::create (
                                 [safeThis = SafePointer<Content> (this), safeWindow = saveDialog] (int result) {
                                     if (auto* dialog = safeWindow.getComponent())
                                         writeUserPreset (safeThis, result, dialog->getTextEditorContents ("name"));
                                 }),
                             true);
}
}
