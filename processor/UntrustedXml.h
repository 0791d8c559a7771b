#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// Parsing of XML that comes from outside the process: state blocks handed over by hosts and
// preset files read from disk. JUCE's parser trusts its input in ways that such data must not
// be trusted:
// - its character stepping assumes well-formed UTF-8 and steps past the end of the text after
//   a truncated multi-byte sequence, so text that is not valid UTF-8 is refused;
// - it recurses once per nesting level, so deep documents exhaust the stack; nothing this
//   system writes is deeper than two levels, so anything deeper than maxUntrustedXmlDepth is
//   refused;
// - a processing instruction inside an element sends it into an endless loop, a character
//   reference cut short at the end of the text makes it step past the end, and it carries on
//   after errors from wherever it stopped;
// - a document type declaration makes it expand entities (recursively) and, for a document
//   read from a file, open further files named in it.
// So only a strict, well-formed subset of XML reaches it (see UntrustedXml.cpp): everything
// JUCE's own writer produces, nothing of the above. A refused input gives no element,
// exactly like text that is not XML.

inline constexpr int maxUntrustedXmlDepth = 32;

// Text from raw bytes that claim to be UTF-8: read up to the first zero byte (or numBytes).
// Returns an empty string when those bytes are not valid UTF-8.
juce::String textFromUntrustedUtf8 (const char* bytes, std::size_t numBytes);

// Text of a file's bytes: a UTF-16 text with a byte-order mark is converted; otherwise an
// optional UTF-8 byte-order mark is skipped and the rest must be valid UTF-8.
juce::String textFromUntrustedFileBytes (const juce::MemoryBlock& bytes);

// The document element of the text, or null when the text is not XML or is refused as above.
std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text);
