// The plug-in's editor in a host's window on a display, driven with real X mouse events
// (XTest): the plug-in reads them from its own display connection through the host's run
// loop, as in a DAW, and the host hears its gestures through the VST3 interfaces. Runs on a
// virtual display (see CMakeLists.txt); skipped without one.
#include "tests/host/HostedPlugin.h"
#include "tests/support/MessageLoopWaits.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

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

// The pointer and the first button of the display, moved and pressed as a user does.
struct XMouse
{
    ~XMouse()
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

    // The innermost window under a screen position, and how many windows lie between it and
    // the given one (-1 when it is not inside that one).
    int depthUnder (juce::Point<int> screen, Window outer) const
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

        for (std::size_t i = 0; i < path.size(); ++i)
            if (path[i] == outer)
                return (int) (path.size() - 1 - i);
        return -1;
    }

    Display* display = XOpenDisplay (nullptr);

private:
    void button (Bool down)
    {
        XTestFakeButtonEvent (display, 1, down, CurrentTime);
        XFlush (display);
    }
};

} // namespace

// The window closed while a knob is held, as a user closes a plug-in window mid-drag: the host
// sees the drag's gesture end, so the parameter is not left touched, and the value stays.
TEST (HostedOnScreen, ClosingTheEditorMidDragEndsTheDragsGesture)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs a display";

    XMouse mouse;
    ASSERT_NE (mouse.display, nullptr);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    ASSERT_TRUE (XTestQueryExtension (mouse.display, &eventBase, &errorBase, &major, &minor));

    // Software drawing: this is about the mouse and what the host hears, not OpenGL.
    const auto settings = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("NORVANE/ZIRNO");
    ASSERT_TRUE (settings.createDirectory());
    ASSERT_TRUE (settings.getChildFile ("gpu.txt").replaceWithText ("0"));

    auto plugin = hosttest::loadZirno();
    auto* attack = hosttest::findParameter (*plugin, "Ataque");
    ASSERT_NE (attack, nullptr);
    GestureRecorder host { *attack };

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->setTopLeftPosition (20, 20);
    editor->addToDesktop (0);
    editor->setVisible (true);

    // The attack knob's centre, at the editor's opening scale of 0.8 (1280 x 800).
    ASSERT_EQ (editor->getWidth(), 1280);
    const auto knob = editor->localPointToGlobal (juce::Point<int> (404, 464));
    const auto hostWindow = (Window) (juce::pointer_sized_int) editor->getWindowHandle();

    // The plug-in's own window lies inside the host's embedding window once it is shown.
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return mouse.depthUnder (knob, hostWindow) >= 2; },
                            "the plug-in's window under the knob",
                            [&] { return "a window " + std::to_string (mouse.depthUnder (knob, hostWindow))
                                         + " level(s) inside the host's"; }));

    const auto before = attack->getValue();
    mouse.moveTo (knob);
    mouse.press();
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return ! host.events.empty(); }, "the press's gesture", [&] { return host.seen(); }));

    mouse.moveTo (knob.translated (0, -40));
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return attack->getValue() != before; }, "the drag to move the knob",
                            [&] { return host.seen(); }));
    const auto dragged = attack->getValue();

    editor.reset();  // the host closes the window, the button still down
    mouse.release();
    testsupport::dispatchPendingMessages();

    EXPECT_EQ (host.seen(), "begin value end");
    EXPECT_EQ (attack->getValue(), dragged);
}
