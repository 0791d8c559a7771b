#include "editor/Content.h"

#include "editor/AboutBox.h"
#include "editor/EditorSettings.h"
#include "editor/MainMenu.h"
#include "editor/PresetMenu.h"
#include "editor/ZirnoEditor.h"
#include "processor/PresetManager.h"
#include "processor/ZirnoProcessor.h"

#include <cmath>

namespace kui
{
namespace
{
// Design rectangles rounded to whole units the way the menus were laid out: halves go to the
// even neighbour (1487.5 -> 1488, 42.5 -> 42).
juce::Rectangle<int> toWholeUnits (juce::Rectangle<float> area)
{
    const auto whole = [] (float v) { return (int) std::nearbyint (v); };
    return { whole (area.getX()), whole (area.getY()), whole (area.getWidth()), whole (area.getHeight()) };
}

// Asks the desktop to show the folder in its file manager. Where no opener is installed
// nothing happens.
void openPresetsFolder()
{
    PresetManager::getPresetsFolder().startAsProcess();
}
}

void Content::showPresetMenu()
{
    const auto files = PresetManager::getUserPresetFiles();
    const auto area = toWholeUnits (getPresetNameArea());

    menuShowing = true;
    buildPresetMenu (*processor.presetManager, files)
        .showMenuAsync (juce::PopupMenu::Options()
                            .withTargetScreenArea (localAreaToGlobal (area))
                            .withPreferredPopupDirection (juce::PopupMenu::Options::PopupDirection::downwards),
                        makePresetMenuCallback (files));
}

void Content::showMainMenu()
{
    const auto area = toWholeUnits (getTopButtonBounds (3));

    menuShowing = true;
    buildMainMenu (isGpuEnabled())
        .showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea (localAreaToGlobal (area)),
                        makeMainMenuCallback());
}

// The menus answer after the press has returned, in a message of their own; the content
// dismisses its menu when it goes, but the answer may already be posted then. So the answers
// hold the content weakly and are dropped when it is gone.
std::function<void (int)> Content::makePresetMenuCallback (const juce::Array<juce::File>& files)
{
    return [safeThis = SafePointer<Content> (this), files] (int result) {
        if (auto* content = safeThis.getComponent())
        {
            content->menuShowing = false;
            content->handlePresetMenuResult (result, files);
        }
    };
}

std::function<void (int)> Content::makeMainMenuCallback()
{
    return [safeThis = SafePointer<Content> (this)] (int result) {
        if (auto* content = safeThis.getComponent())
        {
            content->menuShowing = false;
            content->handleMainMenuResult (result);
        }
    };
}

void Content::handlePresetMenuResult (int result, const juce::Array<juce::File>& files)
{
    if (result >= PresetMenuIds::firstFactoryPreset && result < PresetMenuIds::firstUserPreset)
    {
        processor.presetManager->loadFactoryPreset (result - PresetMenuIds::firstFactoryPreset);
        processor.activeSnapshot = 0;
    }
    else if (result >= PresetMenuIds::firstUserPreset && result < PresetMenuIds::savePreset)
    {
        // The entry that was listed when the menu opened, even if the folder changed since.
        const auto index = result - PresetMenuIds::firstUserPreset;
        processor.presetManager->loadUserPreset (index < files.size() ? files.getReference (index) : juce::File());
        processor.activeSnapshot = 0;
    }
    else if (result == PresetMenuIds::savePreset)
    {
        showSavePresetDialog();
    }
    else if (result == PresetMenuIds::openPresetsFolder)
    {
        openPresetsFolder();
    }
}

void Content::handleMainMenuResult (int result)
{
    if (result > MainMenuIds::windowSizeOffset && result < 300)
    {
        if (onScaleChange)
            onScaleChange ((float) (result - MainMenuIds::windowSizeOffset) / 100.0f);
    }
    else if (result == MainMenuIds::openPresetsFolder)
    {
        openPresetsFolder();
    }
    else if (result == MainMenuIds::about)
    {
        aboutBox = showAboutBox (*this);
    }
    else if (result == MainMenuIds::gpuRendering)
    {
        setGpuEnabled (! isGpuEnabled());

        if (auto* editor = findParentComponentOfClass<ZirnoEditor>())
            editor->applyGpuSetting();
    }
}
}
