#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace hosttest
{
// The built ZIRNO.vst3 bundle of this build tree.
juce::File zirnoBundle();

// The description a host's plug-in scan gives for the bundle.
juce::PluginDescription describeZirno();

// A new instance of the plug-in, created as a DAW creates one; never null (the calling test
// fails first).
std::unique_ptr<juce::AudioPluginInstance> loadZirno (double sampleRate = 48000.0, int blockSize = 512);

// The hosted parameter whose name is the given display name, or null.
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& name);
} // namespace hosttest
