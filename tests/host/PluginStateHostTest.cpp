/*
 * Checks plug-in state through JUCE's hosting layer: that a freshly loaded instance holds the
 * expected normalised values, and that one instance's changed parameters, saved with
 * getStateInformation, come back the same in a second instance. Single values are looked up by
 * display name with findParameter; whole states are compared as vectors in the host's parameter
 * order. processOneBlock runs after changing or restoring and before reading, so controller-side
 * changes have reached the processor.
 */
#include "tests/host/HostedPlugin.h"

#include <gtest/gtest.h>

using hosttest::findParameter;
using hosttest::loadZirno;

namespace
{
struct Expected
{
    const char* name;
    float normalised;
};

// Values follow the order of getParameters, so two vectors compare position by position only
// between instances that list the same parameters.
std::vector<float> normalisedValues (juce::AudioPluginInstance& plugin)
{
    std::vector<float> values;

    for (auto* parameter : plugin.getParameters())
        values.push_back (parameter->getValue());

    return values;
}

// Runs one block, as a host does between automation and saving, so that changes made through
// the controller have reached the processor.
void processOneBlock (juce::AudioPluginInstance& plugin)
{
    // prepareToPlay is called each time, so the helper also works on an instance that has never
    // been prepared; the block is stereo silence.
    plugin.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    plugin.processBlock (buffer, midi);
}
} // namespace

TEST (HostedPluginState, FreshInstanceHoldsTheFirstFactoryPreset)
{
    auto plugin = loadZirno();

    // Worked values: Umbral 0 dB on -30..10 is (0 + 30) / 40 = 0.75, and Salida +2.6 dB on -24..24
    // is (2.6 + 24) / 48, about 0.554.
    const Expected expected[] = {
        { "Umbral", 0.75f },   // 0 dB on -30..10
        { "Ataque", 0.508f },
        { "Ratio", 0.5f },
        { "Release", 0.567f },
        { "Curva", 0.0f },     // Dura
        { "Empuje", 0.0f },    // Normal
        { "Tipo", 0.0f },      // Moderno
        { "Enlace L/R", 1.0f },
        { "Mezcla", 1.0f },
        { "Salida", 26.6f / 48.0f }, // +2.6 dB on -24..24
        { "Trim", 0.5f },
        { "Ganancia automatica", 0.0f },
        { "Analogico", 1.0f },
        { "Bypass", 0.0f },
    };

    for (const auto& e : expected)
    {
        auto* parameter = findParameter (*plugin, e.name);
        ASSERT_NE (parameter, nullptr) << e.name;
        EXPECT_NEAR (parameter->getValue(), e.normalised, 1e-4f) << e.name;
    }

    // The display text shows one decimal place, so 26.6/48 comes back out as exactly 2.6 dB.
    EXPECT_EQ (findParameter (*plugin, "Salida")->getCurrentValueAsText(), "2.6 dB");
    EXPECT_EQ (findParameter (*plugin, "Curva")->getCurrentValueAsText(), "Dura");
}

TEST (HostedPluginState, StateOfOneInstanceRestoresIntoANewOne)
{
    auto first = loadZirno();

    const Expected changes[] = {
        { "Umbral", 0.25f }, { "Ataque", 0.9f }, { "Tipo", 1.0f }, { "Mezcla", 0.45f },
        { "Salida", 0.25f }, { "Ganancia automatica", 1.0f }, { "Bypass", 1.0f },
    };

    for (const auto& c : changes)
    {
        auto* parameter = findParameter (*first, c.name);
        ASSERT_NE (parameter, nullptr) << c.name;
        // Each change is wrapped in a begin/end gesture, as a host does when automating or when a
        // knob is moved.
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (c.normalised);
        parameter->endChangeGesture();
    }

    // The values are read and saved only after one block has run, so the state saved holds what
    // the processor has.
    processOneBlock (*first);
    const auto saved = normalisedValues (*first);

    for (const auto& c : changes)
        EXPECT_NEAR (findParameter (*first, c.name)->getValue(), c.normalised, 1e-4f) << c.name;

    juce::MemoryBlock state;
    first->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    auto second = loadZirno();
    // If a fresh instance already held the saved values, restoring them would prove nothing.
    ASSERT_NE (normalisedValues (*second), saved) << "a fresh instance must differ for the test to mean anything";

    second->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    processOneBlock (*second);

    const auto restored = normalisedValues (*second);
    ASSERT_EQ (restored.size(), saved.size());

    for (std::size_t i = 0; i < saved.size(); ++i)
        EXPECT_NEAR (restored[i], saved[i], 1e-6f) << second->getParameters()[static_cast<int> (i)]->getName (64);
}
