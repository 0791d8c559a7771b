#include "editor/Content.h"

#include "processor/PresetManager.h"
#include "processor/ZirnoProcessor.h"

namespace kui
{
// Two slots of complete parameter states; pressing stores the current settings into the active
// slot and brings back the other one. The first press fills both with the current settings, so
// nothing changes and the edits that follow are B's. Bypass is a monitoring switch, not a
// setting to compare, so it never follows a slot.
void Content::switchAbSnapshot()
{
    const auto current = processor.apvts.copyState();

    auto& active = processor.activeSnapshot == 0 ? processor.snapshotA : processor.snapshotB;
    auto& other = processor.activeSnapshot == 0 ? processor.snapshotB : processor.snapshotA;

    active = current.createCopy();

    if (! other.isValid())
        other = current.createCopy();

    const auto bypassWasOn = isSwitchOn ("bypass");

    for (const auto& child : other)
    {
        const auto id = child.getProperty ("id").toString();
        if (id.isEmpty() || id == "bypass")
            continue;

        auto* parameter = processor.apvts.getParameter (id);
        if (parameter == nullptr)
            continue;

        setParameterWithGesture (*parameter, (float) (double) child.getProperty ("value"));
    }

    setParameterValue ("bypass", bypassWasOn ? 1.0f : 0.0f);
    processor.activeSnapshot = 1 - processor.activeSnapshot;
}
}
