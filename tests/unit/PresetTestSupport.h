#pragma once

// Helpers shared by the preset and state tests: reading plain values, recording what a host
// would receive, and preset files in the (temporary) user's presets folder.
#include "processor/PresetManager.h"
#include "processor/ZirnoProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>
#include <vector>

namespace presettest
{
inline const char* const allIds[] = { "thresh", "attack", "ratio", "release", "curva", "empuje", "tipo",
                                      "link", "mix", "out", "trim", "autogain", "analog", "bypass" };

inline float plain (ZirnoProcessor& processor, const char* id)
{
    return processor.apvts.getRawParameterValue (id)->load();
}

inline std::vector<float> allPlainValues (ZirnoProcessor& processor)
{
    std::vector<float> values;

    for (const auto* id : allIds)
        values.push_back (plain (processor, id));

    return values;
}

inline void setPlain (ZirnoProcessor& processor, const char* id, float value)
{
    setParameterWithGesture (*processor.apvts.getParameter (id), value);
}

// Puts every preset parameter (all but "bypass") at the end of its range farther from its
// value in `from` (plain values in the order of allIds), switches and choices included, so
// that reading a preset that holds `from` has to change each of them. Returns the ids that
// still hold their value from `from`: none, unless a range has shrunk to a single value.
inline std::vector<std::string> moveEveryPresetParameterAwayFrom (ZirnoProcessor& processor,
                                                                  const std::vector<float>& from)
{
    std::vector<std::string> unmoved;

    for (std::size_t i = 0; i < from.size(); ++i)
    {
        if (juce::String (allIds[i]) == "bypass")
            continue;

        const auto& range = processor.apvts.getParameter (allIds[i])->getNormalisableRange();
        setPlain (processor, allIds[i], range.convertTo0to1 (from[i]) < 0.5f ? range.end : range.start);

        if (plain (processor, allIds[i]) == from[i])
            unmoved.push_back (allIds[i]);
    }

    return unmoved;
}

// What the host hears: "begin <id>", "<id>=<plain value to 4 decimals>", "end <id>", in order.
class HostRecorder : public juce::AudioProcessorListener
{
public:
    explicit HostRecorder (ZirnoProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostRecorder() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float normalised) override
    {
        events.push_back (idAt (index) + "="
                          + juce::String (rangedAt (index).convertFrom0to1 (normalised), 4).toStdString());
    }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.push_back ("begin " + idAt (index));
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.push_back ("end " + idAt (index));
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<std::string> events;

private:
    // Every parameter of this processor is ranged.
    juce::RangedAudioParameter& rangedAt (int index)
    {
        return dynamic_cast<juce::RangedAudioParameter&> (*processor.getParameters()[index]);
    }

    std::string idAt (int index) { return rangedAt (index).getParameterID().toStdString(); }

    ZirnoProcessor& processor;
};

// A gesture as the recorder writes it.
inline std::vector<std::string> gesture (const std::string& id, float plainValue)
{
    return { "begin " + id, id + "=" + juce::String (plainValue, 4).toStdString(), "end " + id };
}

inline juce::File presetsFolder()
{
    return PresetManager::getPresetsFolder();
}

// Empties the presets folder: tests in one process share the temporary HOME.
inline void clearPresetsFolder()
{
    presetsFolder().deleteRecursively();
    presetsFolder().createDirectory();
}

inline juce::File writePresetFile (const juce::String& fileName, const juce::String& text)
{
    auto file = presetsFolder().getChildFile (fileName);
    file.replaceWithText (text);
    return file;
}

inline juce::String presetText (const juce::String& body, const juce::String& root = "QELPRESET")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + " product=\"ZIRNO\">" + body + "</" + root + ">";
}
} // namespace presettest
