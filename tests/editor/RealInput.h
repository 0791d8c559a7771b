#pragma once

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <string>

namespace editortest
{
// The display's pointer, first button and keyboard, used as a user does (XTest): the events
// reach JUCE from the display, through its own handling of them, as real input does.
//
// While it lives, it also sees that JUCE handles what its display connection has read. JUCE
// 7.0.5 handles its events when its connection's socket has data; a round trip made on that
// connection outside that handling (a timer's query of the pointer while a menu is open, the
// OpenGL thread's drawing) reads the events that came before the reply into Xlib's queue, where
// they wait for the socket's next data. On an idle display nothing more comes: a click would
// never reach the window. So whenever events wait there, a message JUCE ignores is sent to one of
// its windows, and JUCE handles what waits as that message arrives.
class RealInput : private juce::Timer
{
public:
    RealInput();
    ~RealInput();  // releases the button

    void moveTo (juce::Point<int> screen);
    void press();
    void release();

    // Types plain text (lower-case letters, digits and spaces), key by key, into the window
    // that has the keyboard.
    void type (const std::string& text);

    // Presses and releases one key, named as X names it ("Return", "Escape").
    void key (const char* name);

    // The innermost window the display has under the pointer (its handle; 0 over the bare root),
    // and where the pointer is. A window may be showing as far as JUCE knows before the display
    // has put it there.
    void* innermostUnderThePointer() const;
    juce::Point<int> pointerOnScreen() const;

private:
    void timerCallback() override;
    void button (bool down);
    void keyOf (unsigned long symbol);

    void* display = nullptr;
};
}
