// The steps that need real windows: menus popping up at their controls, the save-preset dialog
// and the About box entered modally, and answers that arrive after the editor closed. Run on a
// virtual display (see CMakeLists.txt); skipped without one.
#include "editor/EditorSettings.h"
#include "editor/ZirnoEditor.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/editor/InteractionTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace juce
{
// JUCE's own step of its message loop (this build has no modal loops to run it for us).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
// Runs the message loop until the condition holds or two seconds have passed.
bool pumpUntil (const std::function<bool()>& condition)
{
    const auto end = juce::Time::getMillisecondCounter() + 2000;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
    }
    return true;
}

// Keys as the focused window receives them.
void pressKey (juce::Component& window, const juce::KeyPress& key)
{
    window.keyPressed (key);
}

juce::Component* topModal()
{
    return juce::ModalComponentManager::getInstance()->getModalComponent (0);
}

bool nothingModal()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0;
}

// Waits for the menus and dialogs to close, then delivers what is already posted: the modal
// component manager calls a closed window's callback in a message of its own.
bool waitUntilClosed()
{
    const auto closed = pumpUntil (nothingModal);
    for (int idle = 0; idle < 5;)
        idle = juce::dispatchNextMessageOnSystemQueue (true) ? 0 : idle + 1;
    return closed;
}

template <typename ComponentType>
std::vector<ComponentType*> childrenOfType (juce::Component& parent)
{
    std::vector<ComponentType*> found;
    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<ComponentType*> (child))
            found.push_back (typed);
    return found;
}

struct OnScreen : ::testing::Test
{
    void SetUp() override
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
            GTEST_SKIP() << "needs a display";

        presettest::clearPresetsFolder();
        setGpuEnabled (false);
        editor = std::make_unique<ZirnoEditor> (processor);
        editor->setTopLeftPosition (20, 20);
        editor->addToDesktop (0);
        editor->setVisible (true);
        content = editor->getContent();
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        while (auto* modal = topModal())
            modal->exitModalState (0);
        waitUntilClosed();
        editor.reset();
    }

    void press (juce::Point<float> at) { editortest::click (*content, at); }

    // The screen rectangle a menu opens against: its design rectangle through the window's scale.
    juce::Rectangle<int> onScreen (juce::Rectangle<int> designArea) const
    {
        return content->localAreaToGlobal (designArea);
    }

    ZirnoProcessor processor;
    std::unique_ptr<ZirnoEditor> editor;
    kui::Content* content = nullptr;
};

TEST_F (OnScreen, MenusOpenAtTheirControlsAndDismissingThemChangesNothing)
{
    processor.activeSnapshot = 1;
    const auto name = processor.presetManager->currentPresetName;

    struct MenuCase
    {
        juce::Point<float> at;
        juce::Rectangle<int> target;
    };
    const MenuCase menus[] = { { { 700.0f, 60.0f }, { 641, 44, 300, 44 } },
                               { kui::getTopButtonBounds (3).getCentre(), { 1488, 42, 55, 35 } } };

    for (const auto& menu : menus)
    {
        press (menu.at);
        ASSERT_TRUE (pumpUntil ([] { return topModal() != nullptr && topModal()->isShowing(); }));

        const auto target = onScreen (menu.target);
        const auto shown = topModal()->getScreenBounds();
        EXPECT_GE (shown.getY(), target.getBottom() - 2) << "below its control";
        EXPECT_TRUE (shown.getX() < target.getRight() && shown.getRight() > target.getX()) << shown.toString();

        EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
        ASSERT_TRUE (waitUntilClosed());
    }

    EXPECT_EQ (processor.activeSnapshot, 1);
    EXPECT_EQ (processor.presetManager->currentPresetName, name);
}

// The first factory preset chosen from the menu with the keyboard: it loads while the editor
// is open, and is dropped when the editor was closed before the choice arrived.
TEST_F (OnScreen, AMenuChoiceReachesTheEditorOnlyWhileItIsOpen)
{
    const auto& firstPreset = processor.presetManager->factoryPresets.front().name;

    for (const auto closeFirst : { false, true })
    {
        if (editor == nullptr)
            SetUp();

        processor.presetManager->currentPresetName = "Before";
        processor.activeSnapshot = 1;

        press ({ 700.0f, 60.0f });
        ASSERT_TRUE (pumpUntil ([] { return topModal() != nullptr && topModal()->isShowing(); }));
        auto* menu = topModal();
        menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));

        if (closeFirst)
            editor.reset();

        menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (waitUntilClosed());

        EXPECT_EQ (processor.presetManager->currentPresetName, closeFirst ? juce::String ("Before") : firstPreset);
        EXPECT_EQ (processor.activeSnapshot, closeFirst ? 1 : 0);
    }
}

TEST_F (OnScreen, TheSaveButtonAsksForANameAndSavesIt)
{
    processor.presetManager->currentPresetName = "Actual";
    press (kui::getTopButtonBounds (1).getCentre());
    ASSERT_TRUE (pumpUntil ([] { return dynamic_cast<juce::AlertWindow*> (topModal()) != nullptr; }));

    auto* dialog = dynamic_cast<juce::AlertWindow*> (topModal());
    EXPECT_EQ (dialog->getName(), "Guardar preset");
    EXPECT_EQ (dialog->getAlertType(), juce::MessageBoxIconType::NoIcon);
    EXPECT_EQ (dialog->getTextEditorContents ("name"), "Actual");

    // The message is shown in a label that reads the title and the message together.
    const auto labels = childrenOfType<juce::Label> (*dialog);
    ASSERT_EQ (labels.size(), 1u);
    EXPECT_EQ (labels[0]->getText(), "Guardar preset. Nombre del preset:");

    auto buttons = childrenOfType<juce::TextButton> (*dialog);
    ASSERT_EQ (buttons.size(), 2u);
    EXPECT_EQ (buttons[0]->getButtonText(), "Guardar");
    EXPECT_EQ (buttons[0]->getCommandID(), 1);
    EXPECT_TRUE (buttons[0]->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (buttons[1]->getButtonText(), "Cancelar");
    EXPECT_EQ (buttons[1]->getCommandID(), 0);
    EXPECT_TRUE (buttons[1]->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::escapeKey)));

    dialog->getTextEditor ("name")->setText ("  Toma: 2  ");
    pressKey (*dialog, juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (waitUntilClosed());

    EXPECT_TRUE (presettest::presetsFolder().getChildFile ("Toma 2.qelp").existsAsFile());
    EXPECT_EQ (processor.presetManager->currentPresetName, "Toma 2");
    EXPECT_NE (content->savedFlashUntil, 0u);
}

// Escape, and an editor closed while its dialog was open, save nothing.
TEST_F (OnScreen, TheSaveDialogSavesNothingWhenCancelledOrOrphaned)
{
    processor.presetManager->currentPresetName = "Actual";

    for (const auto closeFirst : { false, true })
    {
        content->handlePresetMenuResult (5000, {});  // the preset menu's "Guardar preset…"
        ASSERT_TRUE (pumpUntil ([] { return dynamic_cast<juce::AlertWindow*> (topModal()) != nullptr; }));
        auto* dialog = dynamic_cast<juce::AlertWindow*> (topModal());
        dialog->getTextEditor ("name")->setText ("Nada");

        if (closeFirst)
            editor.reset();

        pressKey (*dialog, juce::KeyPress (closeFirst ? juce::KeyPress::returnKey : juce::KeyPress::escapeKey));
        ASSERT_TRUE (waitUntilClosed());
    }

    EXPECT_FALSE (presettest::presetsFolder().getChildFile ("Nada.qelp").exists());
    EXPECT_EQ (processor.presetManager->currentPresetName, "Actual");
}

TEST_F (OnScreen, AboutBoxAndGpuSwitchFromTheMainMenu)
{
    content->handleMainMenuResult (3);
    ASSERT_TRUE (pumpUntil ([] { return dynamic_cast<juce::AlertWindow*> (topModal()) != nullptr; }));
    auto* about = dynamic_cast<juce::AlertWindow*> (topModal());
    EXPECT_EQ (about->getName(), "ZIRNO");
    EXPECT_EQ (about->getAlertType(), juce::MessageBoxIconType::InfoIcon);
    pressKey (*about, juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (waitUntilClosed());

    ASSERT_FALSE (editor->isGpuAttached());
    content->handleMainMenuResult (4);
    EXPECT_TRUE (isGpuEnabled());
    EXPECT_TRUE (editor->isGpuAttached());
    content->handleMainMenuResult (4);
    EXPECT_FALSE (isGpuEnabled());
    EXPECT_FALSE (editor->isGpuAttached());

    content->handleMainMenuResult (215);
    EXPECT_EQ (editor->getWidth(), 1840);
    content->handleMainMenuResult (160);
    EXPECT_EQ (editor->getWidth(), 960);
}
}
