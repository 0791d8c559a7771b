/*
 * Sets up the processor's buses, parameter state and starting preset. It also answers the host's
 * fixed questions about name, MIDI, programs, editor and bus layouts.
 */
#include "processor/ZirnoProcessor.h"

#include "editor/ZirnoEditor.h"

#include "processor/ParameterIds.h"
#include "processor/ParameterLayout.h"
#include "processor/PresetManager.h"

ZirnoProcessor::ZirnoProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, "ZIRNOPARAMS", createParameterLayout())
{
    // This needs apvts, which is declared earlier and is therefore built before this body runs.
    findRawParameterValues();

    // A new instance starts on the first factory preset, not on the layout defaults; presets
    // never switch the host's bypass.
    presetManager = std::make_unique<PresetManager> (apvts, createFactoryPresets());
    // This is set before the first load so that the reset to defaults also skips bypass.
    presetManager->excludedParameterIds = juce::StringArray { ParameterIds::bypass };
    presetManager->loadFactoryPreset (0);

    for (auto& slot : gainReductionHistory)
        slot.store (0.0f);

    for (auto& slot : inputPeakHistory)
        slot.store (0.0f);
}

ZirnoProcessor::~ZirnoProcessor() = default;

const juce::String ZirnoProcessor::getName() const
{
    return "ZIRNO";
}

double ZirnoProcessor::getTailLengthSeconds() const
{
    return 0.0;
}

bool ZirnoProcessor::acceptsMidi() const
{
    return false;
}

bool ZirnoProcessor::producesMidi() const
{
    return false;
}

juce::AudioProcessorParameter* ZirnoProcessor::getBypassParameter() const
{
    return apvts.getParameter (ParameterIds::bypass);
}

juce::AudioProcessorEditor* ZirnoProcessor::createEditor()
{
    return new ZirnoEditor (*this);
}

bool ZirnoProcessor::hasEditor() const
{
    return true;
}

// There is one fixed program. Presets are handled by the preset manager rather than the host's
// program list, so selecting or renaming a program does nothing.
int ZirnoProcessor::getNumPrograms()
{
    return 1;
}

int ZirnoProcessor::getCurrentProgram()
{
    return 0;
}

void ZirnoProcessor::setCurrentProgram (int)
{
}

const juce::String ZirnoProcessor::getProgramName (int)
{
    return "ZIRNO";
}

void ZirnoProcessor::changeProgramName (int, const juce::String&)
{
}

bool ZirnoProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Only the main buses count: the output must be mono or stereo and the input the same.
    const auto out = layouts.getMainOutputChannelSet();

    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;

    // Stereo in and out, or mono in and out, pass. Mono in with stereo out, or a disabled output,
    // is refused.
    return layouts.getMainInputChannelSet() == out;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // Each call makes a new, independent instance for the host to own.
    return new ZirnoProcessor();
}
