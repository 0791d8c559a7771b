/*
 * Checks the processor's parameter layout against a table: the fourteen parameters in host order,
 * each with its id, display name, range, step, default and JUCE parameter class. It also checks
 * the labels of the three choice parameters and how stepped ranges snap values. Each test builds
 * its own ZirnoProcessor. Parameters are read either by index through getParameters or by id
 * through apvts.
 */
#include "processor/ZirnoProcessor.h"

#include <gtest/gtest.h>

namespace
{
// Selects which JUCE parameter class a case expects; the switch in the first test maps floating,
// choice and toggle to AudioParameterFloat, AudioParameterChoice and AudioParameterBool.
enum class Kind { floating, choice, toggle };

struct ParameterCase
{
    const char* id;
    const char* name;
    Kind kind;
    // Plain-value range and default. A step of 0 gives a continuous range, so snapToLegalValue
    // leaves values alone, as the attack check in the last test shows.
    float min, max, step, defaultValue;
};

// The fourteen parameters in the order hosts index them.
const ParameterCase parameterCases[] = {
    { "thresh", "Umbral", Kind::floating, -30.0f, 10.0f, 0.1f, -10.0f },
    { "attack", "Ataque", Kind::floating, 0.0f, 1.0f, 0.0f, 0.45f },
    { "ratio", "Ratio", Kind::floating, 0.0f, 1.0f, 0.0f, 0.5f },
    { "release", "Release", Kind::floating, 0.0f, 1.0f, 0.0f, 0.35f },
    { "curva", "Curva", Kind::choice, 0.0f, 2.0f, 1.0f, 1.0f },
    { "empuje", "Empuje", Kind::choice, 0.0f, 2.0f, 1.0f, 1.0f },
    { "tipo", "Tipo", Kind::choice, 0.0f, 2.0f, 1.0f, 1.0f },
    { "link", "Enlace L/R", Kind::floating, 0.0f, 100.0f, 1.0f, 100.0f },
    { "mix", "Mezcla", Kind::floating, 0.0f, 100.0f, 1.0f, 100.0f },
    { "out", "Salida", Kind::floating, -24.0f, 24.0f, 0.1f, 0.0f },
    { "trim", "Trim", Kind::floating, -18.0f, 18.0f, 0.1f, 0.0f },
    { "autogain", "Ganancia automatica", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0f },
    { "analog", "Analogico", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0f },
    { "bypass", "Bypass", Kind::toggle, 0.0f, 1.0f, 1.0f, 0.0f },
};
} // namespace

TEST (Parameters, FourteenInOrderWithNamesRangesAndDefaults)
{
    ZirnoProcessor processor;
    const auto& parameters = processor.getParameters();
    // ASSERT ends the test here, so the loop below never indexes past the vector or the table when
    // the count differs.
    ASSERT_EQ (parameters.size(), 14);

    for (int index = 0; index < 14; ++index)
    {
        const auto& expected = parameterCases[index];
        // Tags every failure in this iteration with the parameter id, since the loop runs fourteen
        // times.
        SCOPED_TRACE (expected.id);

        // The host-facing list holds plain AudioProcessorParameter pointers; the cast gives access
        // to the id and range, and a null result means the parameter is not a ranged one.
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[index]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterID(), expected.id);
        EXPECT_EQ (parameter->getVersionHint(), 1);
        // getName truncates to the given length; 100 is more than any expected name, so the full
        // name must match.
        EXPECT_EQ (parameter->getName (100), expected.name);
        EXPECT_EQ (parameter->getLabel(), "");
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());
        EXPECT_EQ (parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);

        const auto& range = parameter->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, expected.min);
        EXPECT_FLOAT_EQ (range.end, expected.max);
        EXPECT_FLOAT_EQ (range.interval, expected.step);
        EXPECT_FLOAT_EQ (range.skew, 1.0f);
        // getDefaultValue is normalised to 0..1, so it is mapped back to a plain value; for
        // thresh, a normalised 0.5 gives -30 + 0.5 × 40 = -10.
        EXPECT_FLOAT_EQ (range.convertFrom0to1 (parameter->getDefaultValue()), expected.defaultValue);

        switch (expected.kind)
        {
            case Kind::floating: EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (parameter), nullptr); break;
            case Kind::choice: EXPECT_NE (dynamic_cast<juce::AudioParameterChoice*> (parameter), nullptr); break;
            case Kind::toggle: EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (parameter), nullptr); break;
        }
    }
}

TEST (Parameters, ChoicesCarryTheirLabelsInOrder)
{
    ZirnoProcessor processor;
    const auto labels = [&] (const char* id) {
        // Reads the choices list from the AudioParameterChoice found by id in apvts; the list
        // order is the order of the values 0, 1 and 2.
        return dynamic_cast<juce::AudioParameterChoice*> (processor.apvts.getParameter (id))->choices;
    };

    EXPECT_EQ (labels ("curva"), juce::StringArray ({ "Dura", "Media", "Suave" }));
    EXPECT_EQ (labels ("empuje"), juce::StringArray ({ "Normal", "Medio", "Fuerte" }));
    EXPECT_EQ (labels ("tipo"), juce::StringArray ({ "Moderno", "Vintage", "Punch" }));
}

TEST (Parameters, SteppedValuesSnapAndKnobsDoNot)
{
    ZirnoProcessor processor;
    const auto snapped = [&] (const char* id, float value) {
        return processor.apvts.getParameter (id)->getNormalisableRange().snapToLegalValue (value);
    };

    // thresh steps by 0.1 from -30, so -10.04 lies 199.6 steps up, rounds to step 200 and gives
    // -10.0.
    EXPECT_NEAR (snapped ("thresh", -10.04f), -10.0f, 1.0e-4f);
    // mix steps by 1, so 44.6 rounds to 45.
    EXPECT_NEAR (snapped ("mix", 44.6f), 45.0f, 1.0e-4f);
    // attack has step 0, so the value passes through unchanged and can be compared exactly.
    EXPECT_FLOAT_EQ (snapped ("attack", 0.123456f), 0.123456f);
    // Values outside the range are clamped to its end before snapping: 99 becomes 24.
    EXPECT_FLOAT_EQ (snapped ("out", 99.0f), 24.0f);
}
