// JUCE's own display connection, to see what waits in its queue.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "tests/editor/RealInput.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <stdexcept>

namespace editortest
{
namespace
{
// The display is kept as an untyped pointer, so each Xlib call here casts it back through this
// helper.
Display* asDisplay (void* display)
{
    return static_cast<Display*> (display);
}

// Where the pointer is, and the child of the window that it is in (None when in none of them).
struct Pointer
{
    Window child = None;
    juce::Point<int> onScreen;
};

// Only the root-relative position and the child window are kept; the window-relative coordinates
// and button mask are discarded.
Pointer pointerIn (Display* display, Window window)
{
    Pointer pointer;
    Window root = None;
    int x = 0, y = 0;
    unsigned int buttons = 0;
    XQueryPointer (display, window, &root, &pointer.child, &pointer.onScreen.x, &pointer.onScreen.y, &x, &y, &buttons);
    return pointer;
}
}

// This opens a second X connection of its own, apart from JUCE's, and throws unless a display with
// the XTest extension is available; the timer then polls every 10 ms.
RealInput::RealInput()
    : display (XOpenDisplay (nullptr))
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (display == nullptr || ! XTestQueryExtension (asDisplay (display), &eventBase, &errorBase, &major, &minor))
        throw std::runtime_error ("no display with XTest");
    startTimer (10);
}

void RealInput::timerCallback()
{
    auto* juceDisplay = juce::XWindowSystem::getInstance()->getDisplay();
    auto* peer = juce::ComponentPeer::getNumPeers() > 0 ? juce::ComponentPeer::getPeer (0) : nullptr;
    if (juceDisplay == nullptr || peer == nullptr)
        return;

    // JUCE's thread uses this same connection, so it is locked while counting events already
    // buffered, without reading the socket.
    XLockDisplay (juceDisplay);
    const auto waiting = XEventsQueued (juceDisplay, QueuedAlready);
    XUnlockDisplay (juceDisplay);
    if (waiting == 0)
        return;

    // When events wait unread, a client message goes through this connection to the first peer's
    // window, so fresh data arrives on JUCE's connection.
    XEvent message {};
    message.xclient.type = ClientMessage;
    message.xclient.window = (Window) peer->getNativeHandle();
    message.xclient.message_type = XInternAtom (asDisplay (display), "ZIRNO_TEST_EVENTS_WAIT", False);
    message.xclient.format = 32;
    XSendEvent (asDisplay (display), message.xclient.window, False, NoEventMask, &message);
    XFlush (asDisplay (display));
}

RealInput::~RealInput()
{
    // The timer stops first so no message is sent during teardown, and button 1 is released so it
    // isn't left held.
    stopTimer();
    release();
    XCloseDisplay (asDisplay (display));
}

void RealInput::moveTo (juce::Point<int> screen)
{
    // Screen -1 means the pointer's current screen.
    XTestFakeMotionEvent (asDisplay (display), -1, screen.x, screen.y, CurrentTime);
    XFlush (asDisplay (display));
}

void RealInput::press() { button (true); }
void RealInput::release() { button (false); }

void RealInput::button (bool down)
{
    // Button 1 is the primary button.
    XTestFakeButtonEvent (asDisplay (display), 1, down ? True : False, CurrentTime);
    XFlush (asDisplay (display));
}

void RealInput::type (const std::string& text)
{
    for (const auto c : text)
        keyOf (c == ' ' ? (KeySym) XK_space : (KeySym) c);
}

void RealInput::key (const char* name)
{
    keyOf (XStringToKeysym (name));
}

void* RealInput::innermostUnderThePointer() const
{
    Window window = DefaultRootWindow (asDisplay (display)), innermost = None;
    // Descends from the root one child at a time while the pointer lies inside one, so innermost
    // ends as the deepest window, or None over the bare root.
    while ((window = pointerIn (asDisplay (display), window).child) != None)
        innermost = window;
    return reinterpret_cast<void*> (innermost);
}

juce::Point<int> RealInput::pointerOnScreen() const
{
    return pointerIn (asDisplay (display), DefaultRootWindow (asDisplay (display))).onScreen;
}

void RealInput::keyOf (unsigned long symbol)
{
    const auto code = XKeysymToKeycode (asDisplay (display), symbol);
    // A press and a release of the same keycode.
    XTestFakeKeyEvent (asDisplay (display), code, True, CurrentTime);
    XTestFakeKeyEvent (asDisplay (display), code, False, CurrentTime);
    XFlush (asDisplay (display));
}
}
