/*
 * Checks the factory preset list from createFactoryPresets and how the processor's preset manager
 * applies it. The checks cover names, parameter order, whether each value is legal, the first
 * preset being live at construction, and display texts after loading. They also cover the exact
 * host gestures a load produces and that an index outside the list changes nothing. The shared
 * presetIds table fixes the order in which every preset lists its 13 values and in which a load
 * sends them to the host.
 */
#include "processor/FactoryPresets.h"
#include "tests/unit/PresetTestSupport.h"

#include <gtest/gtest.h>

using namespace presettest;

namespace
{
// "bypass" is absent, which matches the manager's excluded ids checked below, so no preset carries
// or sets it.
const char* const presetIds[] = { "thresh", "attack", "ratio", "release", "curva", "empuje", "tipo",
                                  "link", "mix", "out", "trim", "autogain", "analog" };
} // namespace

TEST (FactoryPresets, ThirteenNamedPresetsWithLegalValuesAndNoBypass)
{
    const auto presets = createFactoryPresets();
    // Thirteen presets make 0..12 the valid indices, which is why 13 is the first index tried as
    // outside the list.
    ASSERT_EQ (presets.size(), 13u);

    const char* const expectedNames[] = {
        "VOZ PRESENTE - VANTUR",
        "Voz principal \xc2\xb7 Trap",
        "Voz principal \xc2\xb7 Reggaet\xc3\xb3n",
        "Voz principal \xc2\xb7 Pop",
        "Rap agresivo",
        "Voz suave R&B",
        "Pegado (2 a 3 dB)",
        "Coros",
        "Adlibs al frente",
        "Bus de voces",
        "Paralelo NY",
        "Control de picos",
        "Limpio (sin color)",
    };

    ZirnoProcessor processor;

    for (std::size_t i = 0; i < presets.size(); ++i)
    {
        SCOPED_TRACE (i);
        // The expected bytes are read as UTF-8, so names with non-ASCII characters compare as
        // text.
        EXPECT_EQ (presets[i].name, juce::String::fromUTF8 (expectedNames[i]));
        EXPECT_NE (presets[i].name, "Default");
        ASSERT_EQ (presets[i].values.size(), 13u);

        for (std::size_t k = 0; k < presets[i].values.size(); ++k)
        {
            const auto& [id, value] = presets[i].values[k];
            EXPECT_EQ (id, presetIds[k]);

            const auto& range = processor.apvts.getParameter (id)->getNormalisableRange();
            // A legal value snaps to itself, so a value outside a parameter's range or between a
            // stepped parameter's steps shows up as a difference.
            EXPECT_NEAR (range.snapToLegalValue (value), value, 1e-6f) << id;
        }
    }
}

TEST (FactoryPresets, FreshProcessorStartsOnTheFirstPreset)
{
    ZirnoProcessor processor;

    EXPECT_EQ (processor.presetManager->currentPresetName, "VOZ PRESENTE - VANTUR");
    // Only bypass is excluded, so a preset load leaves it as it was, as the gesture test below
    // relies on.
    EXPECT_EQ (processor.presetManager->excludedParameterIds, juce::StringArray { "bypass" });

    const std::pair<const char*, float> expected[] = {
        { "thresh", 0.0f }, { "attack", 0.508f }, { "ratio", 0.5f }, { "release", 0.567f },
        { "curva", 0.0f }, { "empuje", 0.0f }, { "tipo", 0.0f }, { "link", 100.0f },
        { "mix", 100.0f }, { "out", 2.6f }, { "trim", 0.0f }, { "autogain", 0.0f },
        { "analog", 1.0f }, { "bypass", 0.0f },
    };

    for (const auto& [id, value] : expected)
        EXPECT_NEAR (plain (processor, id), value, 1e-5f) << id;

    EXPECT_EQ (processor.apvts.getParameter ("curva")->getCurrentValueAsText(), "Dura");
    EXPECT_EQ (processor.apvts.getParameter ("empuje")->getCurrentValueAsText(), "Normal");
    EXPECT_EQ (processor.apvts.getParameter ("tipo")->getCurrentValueAsText(), "Moderno");
}

TEST (FactoryPresets, ValueTextsOfLoadedPresets)
{
    ZirnoProcessor processor;

    struct TextCase
    {
        int preset;
        const char* id;
        const char* text;
    };
    // The cases run in order on one processor, so each check reads the state left by the load just
    // before it; index 10 is "Paralelo NY" and index 6 is "Pegado (2 a 3 dB)".
    const TextCase cases[] = {
        { 10, "thresh", "-10.0 dB" }, { 10, "attack", "0.19 ms" }, { 10, "ratio", "29 : 1" },
        { 10, "release", "86 ms" },   { 10, "link", "100 %" },     { 10, "mix", "45 %" },
        { 6, "release", "AUTO" },     { 9, "release", "AUTO" },    { 0, "out", "2.6 dB" },
    };

    for (const auto& c : cases)
    {
        processor.presetManager->loadFactoryPreset (c.preset);
        EXPECT_EQ (processor.apvts.getParameter (c.id)->getCurrentValueAsText(), c.text)
            << "preset " << c.preset << " " << c.id;
    }
}

TEST (FactoryPresets, LoadResetsToDefaultsThenAppliesEachValueInItsOwnGesture)
{
    ZirnoProcessor processor;
    // Bypass is set before the recorder exists, so its change is not among the recorded events,
    // and the load must leave it at 1.
    setPlain (processor, "bypass", 1.0f);

    HostRecorder host (processor);
    processor.presetManager->loadFactoryPreset (10);

    std::vector<std::string> expected;
    // A load first resets all 13 values to these defaults, then applies the preset, each value in
    // its own gesture; thresh is -10 in both arrays yet is expected twice, so the reset does not
    // skip values that already match.
    const float defaults[] = { -10.0f, 0.45f, 0.5f, 0.35f, 1.0f, 1.0f, 1.0f, 100.0f, 100.0f, 0.0f, 0.0f, 1.0f, 1.0f };
    const float preset10[] = { -10.0f, 0.2f, 0.9f, 0.18f, 0.0f, 1.0f, 0.0f, 100.0f, 45.0f, 0.0f, 0.0f, 1.0f, 1.0f };

    for (std::size_t k = 0; k < 13; ++k)
        for (auto& event : gesture (presetIds[k], defaults[k]))
            expected.push_back (event);

    for (std::size_t k = 0; k < 13; ++k)
        for (auto& event : gesture (presetIds[k], preset10[k]))
            expected.push_back (event);

    EXPECT_EQ (host.events, expected);
    EXPECT_EQ (plain (processor, "bypass"), 1.0f);
    EXPECT_EQ (processor.presetManager->currentPresetName, "Paralelo NY");
}

TEST (FactoryPresets, IndexOutsideTheListChangesNothing)
{
    ZirnoProcessor processor;
    // Preset 4 is "Rap agresivo"; mix is then moved by hand to 33 so that any reload or reset
    // would be caught.
    processor.presetManager->loadFactoryPreset (4);
    setPlain (processor, "mix", 33.0f);
    const auto before = allPlainValues (processor);

    HostRecorder host (processor);

    for (int index : { -1, 13, 1000, std::numeric_limits<int>::min() })
    {
        processor.presetManager->loadFactoryPreset (index);
        EXPECT_EQ (allPlainValues (processor), before) << index;
        EXPECT_EQ (processor.presetManager->currentPresetName, "Rap agresivo") << index;
    }

    // Not one event, so an index outside the list does not even start the reset to defaults.
    EXPECT_TRUE (host.events.empty());
}
