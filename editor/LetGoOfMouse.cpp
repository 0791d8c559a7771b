#include "editor/LetGoOfMouse.h"

namespace kui
{
void letGoOfMouse (juce::Component& component)
{
    auto* peer = component.getPeer();
    if (peer == nullptr)
        return;

    // Just outside the window, where no component of it is found.
    const juce::Point<float> outsideTheWindow { -1.0f, -1.0f };
    auto& desktop = juce::Desktop::getInstance();

    // By index: handing the peer an event may add sources to the desktop's list.
    for (int i = 0; i < desktop.getNumMouseSources(); ++i)
    {
        const auto source = *desktop.getMouseSource (i);
        auto* under = source.getComponentUnderMouse();
        if (under == nullptr || ! (under == &component || component.isParentOf (under)))
            continue;

        // The pointer's own record, which the system's next events start from: a press that
        // finds a button already down in it is taken for a drag.
        if (source.isDragging() && source.isMouse())
            juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons();

        peer->handleMouseEvent (source.getType(), outsideTheWindow, juce::ModifierKeys::currentModifiers.withoutMouseButtons(),
                                source.getCurrentPressure(), source.getCurrentOrientation(), juce::Time::currentTimeMillis(),
                                {}, source.getIndex());
    }
}
}
