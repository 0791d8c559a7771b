/*
 * Runs each outside input through one shared processor that is put back into a marked, non-default
 * state first, then compares snapshots to see whether the input changed anything. A changed state
 * must have an acceptable header, stay in range and survive a save and restore into a new
 * processor. A preset file must be refused without change, or load under the file's name with
 * bypass untouched.
 */
#include "tests/fuzz/FuzzChecks.h"

#include "processor/PresetManager.h"
#include "processor/UserPresetFile.h"
#include "processor/ZirnoProcessor.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace fuzzchecks
{
namespace
{
// Everything an input could change: each parameter's normalised value in parameter order, a copy
// of uiState and the current preset name. Equality compares uiState by content.
struct Snapshot
{
    std::vector<float> normalised;
    juce::ValueTree ui;
    juce::String name;

    bool operator== (const Snapshot& other) const
    {
        return normalised == other.normalised && ui.isEquivalentTo (other.ui) && name == other.name;
    }
};

Snapshot snapshotOf (ZirnoProcessor& processor)
{
    Snapshot s;

    for (auto* parameter : processor.getParameters())
        s.normalised.push_back (parameter->getValue());

    s.ui = processor.uiState.createCopy();
    s.name = processor.presetManager->currentPresetName;
    return s;
}

// Returns the first parameter whose normalised value is not finite or lies outside 0 to 1, or
// whose raw value is not finite or lies outside its range's start and end. Returns empty when all
// are sane.
std::string insaneParameters (ZirnoProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        auto& ranged = dynamic_cast<juce::RangedAudioParameter&> (*parameter);
        const auto normalised = ranged.getValue();
        const auto raw = processor.apvts.getRawParameterValue (ranged.getParameterID())->load();
        const auto& range = ranged.getNormalisableRange();

        if (! std::isfinite (normalised) || normalised < 0.0f || normalised > 1.0f
            || ! std::isfinite (raw) || raw < range.start || raw > range.end)
            return ranged.getParameterID().toStdString() + " out of range";
    }

    return {};
}

// One processor for all inputs, reset to the same marked state before each: cheap enough for
// thousands of inputs, and any change left behind by a rejected input shows.
std::unique_ptr<ZirnoProcessor> sharedProcessor;
juce::MemoryBlock marked;

// The first call builds the processor, moves it away from defaults (bypass on, mix 37, marked
// uiState and name) and records that as the marked block. Every call then restores that block, so
// each input starts from the same state.
ZirnoProcessor& processorInMarkedState()
{
    auto& processor = sharedProcessor;

    if (processor == nullptr)
    {
        processor = std::make_unique<ZirnoProcessor>();
        processor->presetManager->loadFactoryPreset (7);
        setParameterWithGesture (*processor->apvts.getParameter ("bypass"), 1.0f);
        setParameterWithGesture (*processor->apvts.getParameter ("mix"), 37.0f);
        processor->uiState.setProperty ("meter", 0, nullptr);
        processor->uiState.setProperty ("marca", "antes", nullptr);
        processor->presetManager->currentPresetName = "marcado";
        processor->getStateInformation (marked);
    }

    processor->setStateInformation (marked.getData(), static_cast<int> (marked.getSize()));
    return *processor;
}

// More than 8 bytes are needed, holding "VC2!" and a little-endian length that is positive as a
// signed 32-bit value. A length of 0x80000000 reads as negative and is refused, as is 0.
bool headerIsAcceptable (const void* data, std::size_t numBytes)
{
    if (numBytes <= 8)
        return false;

    const auto* bytes = static_cast<const char*> (data);
    return std::memcmp (bytes, "VC2!", 4) == 0
           && static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (bytes + 4)) > 0;
}
} // namespace

std::string checkStateBlock (const void* data, std::size_t numBytes)
{
    auto& processor = processorInMarkedState();
    const auto before = snapshotOf (processor);
    // setStateInformation takes an int, so sizes above its maximum are cut to it.
    const auto size = static_cast<int> (juce::jmin (numBytes, static_cast<std::size_t> (std::numeric_limits<int>::max())));

    processor.setStateInformation (data, size);
    const auto after = snapshotOf (processor);

    // An input that changed nothing passes whatever its header.
    if (after == before)
        return {};

    if (! headerIsAcceptable (data, numBytes))
        return "a block with an unacceptable header changed the state";

    if (auto problem = insaneParameters (processor); ! problem.empty())
        return "restored state: " + problem;

    // Saves the restored state and restores it into a new processor. Every normalised value must
    // come back exactly, compared index by index.
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    const auto values = snapshotOf (processor).normalised;

    ZirnoProcessor fresh;
    fresh.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));

    const auto again = snapshotOf (fresh).normalised;

    for (std::size_t i = 0; i < values.size(); ++i)
        if (again[i] != values[i])
            return "a restored state does not survive saving and restoring: "
                   + processor.getParameters()[static_cast<int> (i)]->getName (64).toStdString() + " "
                   + std::to_string (values[i]) + " became " + std::to_string (again[i]);

    return {};
}

std::string checkPresetFile (const void* data, std::size_t numBytes)
{
    auto& processor = processorInMarkedState();
    const auto before = snapshotOf (processor);
    // The marked state has bypass on, so a preset that moves bypass shows up here.
    const auto bypassBefore = processor.apvts.getParameter ("bypass")->getValue();

    const auto file = PresetManager::getPresetsFolder().getChildFile ("fuzz.qelp");

    if (! file.replaceWithData (data, numBytes))
        return "could not write the preset file";

    const auto loaded = processor.presetManager->loadUserPreset (file);

    // A refused file passes only when the snapshot is unchanged.
    if (! loaded)
        return snapshotOf (processor) == before ? std::string() : "a refused preset file changed the state";

    if (processor.presetManager->currentPresetName != "fuzz")
        return "the preset name is not the file's name";

    if (processor.apvts.getParameter ("bypass")->getValue() != bypassBefore)
        return "a preset file changed bypass";

    return insaneParameters (processor);
}

void releaseSharedProcessor()
{
    sharedProcessor.reset();
}

std::string validStateBlock()
{
    ZirnoProcessor processor;
    processor.uiState.setProperty ("scale", 1.25, nullptr);
    processor.uiState.setProperty ("meter", 2, nullptr);
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return std::string (static_cast<const char*> (block.getData()), block.getSize());
}

std::string validPresetFile()
{
    ZirnoProcessor processor;
    return createUserPresetXml (*processor.presetManager)->toString().toStdString();
}
} // namespace fuzzchecks
