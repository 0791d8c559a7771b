#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

namespace stresstest
{
// Counts, per parameter index, the gesture begins and ends a host hears. Hosts get these calls
// on whichever thread made the change, so the counters are atomics.
class GestureCounter : public juce::AudioProcessorListener
{
public:
    static constexpr int maxParameters = 32;

    explicit GestureCounter (juce::AudioProcessor& p) : processor (p)
    {
        jassert (processor.getParameters().size() <= maxParameters);
        processor.addListener (this);
    }

    ~GestureCounter() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++valueChanges; }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { ++begins[slot (index)]; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ++ends[slot (index)]; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::array<std::atomic<long>, maxParameters> begins {};
    std::array<std::atomic<long>, maxParameters> ends {};
    std::atomic<long> valueChanges { 0 };

private:
    static std::size_t slot (int index) { return static_cast<std::size_t> (juce::jlimit (0, maxParameters - 1, index)); }

    juce::AudioProcessor& processor;
};
} // namespace stresstest
