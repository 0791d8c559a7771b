/*
 * Applies stored parameter sets to the processor's value tree state and lists the user's preset
 * files. Factory presets come from the vector given at construction, while user presets are read
 * from disk on each call through readUserPresetXml and applied element by element. Both loaders
 * send every change through setParameterWithGesture and then record the preset's name in
 * currentPresetName. getCurrentPresetIndex matches that name against the factory-then-user list so
 * that stepPreset knows where it stands.
 */
#include "processor/PresetManager.h"

#include "processor/NumberText.h"
#include "processor/UntrustedXml.h"
#include "processor/UserDataFolder.h"
#include "processor/UserPresetFile.h"

#include <cmath>

// Snapping is done in plain units, where the range's step and ends are defined, and only then is
// the value converted to 0..1 for the host.
void setParameterWithGesture (juce::RangedAudioParameter& parameter, float plainValue)
{
    const auto& range = parameter.getNormalisableRange();
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (plainValue)));
    parameter.endChangeGesture();
}

float plainFromNormalised (const juce::RangedAudioParameter& parameter, float normalised)
{
    const auto& range = parameter.getNormalisableRange();
    // The clamp keeps convertFrom0to1 inside the range even for an out-of-range normalised value,
    // and snapping afterwards puts a stepped parameter's value on a legal step.
    return range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, normalised)));
}

double plainWithinRange (const juce::RangedAudioParameter& parameter, double plainValue)
{
    const auto& range = parameter.getNormalisableRange();
    return juce::jlimit (static_cast<double> (range.start), static_cast<double> (range.end), plainValue);
}

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& stateToUse, std::vector<FactoryPreset> presets)
    : state (stateToUse),
      factoryPresets (std::move (presets))
{
}

void PresetManager::loadFactoryPreset (int index)
{
    if (index < 0 || index >= static_cast<int> (factoryPresets.size()))
        return;

    // Everything a preset may touch starts from its default, so a preset means the same
    // sound whatever was set before it.
    for (auto* parameter : state.processor.getParameters())
    {
        // Parameters that are not ranged have no normalisable range to convert through, so they
        // are left as they are.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        // Excluded ids keep their current value; this is how the bypass that the processor
        // excludes survives a preset change.
        if (ranged == nullptr || excludedParameterIds.contains (ranged->getParameterID()))
            continue;

        // getDefaultValue is normalised, so it is turned back into a plain value before the shared
        // setter normalises it again.
        setParameterWithGesture (*ranged, plainFromNormalised (*ranged, ranged->getDefaultValue()));
    }

    const auto& preset = factoryPresets[static_cast<std::size_t> (index)];

    // Ids the state does not know are skipped; preset values are plain units, converted by the
    // setter.
    for (const auto& [id, value] : preset.values)
        if (auto* parameter = state.getParameter (id))
            setParameterWithGesture (*parameter, value);

    // The name is taken only after the values are set, and it is what getCurrentPresetIndex later
    // matches by.
    currentPresetName = preset.name;
}

bool PresetManager::loadUserPreset (const juce::File& file)
{
    const auto root = readUserPresetXml (file);

    // A file whose root tag differs is refused before any parameter is touched, so a false return
    // leaves the state unchanged.
    if (root == nullptr || ! root->hasTagName (userPresetRootTag))
        return false;

    for (const auto* element : root->getChildIterator())
    {
        if (! element->hasTagName (userPresetParameterTag))
            continue;

        auto* parameter = state.getParameter (element->getStringAttribute ("id"));

        // Unknown and excluded ids are skipped. A repeated id is applied once per element, so its
        // last value stays.
        if (parameter == nullptr || excludedParameterIds.contains (parameter->getParameterID()))
            continue;

        auto value = readNumber (element->getStringAttribute ("v"));

        // The number reader accepts "nan"; a NaN would pass through the range unclamped and
        // poison the parameter, so it counts as text that is not a number.
        if (std::isnan (value))
            value = 0.0;

        // The clamp is done in double before the float cast, so a value like 1e300 becomes the
        // range's end instead of a number that does not fit a float.
        setParameterWithGesture (*parameter, static_cast<float> (plainWithinRange (*parameter, value)));
    }

    // The name comes from the file name, not from anything inside the file.
    currentPresetName = file.getFileNameWithoutExtension();
    return true;
}

void PresetManager::stepPreset (int delta)
{
    const auto files = getUserPresetFiles();
    // The listing is read once and passed to getCurrentPresetIndex, so both work on the same
    // order.
    const auto total = static_cast<int> (factoryPresets.size()) + files.size();

    if (total == 0)
        return;

    const auto current = getCurrentPresetIndex (files);
    const auto x = current >= 0 ? current + delta : 0;
    // Take 3 factory presets and 2 files, a total of 5. From index 0 with delta -1, x is -1, and
    // -1 % 5 is -1 in C++, so (5 - 1) % 5 = 4, the second file. From index 4 with delta +1, 5 % 5
    // = 0 gives factory preset 0.
    const auto index = (total + (x % total)) % total;

    if (index < static_cast<int> (factoryPresets.size()))
        loadFactoryPreset (index);
    else
        loadUserPreset (files.getReference (index - static_cast<int> (factoryPresets.size())));
}

int PresetManager::getCurrentPresetIndex (const juce::Array<juce::File>& userPresetFiles) const
{
    // Factory names are searched first, so a user file named like a factory preset resolves to the
    // factory index.
    for (std::size_t i = 0; i < factoryPresets.size(); ++i)
        if (factoryPresets[i].name == currentPresetName)
            return static_cast<int> (i);

    for (int i = 0; i < userPresetFiles.size(); ++i)
        if (userPresetFiles.getReference (i).getFileNameWithoutExtension() == currentPresetName)
            return static_cast<int> (factoryPresets.size()) + i;

    return -1;
}

juce::File PresetManager::getPresetsFolder()
{
    const auto folder = getUserDataFolder().getChildFile ("Presets");
    // The result of createDirectory is not checked; the path is returned even if the folder could
    // not be made.
    folder.createDirectory();
    return folder;
}

juce::Array<juce::File> PresetManager::getUserPresetFiles()
{
    // Only files directly in the folder whose names end in the extension are listed; the search is
    // not recursive.
    auto files = getPresetsFolder().findChildFiles (juce::File::findFiles, false,
                                                    juce::String ("*") + userPresetExtension);

    // Ordered by name without regard to letter case on every platform (upper-cased paths
    // compared), so the menu and stepping order does not depend on the file system. Names that
    // differ only in case (possible on case-sensitive file systems) keep a fixed order too.
    struct ByUpperCasedPath
    {
        static int compareElements (const juce::File& a, const juce::File& b)
        {
            const auto& pathA = a.getFullPathName();
            const auto& pathB = b.getFullPathName();
            const auto byUpper = pathA.toUpperCase().compare (pathB.toUpperCase());
            // For A.qelp, a.qelp and b.qelp, the upper-cased paths put b last. A and a tie there,
            // and the case-sensitive compare then puts A before a.
            return byUpper != 0 ? byUpper : pathA.compare (pathB);
        }
    };

    ByUpperCasedPath comparator;
    files.sort (comparator, true);
    return files;
}
