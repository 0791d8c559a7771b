// Saving and restoring the plug-in state: the parameter tree with the UI-state tree as its last
// child, in JUCE's binary XML block ("VC2!", length, one-line XML, zero byte).
#include "processor/ZirnoProcessor.h"

#include "processor/PresetManager.h"
#include "processor/UntrustedXml.h"

#include <cmath>

namespace
{
constexpr juce::uint32 stateBlockMagic = 0x21324356; // "VC2!"
constexpr int stateBlockHeaderBytes = 8;

// The XML of a state block, or null when the block is not one. The same acceptance rules as
// JUCE's getXmlFromBinary (more than 8 bytes, the magic, a positive length cut to the bytes
// present), but the text is checked before it reaches the parser: a block comes from the
// host's project file and may be damaged or hostile.
std::unique_ptr<juce::XmlElement> xmlFromStateBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= stateBlockHeaderBytes)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != stateBlockMagic)
        return {};

    const auto length = static_cast<int> (juce::ByteOrder::littleEndianInt (bytes + 4));

    if (length <= 0)
        return {};

    const auto available = juce::jmin (sizeInBytes - stateBlockHeaderBytes, length);
    return parseUntrustedXml (textFromUntrustedUtf8 (bytes + stateBlockHeaderBytes,
                                                     static_cast<std::size_t> (available)));
}

// JUCE's parser keeps an attribute written twice in one element, and the tree then holds the
// property twice: readers see the first, but writing the tree back out keeps the last. A block
// with such an element would restore one value and save another, so only the first of each
// property is kept.
void keepFirstOfEachProperty (juce::ValueTree& tree)
{
    juce::NamedValueSet unique;

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);

        if (! unique.contains (name))
            unique.set (name, tree.getProperty (name));
    }

    if (unique.size() != tree.getNumProperties())
    {
        tree.removeAllProperties (nullptr);

        for (const auto& property : unique)
            tree.setProperty (property.name, property.value, nullptr);
    }

    for (auto child : tree)
        keepFirstOfEachProperty (child);
}

// A "value" that reads as NaN would pass through the parameter's range unclamped; without it
// the parameter state falls back to the parameter's default, as for a missing value.
void removeValuesThatAreNotNumbers (juce::ValueTree& tree)
{
    static const juce::Identifier valueProperty ("value");

    for (auto child : tree)
        if (child.hasProperty (valueProperty)
            && std::isnan (static_cast<double> (child.getProperty (valueProperty))))
            child.removeProperty (valueProperty, nullptr);
}
} // namespace

void ZirnoProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto copy = apvts.copyState();

    const auto staleUi = copy.getChildWithName ("UI");

    if (staleUi.isValid())
        copy.removeChild (staleUi, nullptr);

    uiState.setProperty ("preset", presetManager->currentPresetName, nullptr);
    copy.appendChild (uiState.createCopy(), nullptr);

    if (const auto xml = copy.createXml())
        copyXmlToBinary (*xml, destData);
}

void ZirnoProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = xmlFromStateBlock (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (apvts.state.getType().toString()))
        return;

    auto restored = juce::ValueTree::fromXml (*xml);

    if (! restored.isValid())
        return;

    keepFirstOfEachProperty (restored);

    const auto restoredUi = restored.getChildWithName ("UI");

    if (restoredUi.isValid())
    {
        uiState = restoredUi.createCopy();
        restored.removeChild (restoredUi, nullptr);
    }

    removeValuesThatAreNotNumbers (restored);
    apvts.replaceState (restored);

    if (uiState.hasProperty ("preset"))
        presetManager->currentPresetName = uiState.getProperty ("preset").toString();
}
