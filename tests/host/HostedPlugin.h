#pragma once

#include "tests/host/ZirnoBundle.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <utility>
#include <vector>

namespace hosttest
{
// The description a host's plug-in scan gives for the bundle.
juce::PluginDescription describeZirno();

// A new instance of the plug-in, created as a DAW creates one; never null (the calling test
// fails first).
std::unique_ptr<juce::AudioPluginInstance> loadZirno (double sampleRate = 48000.0, int blockSize = 512);

// Threshold -10 dB, ratio 4 : 1, "Moderno", no make-up, no saturation, fully wet, not bypassed:
// normalised values by the parameters' display names.
const std::vector<std::pair<const char*, float>>& plainCompressorSettings();

// The hosted parameter whose name is the given display name, or null.
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& name);
} // namespace hosttest
