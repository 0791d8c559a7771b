#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace editortest
{
// The display's pointer, first button and keyboard, used as a user does (XTest): the events
// reach JUCE from the display, through its own handling of them, as real input does.
class RealInput
{
public:
    RealInput();
    ~RealInput();  // releases the button

    void moveTo (juce::Point<int> screen);
    void press();
    void release();
    void clickAt (juce::Point<int> screen);

    // Types plain text (lower-case letters, digits and spaces), key by key, into the window
    // that has the keyboard.
    void type (const std::string& text);

    // Presses and releases one key, named as X names it ("Return", "Escape").
    void key (const char* name);

private:
    void button (bool down);
    void keyOf (unsigned long symbol);

    void* display = nullptr;
};
}
