/*
 * Checks what a host sees of the plug-in through JUCE's hosting layer: the scan's description, the
 * parameter list with its order, labels, automation flags and display texts, the bypass parameter,
 * the bus layouts it accepts, and its MIDI, latency, tail and precision. Each test that needs an
 * instance loads a fresh one with loadZirno, so no test sees another's changes.
 */
#include "tests/host/HostedPlugin.h"

#include <gtest/gtest.h>

using hosttest::findParameter;
using hosttest::loadZirno;

TEST (HostedPlugin, ScanDescribesAnEffectByItsVendor)
{
    // If the scan does not find exactly one plug-in, describeZirno records a failure and returns
    // an empty description, so every field check below fails as well.
    const auto description = hosttest::describeZirno();

    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_EQ (description.name, "ZIRNO");
    EXPECT_EQ (description.manufacturerName, "VANTUR");
    EXPECT_EQ (description.category, "Fx|Dynamics");
    EXPECT_EQ (description.version, "1.0.0");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);
}

TEST (HostedPlugin, ShowsFourteenParametersInOrderWithTheirTexts)
{
    auto plugin = loadZirno();
    const juce::StringArray expectedNames { "Umbral", "Ataque", "Ratio", "Release", "Curva", "Empuje", "Tipo",
                                            "Enlace L/R", "Mezcla", "Salida", "Trim", "Ganancia automatica",
                                            "Analogico", "Bypass" };

    const auto& parameters = plugin->getParameters();
    // The names are compared by index, so this count must match before the loop can index both
    // lists.
    ASSERT_EQ (parameters.size(), expectedNames.size());

    for (int index = 0; index < parameters.size(); ++index)
    {
        EXPECT_EQ (parameters[index]->getName (1024), expectedNames[index]);
        // Every label is empty; units such as dB, ms or % appear only in the texts returned by
        // getText.
        EXPECT_EQ (parameters[index]->getLabel(), "");
        EXPECT_TRUE (parameters[index]->isAutomatable());
    }

    struct TextCase
    {
        const char* name;
        float normalised;
        const char* expected;  // UTF-8
    };
    // Worked numbers: Umbral at 0.5 on -30..10 is -30 + 0.5 × 40 = -10 dB, and Salida at 0.25 on
    // -24..24 is -24 + 0.25 × 48 = -12 dB.
    const TextCase cases[] = {
        { "Umbral", 0.5f, "-10.0 dB" },      // -30..10
        { "Umbral", 1.0f, "10.0 dB" },
        { "Ataque", 0.0f, "0.03 ms" },
        { "Ataque", 0.9f, "12 ms" },
        { "Ratio", 0.5f, "4.0 : 1" },
        { "Ratio", 1.0f, "\xe2\x88\x9e : 1" },
        { "Release", 0.8f, "1.23 s" },
        { "Release", 1.0f, "AUTO" },
        { "Curva", 0.0f, "Dura" },
        { "Empuje", 1.0f, "Fuerte" },
        { "Tipo", 0.5f, "Vintage" },
        { "Enlace L/R", 0.45f, "45 %" },
        { "Mezcla", 1.0f, "100 %" },
        { "Salida", 0.25f, "-12.0 dB" },     // -24..24
        { "Trim", 1.0f, "18.0 dB" },
    };

    for (const auto& c : cases)
    {
        // findParameter matches the full display name and returns null when nothing matches, so a
        // misspelt name stops this case rather than crashing on the call below.
        auto* parameter = findParameter (*plugin, c.name);
        ASSERT_NE (parameter, nullptr) << c.name;
        // The expected text goes through fromUTF8 because some expected strings hold non-ASCII
        // bytes.
        EXPECT_EQ (parameter->getText (c.normalised, 1024), juce::String::fromUTF8 (c.expected))
            << c.name << " at " << c.normalised;
    }
}

TEST (HostedPlugin, RecognisesBypassAsTheHostsBypass)
{
    auto plugin = loadZirno();
    auto* bypass = plugin->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass->getName (1024), "Bypass");
    // A pointer comparison, so the host's bypass has to be the very parameter listed as Bypass,
    // not a separate object.
    EXPECT_EQ (bypass, findParameter (*plugin, "Bypass"));
}

TEST (HostedPlugin, NegotiatesOnlyMatchingMonoOrStereoBuses)
{
    auto plugin = loadZirno();

    using Set = juce::AudioChannelSet;
    struct LayoutCase
    {
        Set in, out;
        bool accepted;
    };
    // Only matching widths are accepted: mono to mono and stereo to stereo. Mixed widths and 5.1
    // are refused.
    const LayoutCase cases[] = {
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::mono(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::create5point1(), Set::create5point1(), false },
    };

    for (const auto& c : cases)
    {
        // Each case asks about exactly one input bus and one output bus.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (plugin->checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST (HostedPlugin, HasNoMidiNoLatencyNoTailAndOnlySinglePrecision)
{
    auto plugin = loadZirno();

    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_EQ (plugin->getLatencySamples(), 0);
    EXPECT_EQ (plugin->getTailLengthSeconds(), 0.0);
    EXPECT_EQ (plugin->getName(), "ZIRNO");
    // The plug-in takes single-precision buffers only, so a host feeding it double buffers has to
    // convert them.
    EXPECT_FALSE (plugin->supportsDoublePrecisionProcessing());
}
