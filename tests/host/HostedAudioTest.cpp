#include "tests/host/HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>

using hosttest::findParameter;
using hosttest::loadZirno;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

void setNormalised (juce::AudioPluginInstance& plugin, const char* name, float normalised)
{
    auto* parameter = findParameter (plugin, name);
    ASSERT_NE (parameter, nullptr) << name;
    parameter->setValueNotifyingHost (normalised);
}

juce::AudioBuffer<float> loudSine (int numSamples)
{
    juce::AudioBuffer<float> audio (2, numSamples);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
            audio.setSample (ch, i, 0.9f * std::sin (2.0f * juce::MathConstants<float>::pi * 330.0f * static_cast<float> (i) / 48000.0f));

    return audio;
}

void processInBlocks (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& audio, int start, int length)
{
    juce::MidiBuffer midi;

    for (int offset = start; offset < start + length; offset += blockSize)
    {
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, offset, std::min (blockSize, start + length - offset));
        plugin.processBlock (block, midi);
    }
}

float rmsDb (const juce::AudioBuffer<float>& audio, int start, int length)
{
    return juce::Decibels::gainToDecibels (audio.getRMSLevel (0, start, length));
}

void setPlainCompressor (juce::AudioPluginInstance& plugin)
{
    for (const auto& [name, value] : hosttest::plainCompressorSettings())
        setNormalised (plugin, name, value);
}
} // namespace

TEST (HostedAudio, LoudSignalComesOutCompressed)
{
    auto plugin = loadZirno (rate, blockSize);
    setPlainCompressor (*plugin);
    plugin->prepareToPlay (rate, blockSize);

    const auto input = loudSine (48000);
    auto audio = input;
    processInBlocks (*plugin, audio, 0, audio.getNumSamples());

    // A sine peaking at -1 dBFS sits far above the detector's threshold: at 4 : 1 well over
    // ten decibels come off, and the signal is still there.
    const float inDb = rmsDb (input, 24000, 24000);
    const float outDb = rmsDb (audio, 24000, 24000);
    EXPECT_LT (outDb, inDb - 10.0f);
    EXPECT_GT (outDb, inDb - 30.0f);
}

TEST (HostedAudio, BypassCrossfadesToTheUntouchedInput)
{
    auto plugin = loadZirno (rate, blockSize);
    setPlainCompressor (*plugin);
    plugin->prepareToPlay (rate, blockSize);

    const auto input = loudSine (48000);
    auto audio = input;
    const int switchAt = 24064;  // a block boundary
    processInBlocks (*plugin, audio, 0, switchAt);

    plugin->getBypassParameter()->setValueNotifyingHost (1.0f);
    processInBlocks (*plugin, audio, switchAt, audio.getNumSamples() - switchAt);

    // The output glides from the compressed signal to the input over 30 ms (1440 samples at
    // 48 kHz) and is the input itself, bit for bit, from the ramp's last step on.
    int lastDifferent = -1;

    for (int i = 0; i < audio.getNumSamples(); ++i)
        if (audio.getSample (0, i) != input.getSample (0, i) || audio.getSample (1, i) != input.getSample (1, i))
            lastDifferent = i;

    EXPECT_EQ (lastDifferent - switchAt, 1438);

    // Half-way through the ramp the output lies between the compressed signal and the input.
    EXPECT_LT (rmsDb (audio, switchAt - 960, 960), rmsDb (audio, switchAt + 240, 960));
    EXPECT_LT (rmsDb (audio, switchAt + 240, 960), rmsDb (input, switchAt + 240, 960) - 1.0f);
}
