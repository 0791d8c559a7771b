#pragma once

// Driving the content component as a user does: mouse events synthesized at design positions,
// and checks on the gestures a host receives.
#include "editor/Content.h"
#include "tests/unit/PresetTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace editortest
{
// A mouse event on the content at a design position, as JUCE delivers it to the component.
inline juce::MouseEvent mouseAt (kui::Content& content, juce::Point<float> position,
                                 juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                                 int clicks = 1, juce::Point<float> downPosition = { -1.0f, -1.0f })
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &content, &content, now, downPosition.x < 0.0f ? position : downPosition, now,
                             clicks, false);
}

// A press, drag and release as one knob drag: the drag positions in order.
inline void dragFrom (kui::Content& content, juce::Point<float> from, std::initializer_list<juce::Point<float>> path,
                      juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    content.mouseDown (mouseAt (content, from, mods));
    auto last = from;
    for (const auto& p : path)
    {
        content.mouseDrag (mouseAt (content, p, mods, 1, from));
        last = p;
    }
    content.mouseUp (mouseAt (content, last, {}, 1, from));
}

inline void click (kui::Content& content, juce::Point<float> at)
{
    content.mouseDown (mouseAt (content, at));
    content.mouseUp (mouseAt (content, at, {}));
}

// What JUCE sends for a double click: press, release, press, release, then the double click
// (Component::internalMouseUp calls mouseDoubleClick after the second mouseUp).
inline void doubleClick (kui::Content& content, juce::Point<float> at)
{
    click (content, at);
    content.mouseDown (mouseAt (content, at, juce::ModifierKeys::leftButtonModifier, 2));
    content.mouseUp (mouseAt (content, at, {}, 2));
    content.mouseDoubleClick (mouseAt (content, at, {}, 2));
}

inline void wheel (kui::Content& content, juce::Point<float> at, float deltaY, float deltaX = 0.0f)
{
    juce::MouseWheelDetails details {};
    details.deltaX = deltaX;
    details.deltaY = deltaY;
    content.mouseWheelMove (mouseAt (content, at, {}), details);
}

// The first fault in the gestures a host received, or "" when every parameter's gestures are
// balanced: begin and end alternate (never a begin inside an open gesture), every value change
// lies inside a gesture, and nothing is left open.
inline std::string gestureFault (const std::vector<std::string>& events)
{
    std::map<std::string, bool> open;

    for (const auto& e : events)
    {
        if (e.rfind ("begin ", 0) == 0)
        {
            auto& isOpen = open[e.substr (6)];
            if (isOpen)
                return "nested " + e;
            isOpen = true;
        }
        else if (e.rfind ("end ", 0) == 0)
        {
            auto& isOpen = open[e.substr (4)];
            if (! isOpen)
                return "unopened " + e;
            isOpen = false;
        }
        else if (! open[e.substr (0, e.find ('='))])
        {
            return "outside a gesture: " + e;
        }
    }

    for (const auto& [id, isOpen] : open)
        if (isOpen)
            return "left open: " + id;

    return {};
}

inline long countOf (const std::vector<std::string>& events, const std::string& event)
{
    return std::count (events.begin(), events.end(), event);
}

inline float normalised (ZirnoProcessor& processor, const char* id)
{
    return processor.apvts.getParameter (id)->getValue();
}

inline void setNormalised (ZirnoProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.apvts.getParameter (id);
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (value);
    parameter->endChangeGesture();
}
}
