/*
 * Builds the fourteen parameters through three small factories that give each one its id with the
 * shared version hint; float parameters carry a plain function that formats their value as text,
 * and createParameterLayout adds them all in one call.
 */
#include "processor/ParameterLayout.h"

#include "processor/ParameterIds.h"
#include "processor/ValueTexts.h"

#include <memory>

namespace
{
using TextFunction = juce::String (*) (float, int);

juce::ParameterID idOf (const char* id)
{
    return { id, ParameterIds::versionHint };
}

std::unique_ptr<juce::AudioParameterFloat> floatParameter (const char* id, const char* name, float min,
                                                           float max, float step, float defaultValue,
                                                           TextFunction text)
{
    // A step of 0 leaves the range continuous, which the attack, ratio and release knobs use for
    // their 0..1 positions.
    return std::make_unique<juce::AudioParameterFloat> (
        idOf (id), name, juce::NormalisableRange<float> (min, max, step), defaultValue,
        juce::AudioParameterFloatAttributes().withStringFromValueFunction (text));
}

std::unique_ptr<juce::AudioParameterChoice> choiceParameter (const char* id, const char* name,
                                                             const juce::StringArray& labels, int defaultIndex)
{
    // defaultIndex counts into labels, so 1 picks each choice's middle entry here.
    return std::make_unique<juce::AudioParameterChoice> (idOf (id), name, labels, defaultIndex);
}

std::unique_ptr<juce::AudioParameterBool> switchParameter (const char* id, const char* name, bool defaultValue)
{
    return std::make_unique<juce::AudioParameterBool> (idOf (id), name, defaultValue);
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    namespace id = ParameterIds;

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // Adding a parameter anywhere but the end of this list would shift the host's indices and the
    // element order of presets saved before. Link and mix run 0..100 in whole steps; thresh, out
    // and trim move in 0.1 dB steps.
    layout.add (floatParameter (id::thresh, "Umbral", -30.0f, 10.0f, 0.1f, -10.0f, decibelText),
                floatParameter (id::attack, "Ataque", 0.0f, 1.0f, 0.0f, 0.45f, attackText),
                floatParameter (id::ratio, "Ratio", 0.0f, 1.0f, 0.0f, 0.5f, ratioText),
                floatParameter (id::release, "Release", 0.0f, 1.0f, 0.0f, 0.35f, releaseText),
                choiceParameter (id::curva, "Curva", { "Dura", "Media", "Suave" }, 1),
                choiceParameter (id::empuje, "Empuje", { "Normal", "Medio", "Fuerte" }, 1),
                choiceParameter (id::tipo, "Tipo", { "Moderno", "Vintage", "Punch" }, 1),
                floatParameter (id::link, "Enlace L/R", 0.0f, 100.0f, 1.0f, 100.0f, percentText),
                floatParameter (id::mix, "Mezcla", 0.0f, 100.0f, 1.0f, 100.0f, percentText),
                floatParameter (id::out, "Salida", -24.0f, 24.0f, 0.1f, 0.0f, decibelText),
                floatParameter (id::trim, "Trim", -18.0f, 18.0f, 0.1f, 0.0f, decibelText),
                switchParameter (id::autogain, "Ganancia automatica", true),
                switchParameter (id::analog, "Analogico", true),
                switchParameter (id::bypass, "Bypass", false));
    return layout;
}
