// Saving and restoring the plug-in state: the parameter tree with the UI-state tree as its last
// child, in JUCE's binary XML block ("VC2!", length, one-line XML, zero byte).
#include "processor/ZirnoProcessor.h"

#include "processor/NumberText.h"
#include "processor/PresetManager.h"
#include "processor/UntrustedXml.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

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

// A tree of the given type holding the first of each of source's properties (all of them, or
// only those named). JUCE's parser keeps an attribute written twice in one element, and a tree
// then holds the property twice: readers see the first, but writing the tree back out keeps the
// last, so only the first is taken.
juce::ValueTree firstOfEachProperty (const juce::Identifier& type, const juce::ValueTree& source,
                                     std::initializer_list<juce::Identifier> only = {})
{
    juce::ValueTree tree (type);

    for (int i = 0; i < source.getNumProperties(); ++i)
    {
        const auto name = source.getPropertyName (i);
        const auto wanted = only.size() == 0 || std::find (only.begin(), only.end(), name) != only.end();

        if (wanted && ! tree.hasProperty (name))
            tree.setProperty (name, source.getProperty (name), nullptr);
    }

    return tree;
}

// The parameter tree of a restored block in the shape that saving writes: for each parameter, in
// the block's order, the first "PARAM" element with its id, holding only its id and value;
// nothing else. JUCE's parameter state takes any child with a parameter's id as that parameter's
// element, whatever its type, and saves every child back, so a stray, repeated or misplaced
// child would restore one value and save another. Each value is read here, as a number inside
// the parameter's range, so the parameter state never reads the block's text itself.
juce::ValueTree parameterTreeOf (const juce::ValueTree& restored, juce::AudioProcessorValueTreeState& apvts)
{
    static const juce::Identifier paramType ("PARAM"), idProperty ("id"), valueProperty ("value");

    juce::ValueTree tree (restored.getType());

    for (const auto& child : restored)
    {
        if (! child.hasType (paramType))
            continue;

        const auto id = child.getProperty (idProperty).toString();

        if (apvts.getParameter (id) == nullptr || tree.getChildWithProperty (idProperty, id).isValid())
            continue;

        auto param = firstOfEachProperty (paramType, child, { idProperty, valueProperty });

        if (param.hasProperty (valueProperty))
        {
            const auto value = readNumber (param.getProperty (valueProperty).toString());

            // A NaN would pass through the parameter's range unclamped; without a value the
            // parameter state falls back to the parameter's default, as for a missing value.
            if (std::isnan (value))
                param.removeProperty (valueProperty, nullptr);
            else
                param.setProperty (valueProperty, plainWithinRange (*apvts.getParameter (id), value), nullptr);
        }

        tree.appendChild (param, nullptr);
    }

    return tree;
}
} // namespace

void ZirnoProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // The parameter state holds nothing but the parameters' elements (a restore builds it so),
    // so the UI state goes after them as the one "UI" element.
    auto copy = apvts.copyState();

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

    const auto restored = juce::ValueTree::fromXml (*xml);

    if (! restored.isValid())
        return;

    // The first "UI" element is the UI state, with properties only, as saving writes it.
    const auto restoredUi = restored.getChildWithName ("UI");

    if (restoredUi.isValid())
    {
        uiState = firstOfEachProperty (restoredUi.getType(), restoredUi);

        // The editor's numbers are read here, once, so that it never reads the block's text.
        if (uiState.hasProperty ("scale"))
            uiState.setProperty ("scale", readNumber (uiState.getProperty ("scale").toString()), nullptr);

        if (uiState.hasProperty ("meter"))
            uiState.setProperty ("meter", readWholeNumber (uiState.getProperty ("meter").toString()), nullptr);
    }

    apvts.replaceState (parameterTreeOf (restored, apvts));

    if (uiState.hasProperty ("preset"))
        presetManager->currentPresetName = uiState.getProperty ("preset").toString();
}
