#include "tests/editor/RealInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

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

RealInput::RealInput()
    : display (XOpenDisplay (nullptr))
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (display == nullptr || ! XTestQueryExtension (asDisplay (display), &eventBase, &errorBase, &major, &minor))
        throw std::runtime_error ("no display with XTest");
}

RealInput::~RealInput()
{
    release();
    XCloseDisplay (asDisplay (display));
}

void RealInput::moveTo (juce::Point<int> screen)
{
    XTestFakeMotionEvent (asDisplay (display), -1, screen.x, screen.y, CurrentTime);
    XFlush (asDisplay (display));
}

void RealInput::press() { button (true); }
void RealInput::release() { button (false); }

void RealInput::clickAt (juce::Point<int> screen)
{
    moveTo (screen);
    press();
    release();
}

void RealInput::button (bool down)
{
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

void RealInput::keyOf (unsigned long symbol)
{
    const auto code = XKeysymToKeycode (asDisplay (display), symbol);
    XTestFakeKeyEvent (asDisplay (display), code, True, CurrentTime);
    XTestFakeKeyEvent (asDisplay (display), code, False, CurrentTime);
    XFlush (asDisplay (display));
}
}
