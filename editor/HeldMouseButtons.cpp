#include "editor/HeldMouseButtons.h"

namespace kui
{
void releaseMouseButtonsHeldOn (juce::Component& component)
{
    auto* peer = component.getPeer();
    if (peer == nullptr)
        return;

    // A copy: handing the peer an event may add sources to the desktop's list.
    const auto sources = juce::Desktop::getInstance().getMouseSources();

    for (const auto& source : sources)
    {
        auto* pressed = source.getComponentUnderMouse();
        if (! source.isDragging() || pressed == nullptr || ! (pressed == &component || component.isParentOf (pressed)))
            continue;

        // The pointer's own record, which the system's next events start from: a press that
        // finds a button already down in it is taken for a drag.
        if (source.isMouse())
            juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons();

        peer->handleMouseEvent (source.getType(), peer->globalToLocal (source.getScreenPosition()),
                                juce::ModifierKeys::currentModifiers.withoutMouseButtons(), source.getCurrentPressure(),
                                source.getCurrentOrientation(), juce::Time::currentTimeMillis(), {}, source.getIndex());
    }
}
}
