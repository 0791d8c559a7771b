#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class PresetManager;

// User preset files: "<name>.qelp" in the presets folder, an XML root "QELPRESET" with the
// attribute "product" and one empty "P" element (attributes "id", "v") per preset parameter.
inline constexpr const char* userPresetExtension = ".qelp";
inline constexpr const char* userPresetRootTag = "QELPRESET";
inline constexpr const char* userPresetParameterTag = "P";

// A real preset file is well under a kilobyte; anything past this is not one of ours and is
// not read into memory.
inline constexpr juce::int64 maxUserPresetFileBytes = 1024 * 1024;

// The document for the current parameter values: every ranged parameter of the processor, in
// parameter order, whose id the manager does not exclude, with its plain value (snapped into
// its range) written as a double.
std::unique_ptr<juce::XmlElement> createUserPresetXml (const PresetManager& manager);

// Writes that document to the file (through a temporary file that then replaces it).
// Returns false when the write failed.
bool writeUserPresetFile (const PresetManager& manager, const juce::File& file);

// The document element of a preset file, or null when the file is missing, empty, too large,
// unreadable or not acceptable XML. The root tag is not checked here.
std::unique_ptr<juce::XmlElement> readUserPresetXml (const juce::File& file);
