#pragma once

#include "processor/FactoryPresets.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// Every parameter change that presets make goes through here: begin gesture, the plain value
// snapped into the parameter's range and normalised, sent with host notification, end gesture.
// The host thus records one complete gesture per parameter.
void setParameterWithGesture (juce::RangedAudioParameter& parameter, float plainValue);

// The legal plain value of a normalised one (clamped to 0..1, converted, snapped) in the
// parameter's own range: how defaults are reset and how presets are written.
float plainFromNormalised (const juce::RangedAudioParameter& parameter, float normalised);

// A plain value read from outside, clamped to the parameter's range (not NaN): such a number may
// lie far beyond what a float holds, and only a value inside the range converts to one soundly.
double plainWithinRange (const juce::RangedAudioParameter& parameter, double plainValue);

// Applies factory and user presets to the parameters, steps through them and remembers the
// current preset's name. Message thread only.
class PresetManager
{
public:
    PresetManager (juce::AudioProcessorValueTreeState& stateToUse, std::vector<FactoryPreset> presets);

    // Resets every non-excluded parameter to its default, then applies the preset's values and
    // takes its name. An index outside the list changes nothing.
    void loadFactoryPreset (int index);

    // Applies the "P" elements of a user preset file on top of the current values and takes the
    // file's name. Returns false, changing nothing, when the file is not a readable preset.
    bool loadUserPreset (const juce::File& file);

    // Moves by delta (-1 previous, +1 next) through the factory presets followed by the user
    // presets, wrapping at both ends. From a name found in neither, both directions go to
    // factory preset 0.
    void stepPreset (int delta);

    // The current preset's index in the factory presets followed by the given listing, or -1.
    int getCurrentPresetIndex (const juce::Array<juce::File>& userPresetFiles) const;

    // Documents/NORVANE/ZIRNO/Presets, created when missing.
    static juce::File getPresetsFolder();

    // The "*.qelp" files directly inside the presets folder, ordered by name regardless of
    // letter case. Read from disk on every call.
    static juce::Array<juce::File> getUserPresetFiles();

    juce::StringArray excludedParameterIds;
    juce::AudioProcessorValueTreeState& state;
    const std::vector<FactoryPreset> factoryPresets;
    juce::String currentPresetName { "Default" };

private:
    JUCE_DECLARE_NON_COPYABLE (PresetManager)
};
