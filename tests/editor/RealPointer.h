#pragma once

#include <juce_graphics/juce_graphics.h>

namespace editortest
{
// The display's pointer and first button, used as a user does (XTest): the events reach JUCE
// from the display, through its own handling of them, as real input does.
class RealPointer
{
public:
    RealPointer();
    ~RealPointer();  // releases the button

    void moveTo (juce::Point<int> screen);
    void press();
    void release();

private:
    void button (bool down);

    void* display = nullptr;
};
}
