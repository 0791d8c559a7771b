/*
 * Drives the display's pointer through the XTest extension on its own Xlib connection. The
 * constructor opens the connection and refuses to go on without XTest. Each move or button change
 * is sent and flushed at once, and the destructor lets the button go before closing.
 */
#include "tests/editor/RealPointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>

namespace editortest
{
namespace
{
Display* asDisplay (void* display)
{
    return static_cast<Display*> (display);
}
}

RealPointer::RealPointer()
    : display (XOpenDisplay (nullptr))
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (display == nullptr || ! XTestQueryExtension (asDisplay (display), &eventBase, &errorBase, &major, &minor))
        throw std::runtime_error ("no display with XTest");
}

RealPointer::~RealPointer()
{
    release();
    XCloseDisplay (asDisplay (display));
}

void RealPointer::moveTo (juce::Point<int> screen)
{
    XTestFakeMotionEvent (asDisplay (display), -1, screen.x, screen.y, CurrentTime);
    XFlush (asDisplay (display));
}

void RealPointer::press() { button (true); }
void RealPointer::release() { button (false); }

void RealPointer::button (bool down)
{
    // Button 1 is the first button. The flush sends the request now, because nothing else on this
    // connection would push it out.
    XTestFakeButtonEvent (asDisplay (display), 1, down ? True : False, CurrentTime);
    XFlush (asDisplay (display));
}
}
