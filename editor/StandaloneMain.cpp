// The standalone program's entry point: JUCE's own, after one check that its window can be
// shown at all. JUCE's standalone wrapper assumes a display: without one it would build its
// window against none and crash. Compiled into the standalone program only.
#include <juce_events/juce_events.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Made by JUCE's standalone wrapper: its application object.
juce::JUCEApplicationBase* juce_CreateApplication();

namespace
{
// DISPLAY's value, or nothing when it is unset or empty.
std::string displayName()
{
    const auto* name = std::getenv ("DISPLAY");
    return name != nullptr && *name != '\0' ? name : "";
}

// Tries the display JUCE will connect to: the named one, or the first local one when no name
// is given.
bool canOpenDisplay (const std::string& name)
{
    auto* display = XOpenDisplay (name.empty() ? ":0.0" : name.c_str());
    if (display == nullptr)
        return false;

    XCloseDisplay (display);
    return true;
}
}

int main (int argc, char* argv[])
{
    const auto name = displayName();
    if (! canOpenDisplay (name))
    {
        const auto which = name.empty() ? std::string ("DISPLAY is not set") : "DISPLAY is " + name;
        std::fprintf (stderr, "ZIRNO needs a graphical session: no X display could be opened (%s).\n", which.c_str());
        return 1;
    }

    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, (const char**) argv);
}
