/*
 * Works the A/B switch on the processor's snapshotA, snapshotB and activeSnapshot, sending each
 * restored value through setParameterWithGesture.
 */
#include "tests/stress/AbComparison.h"

#include "processor/ParameterIds.h"
#include "processor/PresetManager.h"

namespace stresstest
{
void switchAbSnapshot (ZirnoProcessor& processor)
{
    const auto current = processor.apvts.copyState();
    auto& active = processor.activeSnapshot == 0 ? processor.snapshotA : processor.snapshotB;
    auto& other = processor.activeSnapshot == 0 ? processor.snapshotB : processor.snapshotA;

    active = current.createCopy();

    // On the first switch the other slot is empty, so it gets the current state and the switch
    // changes no value.
    if (! other.isValid())
        other = current.createCopy();

    const bool bypassWasOn = processor.apvts.getRawParameterValue (ParameterIds::bypass)->load() > 0.5f;

    for (const auto child : other)
    {
        const auto id = child.getProperty ("id").toString();

        // Children without an id, and bypass, are skipped; bypass is set back to its earlier value
        // after the loop.
        if (id.isEmpty() || id == ParameterIds::bypass)
            continue;

        if (auto* parameter = processor.apvts.getParameter (id))
            setParameterWithGesture (*parameter, static_cast<float> (static_cast<double> (child.getProperty ("value"))));
    }

    setParameterWithGesture (*processor.apvts.getParameter (ParameterIds::bypass), bypassWasOn ? 1.0f : 0.0f);
    // activeSnapshot flips between 0 and 1.
    processor.activeSnapshot = 1 - processor.activeSnapshot;
}
} // namespace stresstest
