// The plug-in's editor in a host's window on a display, driven with real X mouse and key events
// (XTest): the plug-in reads them from its own display connection through the host's run loop,
// as in a DAW, and the host hears its gestures through the VST3 interfaces. Runs on a virtual
// display, with and without a window manager (see CMakeLists.txt); skipped without one.
#include "tests/host/HostedPlugin.h"
#include "tests/support/MessageLoopWaits.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// What the host hears of one parameter: "begin", "value" and "end", in order.
class GestureRecorder : private juce::AudioProcessorParameter::Listener
{
public:
    explicit GestureRecorder (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~GestureRecorder() override { parameter.removeListener (this); }

    std::string seen() const
    {
        std::string all;
        for (const auto& e : events)
            all += (all.empty() ? "" : " ") + e;
        return all;
    }

    std::vector<std::string> events;

private:
    void parameterValueChanged (int, float) override
    {
        if (events.empty() || events.back() != "value")
            events.push_back ("value");
    }

    void parameterGestureChanged (int, bool starting) override { events.push_back (starting ? "begin" : "end"); }

    juce::AudioProcessorParameter& parameter;
};

// The pointer, the first button and the keyboard of the display, used as a user does, and what
// the display shows of the windows.
struct XInput
{
private:
    // Windows come and go while the tree is walked (a window manager's among them): one gone by
    // the time it is asked about is simply not the one looked for, not an error that ends the
    // program.
    template <typename Walk>
    auto whileWindowsComeAndGo (Walk&& walk) const
    {
        XSync (display, False);
        const auto previous = XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
        const auto result = walk();
        XSync (display, False);
        XSetErrorHandler (previous);
        return result;
    }

public:
    ~XInput()
    {
        if (display != nullptr)
        {
            release();
            XCloseDisplay (display);
        }
    }

    void moveTo (juce::Point<int> screen)
    {
        XTestFakeMotionEvent (display, -1, screen.x, screen.y, CurrentTime);
        XFlush (display);
    }

    void press() { button (True); }
    void release() { button (False); }

    // Types plain text (lower-case letters, digits and spaces), key by key.
    void type (const std::string& text)
    {
        for (const auto c : text)
            key (c == ' ' ? (KeySym) XK_space : (KeySym) c);
    }

    void key (KeySym symbol)
    {
        const auto code = XKeysymToKeycode (display, symbol);
        XTestFakeKeyEvent (display, code, True, CurrentTime);
        XTestFakeKeyEvent (display, code, False, CurrentTime);
        XFlush (display);
    }

    // The innermost window under a screen position, and how many windows lie between it and
    // the given one (-1 when it is not inside that one).
    int depthUnder (juce::Point<int> screen, Window outer) const
    {
        const auto path = windowsUnder (screen);
        for (std::size_t i = 0; i < path.size(); ++i)
            if (path[i] == outer)
                return (int) (path.size() - 1 - i);
        return -1;
    }

    Window innermostUnder (juce::Point<int> screen) const { return windowsUnder (screen).back(); }

    // Where a window's top-left corner is on the screen.
    juce::Point<int> originOf (Window window) const
    {
        int x = 0, y = 0;
        Window child = None;
        XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child);
        return { x, y };
    }

    // A window unmapped or mapped by another client than its own, as a host does to the window
    // it embeds.
    void setMapped (Window window, bool mapped)
    {
        if (mapped)
            XMapWindow (display, window);
        else
            XUnmapWindow (display, window);
        XSync (display, False);
    }

    // The keyboard given to a window, as a user's click in it gives it.
    void giveKeyboardTo (Window window)
    {
        XSetInputFocus (display, window, RevertToParent, CurrentTime);
        XSync (display, False);
    }

    // A host's top-level window brought over the others (through the window manager, if any).
    void raise (Window window)
    {
        XRaiseWindow (display, window);
        XSync (display, False);
    }

    // Whether the window shows the colour, give or take a little, anywhere in the area (in the
    // window's own coordinates), as read back from the display (24-bit TrueColor, as the virtual
    // display's). False while the window cannot be read.
    bool shows (Window window, juce::Rectangle<int> area, juce::Colour colour) const
    {
        auto* image = whileWindowsComeAndGo ([&] {
            return XGetImage (display, window, area.getX(), area.getY(), (unsigned) area.getWidth(),
                              (unsigned) area.getHeight(), AllPlanes, ZPixmap);
        });
        if (image == nullptr)
            return false;

        const auto near = [] (unsigned long channel, juce::uint8 wanted) { return std::abs ((int) (channel & 0xff) - (int) wanted) <= 12; };
        bool found = false;
        for (int y = 0; y < area.getHeight() && ! found; ++y)
            for (int x = 0; x < area.getWidth() && ! found; ++x)
            {
                const auto pixel = XGetPixel (image, x, y);
                found = near (pixel >> 16, colour.getRed()) && near (pixel >> 8, colour.getGreen()) && near (pixel, colour.getBlue());
            }
        XDestroyImage (image);
        return found;
    }

    // A viewable window of that title anywhere on the display (inside a window manager's frame
    // too), or None.
    Window findViewableWindow (const std::string& title) const
    {
        return whileWindowsComeAndGo ([&] { return findIn (DefaultRootWindow (display), title); });
    }

    // Whether the keyboard's input focus is the window or one inside it.
    bool hasFocusInside (Window window) const
    {
        return whileWindowsComeAndGo ([&] {
            Window focus = None;
            int revert = 0;
            XGetInputFocus (display, &focus, &revert);

            for (auto w = focus; w != None && w != PointerRoot; w = parentOf (w))
                if (w == window)
                    return true;
            return false;
        });
    }

    // From now on, notes the top-level windows mapped without a window manager's say, as
    // menus are (override-redirect). A menu then counts as opened even if it closes at once, as
    // one does when a window manager moves the focus on just after the click that opened it.
    void watchForMenus()
    {
        XSelectInput (display, DefaultRootWindow (display), SubstructureNotifyMask);
        XSync (display, False);
        for (XEvent earlier; XPending (display) > 0;)
            XNextEvent (display, &earlier);
        menuMapped = false;
    }

    bool aMenuWasMapped()
    {
        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);
            menuMapped = menuMapped || (event.type == MapNotify && event.xmap.override_redirect);
        }
        return menuMapped;
    }

    Display* display = XOpenDisplay (nullptr);

private:
    bool menuMapped = false;

    // The viewable windows under a screen position, from the root inwards.
    std::vector<Window> windowsUnder (juce::Point<int> screen) const
    {
        const auto root = DefaultRootWindow (display);
        std::vector<Window> path { root };
        for (;;)
        {
            int x = 0, y = 0;
            Window child = None;
            if (! XTranslateCoordinates (display, root, path.back(), screen.x, screen.y, &x, &y, &child) || child == None)
                break;
            path.push_back (child);
        }
        return path;
    }

    void button (Bool down)
    {
        XTestFakeButtonEvent (display, 1, down, CurrentTime);
        XFlush (display);
    }

    Window parentOf (Window window) const
    {
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (! XQueryTree (display, window, &root, &parent, &children, &count))
            return None;
        if (children != nullptr)
            XFree (children);
        return parent == root ? None : parent;
    }

    Window findIn (Window window, const std::string& title) const
    {
        XWindowAttributes attributes {};
        if (! XGetWindowAttributes (display, window, &attributes) || attributes.map_state != IsViewable)
            return None;

        // Read as bytes: JUCE writes the title as UTF-8, which XFetchName does not return.
        XTextProperty name {};
        if (XGetWMName (display, window, &name) && name.value != nullptr)
        {
            const bool match = title == std::string ((const char*) name.value, name.nitems);
            XFree (name.value);
            if (match)
                return window;
        }

        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        Window found = None;
        if (XQueryTree (display, window, &root, &parent, &children, &count))
        {
            for (unsigned int i = 0; i < count && found == None; ++i)
                found = findIn (children[i], title);
            if (children != nullptr)
                XFree (children);
        }
        return found;
    }
};

// Positions in the editor at its opening scale of 0.8 (1280 x 800).
const juce::Point<int> attackKnob { 404, 464 };
const juce::Point<int> saveButton { 1024, 48 };
const juce::Point<int> menuButton { 1212, 48 };
const juce::Point<int> punchButton { 780, 704 };

// The light bars under TIPO's Moderno and Punch buttons, amber when their choice is the one.
const juce::Rectangle<int> modernoLight { 626, 712, 5, 2 };
const juce::Rectangle<int> punchLight { 778, 712, 5, 2 };
const juce::Colour lightAmber { 0xFFFFA24A };

struct HostedOnScreen : ::testing::Test
{
    void SetUp() override
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
            GTEST_SKIP() << "needs a display";

        ASSERT_NE (input.display, nullptr);
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        ASSERT_TRUE (XTestQueryExtension (input.display, &eventBase, &errorBase, &major, &minor));

        // Software drawing: this is about input and what the host hears, not OpenGL.
        ASSERT_TRUE (userFolder().createDirectory());
        ASSERT_TRUE (userFolder().getChildFile ("gpu.txt").replaceWithText ("0"));

        previousErrorHandler = XSetErrorHandler (reportXError);
    }

    void TearDown() override { XSetErrorHandler (previousErrorHandler); }

    // What a desktop host's toolkit does with an X error: it reports it and goes on. JUCE's
    // plug-in code, which installs no handler of its own, counts on one: when a window manager
    // takes away a window that held the focus, JUCE asks about that window as it hears the focus
    // leave, and the answer is an error. Xlib's own handler would end the process there.
    static int reportXError (Display* display, XErrorEvent* error)
    {
        char text[128] = {};
        XGetErrorText (display, error->error_code, text, sizeof (text));
        std::fprintf (stderr, "X error: %s (request %d)\n", text, (int) error->request_code);
        return 0;
    }

    XErrorHandler previousErrorHandler = nullptr;

    static juce::File userFolder()
    {
        return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("NORVANE/ZIRNO");
    }

    // The plug-in's editor in a host window of its own, once the plug-in's window is on screen.
    std::unique_ptr<juce::AudioProcessorEditor> showEditor (juce::AudioPluginInstance& plugin, juce::Point<int> at = { 20, 20 })
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
        if (editor == nullptr)
        {
            ADD_FAILURE() << "the plug-in made no editor";
            return editor;
        }

        editor->setTopLeftPosition (at);
        editor->addToDesktop (0);
        editor->setVisible (true);
        EXPECT_EQ (editor->getWidth(), 1280);

        // The plug-in's own window lies inside the host's embedding window once it is shown.
        // (A window manager may still move the window as it frames it.)
        const auto hostWindow = (Window) (juce::pointer_sized_int) editor->getWindowHandle();
        const auto depthUnderKnob = [&] { return input.depthUnder (editor->localPointToGlobal (attackKnob), hostWindow); };
        EXPECT_TRUE (testsupport::pumpUntil ([&] { return depthUnderKnob() >= 2; }, "the plug-in's window under the knob",
                                             [&] { return "a window " + std::to_string (depthUnderKnob()) + " level(s) inside the host's"; }));
        return editor;
    }

    // A new instance with its editor on screen, the attack knob pressed and dragged up, the
    // button left down; true once the host has heard the drag move the knob.
    struct HeldKnob
    {
        std::unique_ptr<juce::AudioPluginInstance> plugin;
        juce::AudioProcessorParameter* attack = nullptr;
        std::unique_ptr<GestureRecorder> host;  // what the host hears of the attack knob
        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };

    ::testing::AssertionResult openAndHoldTheAttackKnob (HeldKnob& held)
    {
        held.plugin = hosttest::loadZirno();
        held.attack = hosttest::findParameter (*held.plugin, "Ataque");
        if (held.attack == nullptr)
            return ::testing::AssertionFailure() << "no parameter \"Ataque\"";

        held.host = std::make_unique<GestureRecorder> (*held.attack);
        held.editor = showEditor (*held.plugin);
        if (held.editor == nullptr)
            return ::testing::AssertionFailure() << "no editor";

        return pressAndDragAttack (*held.editor, *held.attack, *held.host);
    }

    // Presses the attack knob and drags it up, leaving the button down; true once the host has
    // heard the drag move the knob.
    ::testing::AssertionResult pressAndDragAttack (juce::AudioProcessorEditor& editor, juce::AudioProcessorParameter& attack,
                                                   const GestureRecorder& host)
    {
        const auto knob = editor.localPointToGlobal (attackKnob);
        const auto before = attack.getValue();
        const auto heardBefore = host.events.size();

        input.moveTo (knob);
        input.press();
        auto pressed = testsupport::pumpUntil ([&] { return host.events.size() > heardBefore; }, "the press's gesture",
                                               [&] { return "the host heard \"" + host.seen() + "\""; });
        if (! pressed)
            return pressed;

        input.moveTo (knob.translated (0, -40));
        return testsupport::pumpUntil ([&] { return attack.getValue() != before; }, "the drag to move the knob",
                                       [&] { return "the host heard \"" + host.seen() + "\""; });
    }

    // A real click on GUARDAR; the dialog's window once it is on screen, or None.
    Window openTheSaveDialog (juce::AudioProcessorEditor& editor)
    {
        input.moveTo (editor.localPointToGlobal (saveButton));
        input.press();
        input.release();

        Window dialog = None;
        EXPECT_TRUE (testsupport::pumpUntil ([&] { return (dialog = input.findViewableWindow ("Guardar preset")) != None; },
                                             "the dialog on screen", [] { return std::string ("no dialog"); }));
        return dialog;
    }

    // The files in the user presets folder, by name.
    static juce::StringArray presetFiles()
    {
        juce::StringArray names;
        for (const auto& file : userFolder().getChildFile ("Presets").findChildFiles (juce::File::findFiles, false))
            names.add (file.getFileName());
        names.sort (false);
        return names;
    }

    XInput input;
};
} // namespace

// The window closed while a knob is held, as a user closes a plug-in window mid-drag: the host
// sees the drag's gesture end, so the parameter is not left touched, and the value stays. Once
// the button is up, the next editor (of this instance or of another in the same process) takes
// its first press as a fresh one: the release it never saw must not make it wait for another.
TEST_F (HostedOnScreen, ClosingTheEditorMidDragEndsTheDragAndTheNextEditorTakesTheFirstPress)
{
    for (const auto nextIsAnotherInstance : { false, true })
    {
        SCOPED_TRACE (nextIsAnotherInstance ? "the next editor is another instance's" : "the next editor is the same instance's");

        HeldKnob held;
        ASSERT_TRUE (openAndHoldTheAttackKnob (held));
        const auto dragged = held.attack->getValue();

        held.editor.reset();  // the host closes the window, the button still down
        input.release();
        testsupport::dispatchPendingMessages();

        EXPECT_EQ (held.host->seen(), "begin value end");
        EXPECT_EQ (held.attack->getValue(), dragged);

        auto other = nextIsAnotherInstance ? hosttest::loadZirno() : nullptr;
        auto& nextPlugin = other != nullptr ? *other : *held.plugin;
        auto* nextAttack = hosttest::findParameter (nextPlugin, "Ataque");
        ASSERT_NE (nextAttack, nullptr);
        GestureRecorder nextHost { *nextAttack };

        auto nextEditor = showEditor (nextPlugin);
        ASSERT_NE (nextEditor, nullptr);
        ASSERT_TRUE (pressAndDragAttack (*nextEditor, *nextAttack, nextHost));
        input.release();
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return nextHost.events.back() == "end"; }, "the release's end",
                                             [&] { return "the host heard \"" + nextHost.seen() + "\""; }));
        EXPECT_EQ (nextHost.seen(), "begin value end");
    }
}

// The save dialog opened with a real click takes typing at once: its name field has the
// keyboard focus with the proposed name selected, so the typed name replaces it and Return
// saves under it.
TEST_F (HostedOnScreen, TheSaveDialogTakesTheTypedNameAtOnce)
{
    auto plugin = hosttest::loadZirno();
    auto editor = showEditor (*plugin);
    ASSERT_NE (editor, nullptr);

    // The keyboard is in the host's window before the click, as when the user has been working
    // in it. (Given by the click itself, the window manager's focusing of the host's window for
    // the press races with its focusing of the new dialog: on a busy machine the keyboard then
    // sometimes ends on no window at all, the window manager's focus requests for the dialog
    // having no effect.)
    const auto hostWindow = (Window) (juce::pointer_sized_int) editor->getWindowHandle();
    input.giveKeyboardTo (hostWindow);
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return input.hasFocusInside (hostWindow); }, "the host's window to have the keyboard",
                                         [] { return std::string ("elsewhere"); }));
    testsupport::dispatchPendingMessages();

    // Typed as soon as the display has given the dialog the keyboard.
    const auto dialog = openTheSaveDialog (*editor);
    ASSERT_NE (dialog, (Window) None);
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return input.hasFocusInside (dialog); }, "the dialog to have the keyboard's focus",
                                         [] { return std::string ("the dialog, without the focus"); }));
    input.type ("toma x");
    input.key (XK_Return);

    ASSERT_TRUE (testsupport::pumpUntil ([&] { return input.findViewableWindow ("Guardar preset") == None; },
                                         "the dialog to close", [] { return std::string ("still open"); }));
    testsupport::dispatchPendingMessages();

    EXPECT_EQ (presetFiles().joinIntoString (", ").toStdString(), "toma x.qelp");
}

// A host that hides its window while a knob is held, and keeps the editor, as a DAW does when the
// user closes its plug-in window; or that unmaps the plug-in's own window. The drag ends while
// the window is away: the host hears its gesture end once, and the value stays where the drag
// left it. Once the button is up and the window back, the first click acts on what it hits (the
// ⋯ button opens its menu) and moves no knob.
TEST_F (HostedOnScreen, AKnobHeldAsTheWindowIsHiddenLetsGoAndTheNextClickActs)
{
    for (const auto hideTheHostsWindow : { true, false })
    {
        SCOPED_TRACE (hideTheHostsWindow ? "the host hides its own window" : "the plug-in's own window is unmapped");

        HeldKnob held;
        ASSERT_TRUE (openAndHoldTheAttackKnob (held));
        auto& editor = *held.editor;
        const auto pluginsWindow = input.innermostUnder (editor.localPointToGlobal (attackKnob));

        const auto parameters = held.plugin->getParameters();
        std::vector<float> values;
        for (auto* parameter : parameters)
            values.push_back (parameter->getValue());

        const auto setShown = [&] (bool shown) {
            if (hideTheHostsWindow)
                editor.setVisible (shown);
            else
                input.setMapped (pluginsWindow, shown);
        };

        setShown (false);
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return held.host->events.back() == "end"; }, "the drag to end with its window hidden",
                                             [&] { return "the host heard \"" + held.host->seen() + "\""; }));
        input.release();
        setShown (true);

        // Positions from the plug-in's window itself: a window manager may frame and place the
        // host's window anew, and the host's own idea of where it is can lag behind.
        const auto menuOnScreen = [&] { return input.originOf (pluginsWindow) + menuButton; };
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return input.innermostUnder (menuOnScreen()) == pluginsWindow; },
                                             "the plug-in's window on screen again", [] { return std::string ("not there"); }));

        input.watchForMenus();
        input.moveTo (menuOnScreen());
        input.press();
        input.release();
        EXPECT_TRUE (testsupport::pumpUntil ([&] { return input.aMenuWasMapped(); }, "the menu to open",
                                             [] { return std::string ("no menu"); }));

        EXPECT_EQ (held.host->seen(), "begin value end");
        for (int i = 0; i < parameters.size(); ++i)
            EXPECT_EQ (parameters[i]->getValue(), values[(std::size_t) i]) << parameters[i]->getName (40);

        held.editor.reset();  // takes the menu down
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return input.findViewableWindow ("menu") == None; }, "the menu to close",
                                             [] { return std::string ("still open"); }));
    }
}

// A host that hides its window while the save dialog is open, a name typed, and keeps the editor,
// as a DAW does when the user closes its plug-in window. The dialog goes with the window and
// saves nothing, not even on the Return that would have saved it. Once the window is back, the
// first click acts on what it hits: Punch turns the character to it.
TEST_F (HostedOnScreen, TheSaveDialogGoesWithTheHiddenWindowAndTheNextClickActs)
{
    auto plugin = hosttest::loadZirno();
    auto* character = hosttest::findParameter (*plugin, "Tipo");
    ASSERT_NE (character, nullptr);
    character->setValueNotifyingHost (0.0f);  // Moderno

    auto editor = showEditor (*plugin);
    ASSERT_NE (editor, nullptr);
    const auto pluginsWindow = input.innermostUnder (editor->localPointToGlobal (saveButton));
    const auto presetsBefore = presetFiles();

    ASSERT_NE (openTheSaveDialog (*editor), (Window) None);
    input.type ("nada");

    editor->setVisible (false);
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return input.findViewableWindow ("Guardar preset") == None; },
                                         "the dialog to go with the window hidden", [] { return std::string ("still open"); }));
    input.key (XK_Return);
    testsupport::dispatchPendingMessages();
    editor->setVisible (true);

    // Where the plug-in's window really is, as a window manager may place the host's anew.
    const auto punchOnScreen = [&] { return input.originOf (pluginsWindow) + punchButton; };
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return input.innermostUnder (punchOnScreen()) == pluginsWindow; },
                                         "the plug-in's window on screen again", [] { return std::string ("not there"); }));

    GestureRecorder host { *character };
    input.moveTo (punchOnScreen());
    input.press();
    input.release();
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return ! host.events.empty() && host.events.back() == "end"; }, "the click's gesture",
                                         [&] { return "the host heard \"" + host.seen() + "\""; }));
    EXPECT_EQ (host.seen(), "begin value end");
    EXPECT_EQ (character->getValue(), 1.0f) << "Punch";
    EXPECT_EQ (presetFiles(), presetsBefore);
}

namespace
{
// Apart from the others, on displays of their own (see CMakeLists.txt): opening many editors
// takes a while in a sanitizer build.
struct SeveralHostedEditorsOnScreen : HostedOnScreen
{
};

// One instance of several open in the host, its editor in a host window of its own.
struct OpenInstance
{
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::AudioProcessorParameter* character = nullptr;  // Tipo
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    Window pluginsWindow = None;
};
} // namespace

// Several instances' editors open at once, each in a host window of its own, as a DAW shows a
// lead vocal's and its double's; the host hands every plug-in window one run loop, as DAWs do.
// Whichever editors go, and however often one goes and comes back, each editor still open acts
// on a real click on Punch, as one gesture the host hears, and draws Punch's light.
TEST_F (SeveralHostedEditorsOnScreen, AnEditorActsAndDrawsWhenAnotherEditorGoes)
{
    enum class Do { open, close, clickPunch };
    struct Step
    {
        Do what;
        int instance;
    };

    std::vector<Step> goesAndComesBack;
    for (int round = 0; round < 3; ++round)
        goesAndComesBack.insert (goesAndComesBack.end(),
                                 { { Do::close, 0 }, { Do::clickPunch, 1 }, { Do::open, 0 }, { Do::clickPunch, 1 } });

    struct Case
    {
        const char* name;
        int instances;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        { "two open, the first goes", 2, { { Do::close, 0 }, { Do::clickPunch, 1 } } },
        { "two open, the second goes", 2, { { Do::close, 1 }, { Do::clickPunch, 0 } } },
        { "three open, two go one after the other", 3, { { Do::close, 0 }, { Do::close, 1 }, { Do::clickPunch, 2 } } },
        { "two open, the first goes and comes back three times", 2, goesAndComesBack },
    };

    const auto drawsLit = [&] (const OpenInstance& open, juce::Rectangle<int> light, const char* awaited) {
        const auto other = light == punchLight ? modernoLight : punchLight;
        return testsupport::pumpUntil ([&] { return input.shows (open.pluginsWindow, light, lightAmber)
                                                    && ! input.shows (open.pluginsWindow, other, lightAmber); },
                                       awaited, [] { return std::string ("another picture"); });
    };

    // An editor on screen, over the others, with Moderno set by the host and drawn.
    const auto openEditor = [&] (OpenInstance& open, int index) {
        open.editor = showEditor (*open.plugin, { 20 + 300 * index, 20 + 150 * index });
        if (open.editor == nullptr)
            return ::testing::AssertionFailure() << "no editor";
        open.pluginsWindow = input.innermostUnder (open.editor->localPointToGlobal (punchButton));
        open.character->setValueNotifyingHost (0.0f);
        return drawsLit (open, modernoLight, "Moderno drawn lit");
    };

    // A real click on Punch, heard and drawn; then back to Moderno through the host, drawn too,
    // ready for the next click.
    const auto clickPunch = [&] (OpenInstance& open) {
        input.raise ((Window) (juce::pointer_sized_int) open.editor->getWindowHandle());
        const auto punchOnScreen = [&] { return input.originOf (open.pluginsWindow) + punchButton; };
        auto onTop = testsupport::pumpUntil ([&] { return input.innermostUnder (punchOnScreen()) == open.pluginsWindow; },
                                             "the plug-in's window over the others", [] { return std::string ("another window"); });
        if (! onTop)
            return onTop;

        GestureRecorder host { *open.character };
        input.moveTo (punchOnScreen());
        input.press();
        input.release();
        auto heard = testsupport::pumpUntil ([&] { return ! host.events.empty() && host.events.back() == "end"; }, "the click's gesture",
                                             [&] { return "the host heard \"" + host.seen() + "\""; });
        if (! heard)
            return heard;
        if (host.seen() != "begin value end" || open.character->getValue() != 1.0f)
            return ::testing::AssertionFailure() << "the host heard \"" << host.seen() << "\", Tipo at " << open.character->getValue();

        auto drawn = drawsLit (open, punchLight, "Punch drawn lit");
        if (! drawn)
            return drawn;
        open.character->setValueNotifyingHost (0.0f);
        return drawsLit (open, modernoLight, "Moderno drawn lit again");
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<OpenInstance> open ((std::size_t) c.instances);
        for (int i = 0; i < c.instances; ++i)
        {
            auto& instance = open[(std::size_t) i];
            instance.plugin = hosttest::loadZirno();
            instance.character = hosttest::findParameter (*instance.plugin, "Tipo");
            ASSERT_NE (instance.character, nullptr);
            ASSERT_TRUE (openEditor (instance, i));
        }

        for (std::size_t step = 0; step < c.steps.size(); ++step)
        {
            const auto [what, index] = c.steps[step];
            auto& instance = open[(std::size_t) index];
            auto done = ::testing::AssertionSuccess();
            if (what == Do::open)
                done = openEditor (instance, index);
            else if (what == Do::close)
                instance.editor.reset();
            else
                done = clickPunch (instance);

            if (! done)
            {
                ADD_FAILURE() << "step " << step + 1 << ", instance " << index + 1 << ": " << done.message();
                break;
            }
        }

        for (auto& instance : open)
            instance.editor.reset();
    }
}
