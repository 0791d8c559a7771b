// The steps that need real windows: menus popping up at their controls, the save-preset dialog
// and the About box entered modally, what closing the editor takes down with it, answers that
// arrive after it closed, and mouse input through the window's peer. Run on a virtual display
// (see CMakeLists.txt); skipped without one.
#include "editor/EditorSettings.h"
#include "editor/ZirnoEditor.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/editor/ForeignHostWindow.h"
#include "tests/editor/RealInput.h"
#include "tests/editor/InteractionTestSupport.h"
#include "tests/support/MessageLoopWaits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
juce::Component* topModal()
{
    return juce::ModalComponentManager::getInstance()->getModalComponent (0);
}

bool nothingModal()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0;
}

// What the modal component manager holds, for a test that waited in vain.
std::string describeModalState()
{
    const auto count = juce::ModalComponentManager::getInstance()->getNumModalComponents();
    std::string seen = std::to_string (count) + " modal component(s)";
    if (auto* top = topModal())
        seen += ", the top one \"" + top->getName().toStdString() + "\" ("
                + (top->isShowing() ? "showing" : "not showing") + ")";
    return seen;
}

::testing::AssertionResult pumpUntilShown()
{
    return testsupport::pumpUntil ([] { return topModal() != nullptr && topModal()->isShowing(); },
                                  "a menu or dialog to show", describeModalState);
}

::testing::AssertionResult pumpUntilDialogShown()
{
    return testsupport::pumpUntil ([] { return dynamic_cast<juce::AlertWindow*> (topModal()) != nullptr; },
                                  "a dialog to show", describeModalState);
}

// Waits for the save dialog, then for its name field to take the keyboard.
::testing::AssertionResult pumpUntilTheNameFieldHasTheKeyboard()
{
    auto shown = pumpUntilDialogShown();
    if (! shown)
        return shown;

    auto* field = dynamic_cast<juce::AlertWindow*> (topModal())->getTextEditor ("name");
    return testsupport::pumpUntil ([&] { return field->hasKeyboardFocus (false); }, "the name field to take the keyboard",
                                   [] { auto* focused = juce::Component::getCurrentlyFocusedComponent();
                                        return "the focus on " + (focused != nullptr ? "\"" + focused->getName().toStdString() + "\""
                                                                                     : std::string ("nothing")); });
}

// Keys as the focused window receives them.
void pressKey (juce::Component& window, const juce::KeyPress& key)
{
    window.keyPressed (key);
}

// Waits for the menus and dialogs to close, then delivers what is already posted: the modal
// component manager calls a closed window's callback in a message of its own.
::testing::AssertionResult waitUntilClosed()
{
    auto closed = testsupport::pumpUntil (nothingModal, "every menu and dialog to close", describeModalState);
    testsupport::dispatchPendingMessages();
    return closed;
}

// Mouse input as the window's peer receives it from the system: JUCE itself turns it into the
// content's presses, drags, releases and double clicks, in its own order and with its own click
// counting. Positions are in design units.
struct WindowMouse
{
    void send (juce::Point<float> at, juce::ModifierKeys buttons)
    {
        time += 40;  // well inside a double click's time
        editor.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at * editor.getScale(),
                                            buttons, juce::MouseInputSource::defaultPressure, 0.0f, time);
    }

    void press (juce::Point<float> at) { send (at, juce::ModifierKeys::leftButtonModifier); }
    void release (juce::Point<float> at) { send (at, {}); }

    ZirnoEditor& editor;
    juce::int64 time = juce::Time::currentTimeMillis();
};

// Counts the frames that draw the editor's content: a child of the content, one design unit
// square, that draws nothing itself. Every repaint of the whole content paints it too, in
// software and through OpenGL (on the OpenGL thread) alike. With OpenGL, the window still draws
// in software what the display asks it to (an exposed area) on the message thread; the two
// ways are also counted apart.
struct PaintCounter : juce::Component
{
    PaintCounter()
    {
        setInterceptsMouseClicks (false, false);
        setBounds (0, 0, 1, 1);
    }

    void paint (juce::Graphics&) override
    {
        if (juce::MessageManager::getInstance()->isThisTheMessageThread())
            ++paintedByTheWindow;
        else
            ++paintedThroughOpenGL;
    }

    int painted() const { return paintedByTheWindow + paintedThroughOpenGL; }

    std::atomic<int> paintedByTheWindow { 0 }, paintedThroughOpenGL { 0 };
};

// Runs the message loop over the editor's next timer tick, seen by its gain-reduction needle,
// which each tick moves towards the meter's reading: the reading is set far from the needle
// first, so there is always a distance to move.
::testing::AssertionResult waitForTick (ZirnoEditor& editor, ZirnoProcessor& processor)
{
    const auto& needle = editor.getContent()->gainReductionNeedle;
    const auto before = needle;
    processor.gainReductionDb = before > 0.6f ? 12.0f : 0.0f;
    return testsupport::pumpUntil ([&] { return needle != before; }, "a tick of the editor's timer",
                                   [] { return std::string ("the needle where it was"); });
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

    // A new editor embedded in a host's window, as a plug-in's is.
    void openEditorIn (editortest::ForeignHostWindow& host)
    {
        editor.reset();
        editor = std::make_unique<ZirnoEditor> (processor);
        editor->addToDesktop (0, host.handle());
        editor->setVisible (true);
    }

    // A new editor in the host's window: it draws, then nothing over the ticks that follow the
    // window's hiding once what it asked for before is drawn, then again once it is shown.
    // Each tick is seen by the needles, which go on following the meters throughout.
    void checkDrawsNothingWhileHidden (editortest::ForeignHostWindow& host)
    {
        openEditorIn (host);
        PaintCounter counter;
        editor->getContent()->addAndMakeVisible (counter);
        const juce::ScopeGuard closeTheEditorFirst { [&] { editor.reset(); } };

        ASSERT_EQ (editor->isGpuAttached(), isGpuEnabled());
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return counter.painted() > 0; }, "the first frame",
                                             [] { return std::string ("none"); }));

        // What the display told the editor before the hiding, it hears before the hiding: the
        // window's coming on screen (its exposure asks for a frame) may still be unread by then
        // on a busy machine. The display delivers a window's events in order, so once the pointer
        // is seen over the window and then away from it, everything before is read. And the
        // pointer is left away: its leaving as the window goes would ask for a frame too (a
        // hovered control's look goes), the display's doing rather than the editor's.
        editortest::RealInput pointer;
        const auto under = [] { return juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse(); };
        pointer.moveTo (editor->getContent()->localPointToGlobal (juce::Point<float> { 40.0f, 40.0f }).toInt());
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return editor->isParentOf (under()); }, "the pointer over the window",
                                             [] { return std::string ("elsewhere"); }));
        pointer.moveTo ({ 1900, 1190 });
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return under() == nullptr; }, "the pointer away from the window",
                                             [] { return std::string ("over it"); }));

        host.setMapped (false);

        // The frames asked for before the hiding may not be drawn yet: the OpenGL thread, starved
        // on a busy machine, can finish one long after, and the window's own drawing waits for
        // its repaint timer. Each way draws, in its next frame, all that has been asked of it by
        // then; so a repaint of one pixel asked of each way now is drawn together with what came
        // before it. Once both are drawn, nothing from before the hiding is left, and whatever is
        // drawn after is the hidden editor's own doing. (A job handed to the OpenGL thread would
        // not mark this: it runs before the frame it lands in paints.)
        const auto byTheWindow = counter.paintedByTheWindow.load();
        const auto throughOpenGL = counter.paintedThroughOpenGL.load();
        counter.repaint();  // the way the content's repaints go: through OpenGL when it is on
        editor->getPeer()->repaint (editor->getLocalArea (&counter, counter.getLocalBounds()));
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return counter.paintedByTheWindow > byTheWindow
                                                          && (! editor->isGpuAttached() || counter.paintedThroughOpenGL > throughOpenGL); },
                                             "the frames asked for before the hiding", [] { return std::string ("not drawn"); }));

        const auto painted = counter.painted();
        for (int tick = 0; tick < 10; ++tick)
            ASSERT_TRUE (waitForTick (*editor, processor));
        EXPECT_EQ (counter.painted() - painted, 0) << "frames drawn while hidden";

        host.setMapped (true);
        EXPECT_TRUE (testsupport::pumpUntil ([&] { return counter.painted() > painted; }, "a frame once shown again",
                                             [] { return std::string ("none"); }));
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
        ASSERT_TRUE (pumpUntilShown());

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
// is open. An editor closed after the choice, before its answer arrives, drops the answer; one
// closed while its menu is open takes the menu down, and nothing is chosen.
TEST_F (OnScreen, AMenuChoiceReachesTheEditorOnlyWhileItIsOpen)
{
    const auto& firstPreset = processor.presetManager->factoryPresets.front().name;

    enum class Close { never, afterTheChoice, withTheMenuOpen };
    for (const auto close : { Close::never, Close::afterTheChoice, Close::withTheMenuOpen })
    {
        SCOPED_TRACE ((int) close);
        if (editor == nullptr)
            SetUp();

        processor.presetManager->currentPresetName = "Before";
        processor.activeSnapshot = 1;

        press ({ 700.0f, 60.0f });
        ASSERT_TRUE (pumpUntilShown());
        juce::Component::SafePointer<juce::Component> menu (topModal());
        menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));

        if (close == Close::withTheMenuOpen)
        {
            editor.reset();
            EXPECT_FALSE (menu != nullptr && menu->isVisible()) << "the menu outlived its editor";
        }
        else
        {
            menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
            if (close == Close::afterTheChoice)
                editor.reset();
        }
        ASSERT_TRUE (waitUntilClosed());

        EXPECT_EQ (processor.presetManager->currentPresetName, close == Close::never ? firstPreset : juce::String ("Before"));
        EXPECT_EQ (processor.activeSnapshot, close == Close::never ? 0 : 1);
    }
}

TEST_F (OnScreen, TheSaveButtonAsksForANameAndSavesIt)
{
    processor.presetManager->currentPresetName = "Actual";
    press (kui::getTopButtonBounds (1).getCentre());
    ASSERT_TRUE (pumpUntilDialogShown());

    auto* dialog = dynamic_cast<juce::AlertWindow*> (topModal());
    EXPECT_EQ (dialog->getName(), "Guardar preset");
    EXPECT_EQ (dialog->getAlertType(), juce::MessageBoxIconType::NoIcon);
    EXPECT_EQ (dialog->getTextEditorContents ("name"), "Actual");

    // The keyboard goes to the name field, the proposed name selected, for typing to replace it.
    EXPECT_TRUE (pumpUntilTheNameFieldHasTheKeyboard());
    EXPECT_EQ (dialog->getTextEditor ("name")->getHighlightedRegion(), juce::Range<int> (0, 6));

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

// Escape saves nothing; nor does an editor closed while its dialog was open, which takes the
// dialog down with it at once (the dialog lays itself out around the editor's content).
TEST_F (OnScreen, TheSaveDialogSavesNothingWhenCancelledOrOrphaned)
{
    processor.presetManager->currentPresetName = "Actual";

    for (const auto closeFirst : { false, true })
    {
        content->handlePresetMenuResult (5000, {});  // the preset menu's "Guardar preset…"
        ASSERT_TRUE (pumpUntilDialogShown());
        juce::Component::SafePointer<juce::AlertWindow> dialog (dynamic_cast<juce::AlertWindow*> (topModal()));
        dialog->getTextEditor ("name")->setText ("Nada");

        if (closeFirst)
        {
            editor.reset();
            EXPECT_EQ (dialog.getComponent(), nullptr) << "the dialog outlived its editor";
        }
        else
        {
            pressKey (*dialog, juce::KeyPress (juce::KeyPress::escapeKey));
        }
        ASSERT_TRUE (waitUntilClosed());
    }

    EXPECT_FALSE (presettest::presetsFolder().getChildFile ("Nada.qelp").exists());
    EXPECT_EQ (processor.presetManager->currentPresetName, "Actual");
}

TEST_F (OnScreen, AboutBoxAndGpuSwitchFromTheMainMenu)
{
    content->handleMainMenuResult (3);
    ASSERT_TRUE (pumpUntilDialogShown());
    auto* about = dynamic_cast<juce::AlertWindow*> (topModal());
    EXPECT_EQ (about->getName(), "ZIRNO");
    EXPECT_EQ (about->getAlertType(), juce::MessageBoxIconType::InfoIcon);
    pressKey (*about, juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (waitUntilClosed());

    // An About box still open when its editor closes goes with it.
    content->handleMainMenuResult (3);
    ASSERT_TRUE (pumpUntilDialogShown());
    {
        juce::Component::SafePointer<juce::Component> box (topModal());
        editor.reset();
        EXPECT_EQ (box.getComponent(), nullptr) << "the About box outlived its editor";
        ASSERT_TRUE (waitUntilClosed());
        SetUp();
    }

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

// A double click on a knob, as the window receives it: the two clicks change nothing, and the
// reset to the default is one gesture of its own after them.
TEST_F (OnScreen, ADoubleClickThroughTheWindowResetsAKnobInAGestureOfItsOwn)
{
    const juce::Point<float> outKnob { 1417.5f, 390.0f };
    presettest::setPlain (processor, "out", 6.0f);
    presettest::HostRecorder host { processor };
    WindowMouse mouse { *editor };

    mouse.release (outKnob);  // the pointer arrives over the knob
    for (int click = 0; click < 2; ++click)
    {
        mouse.press (outKnob);
        mouse.release (outKnob);
    }

    EXPECT_FLOAT_EQ (presettest::plain (processor, "out"), 0.0f);
    EXPECT_EQ (host.events, (std::vector<std::string> { "begin out", "end out", "begin out", "end out",
                                                        "begin out", "out=0.0000", "end out" }));
}

// The window closed while a knob is held, as a host closes it: the drag's gesture ends and the
// value stays where the drag left it.
TEST_F (OnScreen, ClosingTheWindowMidDragEndsTheDragsGesture)
{
    const juce::Point<float> attackKnob { 505.0f, 580.0f };
    presettest::HostRecorder host { processor };
    WindowMouse mouse { *editor };

    mouse.release (attackKnob);
    mouse.press (attackKnob);
    mouse.press (attackKnob.translated (0.0f, -30.0f));
    mouse.press (attackKnob.translated (0.0f, -60.0f));
    const auto dragged = editortest::normalised (processor, "attack");
    ASSERT_EQ (editortest::countOf (host.events, "begin attack"), 1);
    ASSERT_NE (dragged, 0.0f);

    editor.reset();

    EXPECT_EQ (editortest::gestureFault (host.events), "");
    EXPECT_EQ (editortest::normalised (processor, "attack"), dragged);
    EXPECT_FALSE (juce::Desktop::getInstance().getMainMouseSource().isDragging()) << "the process still holds the button down";

    // The button comes up over the next window, which must not take it for a press of its own.
    SetUp();
    WindowMouse { *editor }.release ({ 800.0f, 300.0f });
    EXPECT_EQ (editortest::gestureFault (host.events), "");
}

// The windows of the process that show besides its editors: menus, submenus, dialogs and boxes.
int windowsOpenBesidesTheEditors()
{
    auto& desktop = juce::Desktop::getInstance();
    int open = 0;
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window->isVisible() && dynamic_cast<ZirnoEditor*> (window) == nullptr)
            ++open;
    return open;
}

std::string describeOpenWindows()
{
    return std::to_string (windowsOpenBesidesTheEditors()) + " window(s) besides the editors, " + describeModalState();
}

::testing::AssertionResult pumpUntilMenusShow (int count)
{
    return testsupport::pumpUntil ([=] { return windowsOpenBesidesTheEditors() >= count && topModal() != nullptr && topModal()->isShowing(); },
                                   count == 1 ? "a menu to show" : "a submenu to show", describeOpenWindows);
}

::testing::AssertionResult pumpUntilNothingIsOpen()
{
    return testsupport::pumpUntil ([] { return nothingModal() && windowsOpenBesidesTheEditors() == 0; },
                                   "what was open to go with its window hidden", describeOpenWindows);
}

// Where the pointer is, as the display has it and as JUCE has it, for a wait on it that failed.
std::string describePointer (const editortest::RealInput& input, juce::Component& window)
{
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    auto* under = mouse.getComponentUnderMouse();
    return "the display has the pointer at " + input.pointerOnScreen().toString().toStdString()
           + (input.innermostUnderThePointer() == window.getWindowHandle() ? " in" : " not in") + " the window; JUCE has it at "
           + mouse.getScreenPosition().toString().toStdString()
           + (under == nullptr ? std::string (" over nothing") : " over \"" + under->getName().toStdString() + "\"")
           + (mouse.isDragging() ? ", the button down" : ", the button up");
}

// An item of a shown menu; a negative index counts from the last item.
juce::Component& menuItem (juce::Component& menu, int index)
{
    const auto items = menu.getChildren();
    return *items[index < 0 ? items.size() + index : index];
}

juce::Point<int> menuItemOnScreen (juce::Component& menu, int index)
{
    return menuItem (menu, index).getScreenBounds().getCentre();
}

// A real click on an item of the menu just shown, each step taken once the menu has acknowledged
// the one before. The menu chooses an item on a release only if it had seen the button down with
// the pointer already over it, the release comes over the item it highlights, and it is more than
// 250 ms old by this clock (a release before that ends the click that opened it); a press and a
// release sent back to back pass none of these reliably while its message thread is starved.
::testing::AssertionResult clickMenuItem (editortest::RealInput& input, juce::Component& menu, int index)
{
    // The menu was made before the test saw it showing, so it is at least as old as this.
    const auto seenOpen = juce::Time::getMillisecondCounter();
    auto& item = menuItem (menu, index);
    const auto& mouse = juce::Desktop::getInstance().getMainMouseSource();
    const auto lastSeen = [&] { return describePointer (input, menu) + (menu.isShowing() ? ", the menu showing" : ", the menu gone"); };

    // The menu shows the item it highlights as its selected one, to a screen reader too. The
    // press must land in the menu's own window: one JUCE places before the display has it there
    // may still show its items highlighted at a pointer that is over another window.
    input.moveTo (item.getScreenBounds().getCentre());
    auto step = testsupport::pumpUntil ([&] { auto* handler = item.getAccessibilityHandler();
                                              return input.innermostUnderThePointer() == menu.getWindowHandle()
                                                     && handler != nullptr && handler->getCurrentState().isSelected(); },
                                        "the menu to highlight the item under the pointer", lastSeen);
    if (! step)
        return step;

    input.press();
    step = testsupport::pumpUntil ([&] { return mouse.isDragging(); }, "the menu to see the button down", lastSeen);
    if (step)
        step = testsupport::pumpUntil ([&] { return juce::Time::getMillisecondCounter() > seenOpen + 250; },
                                       "the menu to take a release as a choice", [] { return std::string ("a clock that stands still"); });
    input.release();
    return step;
}

int presetFilesWritten()
{
    return presettest::presetsFolder().getNumberOfChildFiles (juce::File::findFiles);
}

const auto punchButton = kui::getChoiceButtonBounds (2, 2).getCentre();

// Waits until the last thing the host heard starts with the text.
::testing::AssertionResult pumpUntilHeard (const presettest::HostRecorder& recorder, const std::string& event)
{
    return testsupport::pumpUntil ([&] { return ! recorder.events.empty() && recorder.events.back().rfind (event, 0) == 0; },
                                   event.c_str(),
                                   [&] { return "the host heard " + std::to_string (recorder.events.size()) + " event(s)"; });
}

// A real click on a control. The window it is in may still be on its way to the screen, and JUCE
// learns where a window inside a host's window is on the screen only as the pointer enters it:
// before that, where the control is on the screen, as JUCE has it, may be wrong. And a window that
// comes under a still pointer brings the content no move, so the content would never learn what
// it is over. So the pointer comes to rest in the window first, and moves onto the control once
// the display and JUCE both have it in that window.
::testing::AssertionResult clickOn (editortest::RealInput& input, kui::Content& content, juce::Point<float> design)
{
    input.moveTo (content.localPointToGlobal (design).toInt().translated (-1, 0));
    auto over = testsupport::pumpUntil ([&] { auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
                                              return input.innermostUnderThePointer() == content.getWindowHandle()
                                                     && (under == &content || content.isParentOf (under)); },
                                        "the pointer in the window", [&] { return describePointer (input, content); });
    if (over)
    {
        input.moveTo (content.localPointToGlobal (design).toInt());
        over = testsupport::pumpUntil ([&] { return content.hoveredControl == content.hitTestControl (design); },
                                       "the pointer over the control", [&] { return describePointer (input, content); });
    }
    input.press();
    input.release();
    return over;
}

// A real click on Punch, on an editor whose tipo is another: it acts at once, as one gesture.
void checkAClickOnPunchActs (ZirnoProcessor& processor, editortest::RealInput& input, kui::Content& content)
{
    editortest::setNormalised (processor, "tipo", 0.0f);
    presettest::HostRecorder recorder { processor };

    ASSERT_TRUE (clickOn (input, content, punchButton));
    ASSERT_TRUE (pumpUntilHeard (recorder, "end tipo"));
    EXPECT_EQ (recorder.events, (std::vector<std::string> { "begin tipo", "tipo=2.0000", "end tipo" }));
}
}

// A host that hides its window keeps the editor, whose JUCE is not told. While the display shows
// nothing of it, the editor draws nothing, in software or through OpenGL, and its needles still
// follow the meters; once the window is back, it draws again by itself.
TEST_F (OnScreen, AnEditorInAHiddenHostWindowDrawsNothingUntilItIsShownAgain)
{
    for (const auto gpu : { false, true })
    {
        SCOPED_TRACE (gpu ? "drawn through OpenGL" : "drawn in software");
        editor.reset();
        setGpuEnabled (gpu);
        editortest::ForeignHostWindow host { 1280, 800 };
        checkDrawsNothingWhileHidden (host);
    }
}

// A knob held with the real pointer as the host hides its window, the editor kept: at its next
// tick the editor lets go of the mouse. The drag's gesture ends once and the value stays, no value
// popup is left for the window's return (the pointer has not moved, but the window is gone from
// under it), and once the button is up and the window back, the next press there is a fresh one
// on what it hits.
TEST_F (OnScreen, AKnobHeldAsItsHostWindowIsHiddenLetsGoOfTheMouse)
{
    const juce::Point<float> attackKnob { 505.0f, 580.0f };
    const juce::Point<float> outKnob { 1417.5f, 390.0f };

    editor.reset();
    editortest::ForeignHostWindow host { 1280, 800 };
    openEditorIn (host);
    const juce::ScopeGuard closeTheEditorFirst { [&] { editor.reset(); } };
    const auto onScreen = [&] (juce::Point<float> design) { return editor->getContent()->localPointToGlobal (design).toInt(); };

    presettest::HostRecorder recorder { processor };
    editortest::RealInput pointer;
    const auto heard = [&] (const std::string& event) { return pumpUntilHeard (recorder, event); };

    pointer.moveTo (onScreen (attackKnob));
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return editor->getContent()->hoveredControl >= 0; }, "the pointer over the knob",
                                         [] { return std::string ("not over it"); }));
    pointer.press();
    pointer.moveTo (onScreen (attackKnob.translated (0.0f, -60.0f)));
    ASSERT_TRUE (heard ("attack="));
    const auto dragged = editortest::normalised (processor, "attack");

    host.setMapped (false);
    ASSERT_TRUE (heard ("end attack"));
    EXPECT_EQ (editortest::gestureFault (recorder.events), "");
    EXPECT_EQ (editortest::countOf (recorder.events, "end attack"), 1);
    EXPECT_EQ (editortest::normalised (processor, "attack"), dragged);
    EXPECT_EQ (editor->getContent()->hoveredControl, -1) << "a value popup left on the knob";

    pointer.release();
    host.setMapped (true);
    const auto before = recorder.events.size();
    pointer.moveTo (onScreen (outKnob));
    pointer.press();
    pointer.release();
    ASSERT_TRUE (heard ("end out"));
    EXPECT_EQ (std::vector<std::string> (recorder.events.begin() + (long) before, recorder.events.end()),
               (std::vector<std::string> { "begin out", "end out" }));
    EXPECT_EQ (editortest::normalised (processor, "attack"), dragged);
}

// A host that hides its window, the editor kept, while a menu, the save dialog or the About box
// that the editor opened is on screen. At its next tick the editor takes it down, as it does when
// it closes: a menu answers nothing, the dialog saves nothing, not even on a Return pressed after
// the window went. Once the window is back, the first real click on a control acts.
TEST_F (OnScreen, WhatTheEditorOpenedGoesWithItsHiddenHostWindowAndTheNextClickActs)
{
    editor.reset();
    editortest::ForeignHostWindow host { 1280, 800 };
    openEditorIn (host);
    const juce::ScopeGuard closeTheEditorFirst { [&] { editor.reset(); } };
    auto& shown = *editor->getContent();
    editortest::RealInput input;
    const auto click = [&] (juce::Rectangle<float> design) { return clickOn (input, shown, design.getCentre()); };

    const auto openMainMenu = [&] {
        auto clicked = click (kui::getTopButtonBounds (3));
        return clicked ? pumpUntilMenusShow (1) : clicked;
    };

    struct Case
    {
        const char* opened;
        std::function<::testing::AssertionResult()> open;
    };
    const Case cases[] = {
        { "the save dialog, a name typed", [&] {
             auto ready = click (kui::getTopButtonBounds (1));
             ready = ready ? pumpUntilTheNameFieldHasTheKeyboard() : ready;
             input.type ("nada");
             return ready; } },
        { "the preset menu", [&] {
             auto clicked = click (kui::getPresetNameArea());
             return clicked ? pumpUntilMenusShow (1) : clicked; } },
        { "the main menu", openMainMenu },
        { "the window size submenu", [&] {
             auto opened = openMainMenu();
             if (opened)
                 input.moveTo (menuItemOnScreen (*topModal(), 0));
             return opened ? pumpUntilMenusShow (2) : opened; } },
        { "the About box", [&] {
             auto opened = openMainMenu();
             if (opened)
                 opened = clickMenuItem (input, *topModal(), -1);
             return opened ? pumpUntilDialogShown() : opened; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.opened);
        const auto scale = editor->getScale();

        // The user comes from the host's own window, which has the keyboard; the click then gives
        // it to the menu, as in a DAW. (Had the editor's own window held it, JUCE's menus would
        // close by themselves as it went, and the case would show nothing.)
        host.takeKeyboard();
        ASSERT_TRUE (c.open());

        host.setMapped (false);
        ASSERT_TRUE (pumpUntilNothingIsOpen());
        input.key ("Return");
        testsupport::dispatchPendingMessages();

        host.setMapped (true);
        checkAClickOnPunchActs (processor, input, shown);
        EXPECT_EQ (presetFilesWritten(), 0);
        EXPECT_EQ (editor->getScale(), scale) << "a size chosen";
    }
}

// The save dialog is modal, and JUCE keeps one modal state for the whole process: one left open
// over a hidden window would hold every editor of every instance in a host. Taken down with that
// window, it leaves another editor free to act on its first click.
TEST_F (OnScreen, ASaveDialogInAHiddenHostWindowHoldsNoOtherEditor)
{
    editor.reset();
    editortest::ForeignHostWindow firstHost { 1280, 800 };
    openEditorIn (firstHost);
    const juce::ScopeGuard closeTheEditorFirst { [&] { editor.reset(); } };
    editortest::RealInput input;

    ASSERT_TRUE (clickOn (input, *editor->getContent(), kui::getTopButtonBounds (1).getCentre()));
    ASSERT_TRUE (pumpUntilTheNameFieldHasTheKeyboard());
    input.type ("nada");

    // Another instance's editor in a host window of its own, over the first one.
    ZirnoProcessor secondProcessor;
    editortest::ForeignHostWindow secondHost { 1280, 800 };
    ZirnoEditor second { secondProcessor };
    second.addToDesktop (0, secondHost.handle());
    second.setVisible (true);

    firstHost.setMapped (false);
    ASSERT_TRUE (pumpUntilNothingIsOpen());
    checkAClickOnPunchActs (secondProcessor, input, *second.getContent());
    EXPECT_EQ (presetFilesWritten(), 0);
}
