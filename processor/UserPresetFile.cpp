/*
 * Turns the manager's parameters into a preset document and writes it, and reads a preset file
 * back into an element under a size limit. The write path builds the whole document with
 * createUserPresetXml. The read path checks the size, opens the file, reads at most
 * maxUserPresetFileBytes and passes the decoded text to the strict parser.
 */
#include "processor/UserPresetFile.h"

#include "processor/PresetManager.h"
#include "processor/UntrustedXml.h"

std::unique_ptr<juce::XmlElement> createUserPresetXml (const PresetManager& manager)
{
    auto root = std::make_unique<juce::XmlElement> (userPresetRootTag);
    root->setAttribute ("product", "ZIRNO");

    for (auto* parameter : manager.state.processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        if (ranged == nullptr || manager.excludedParameterIds.contains (ranged->getParameterID()))
            continue;

        // getValue is normalised, so it is converted to the plain value that loadUserPreset clamps
        // with plainWithinRange when the file is read back.
        const auto plain = plainFromNormalised (*ranged, ranged->getValue());

        auto* element = root->createNewChildElement (userPresetParameterTag);
        element->setAttribute ("id", ranged->getParameterID());
        element->setAttribute ("v", static_cast<double> (plain));
    }

    return root;
}

bool writeUserPresetFile (const PresetManager& manager, const juce::File& file)
{
    return createUserPresetXml (manager)->writeTo (file, juce::XmlElement::TextFormat());
}

std::unique_ptr<juce::XmlElement> readUserPresetXml (const juce::File& file)
{
    // An empty size also covers things that only look like files (pipes, devices), which
    // could block or never end when read.
    const auto size = file.getSize();

    if (! file.existsAsFile() || size <= 0 || size > maxUserPresetFileBytes)
        return {};

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    juce::MemoryBlock bytes;
    // The cap applies again here, in case the file grew after its size was taken.
    in.readIntoMemoryBlock (bytes, maxUserPresetFileBytes);

    return parseUntrustedXml (textFromUntrustedFileBytes (bytes));
}
