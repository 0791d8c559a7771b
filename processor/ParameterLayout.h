#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The fourteen parameters in their fixed order: the host's indices 0..13 and the order of the
// elements in user preset files follow it.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
