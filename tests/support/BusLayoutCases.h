#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <gtest/gtest.h>

namespace testsupport
{
// Which main-bus layouts the processor accepts: the output mono or stereo, the input the same.
// Checked on the processor itself and on the plug-in as a host loads it. A VST3 host may switch
// any bus off whatever the plug-in says (JUCE's wrapper accepts every activation), so layouts
// with a disabled bus are only checked where the processor itself answers.
enum class DisabledBuses { checked, leftToTheHost };

inline void expectOnlyMatchingMonoOrStereoBuses (juce::AudioProcessor& processor, DisabledBuses disabledBuses)
{
    using Set = juce::AudioChannelSet;
    struct LayoutCase
    {
        Set in, out;
        bool accepted;
    };
    const LayoutCase cases[] = {
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::mono(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::disabled(), Set::mono(), false },
        { Set::stereo(), Set::disabled(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::stereo(), Set::create5point1(), false },
    };

    for (const auto& c : cases)
    {
        if (disabledBuses == DisabledBuses::leftToTheHost && (c.in.isDisabled() || c.out.isDisabled()))
            continue;

        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}
} // namespace testsupport
