#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Applies factory and user presets to the parameters and remembers the current preset's name.
class PresetManager
{
public:
    explicit PresetManager (juce::AudioProcessorValueTreeState& stateToUse);

    juce::StringArray excludedParameterIds;
    juce::AudioProcessorValueTreeState& state;
    juce::String currentPresetName { "Default" };
};
