#include "processor/UntrustedXml.h"

#include <cstring>
#include <limits>

namespace
{
// Walks the markup the way JUCE's parser sees it (comments, CDATA sections, processing
// instructions and quoted attribute values hide any '<' inside them) and checks the nesting
// depth. Refuses declarations ("<!DOCTYPE", "<!ENTITY" ...) and markup left open at the end.
bool hasAcceptableStructure (const char* p)
{
    int depth = 0;

    while (*p != 0)
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }

        auto skipPast = [&p] (const char* opener, const char* closer)
        {
            const auto* end = std::strstr (p + std::strlen (opener), closer);

            if (end == nullptr)
                return false;

            p = end + std::strlen (closer);
            return true;
        };

        if (std::strncmp (p, "<!--", 4) == 0)
        {
            if (! skipPast ("<!--", "-->"))
                return false;
        }
        else if (std::strncmp (p, "<![CDATA[", 9) == 0)
        {
            if (! skipPast ("<![CDATA[", "]]>"))
                return false;
        }
        else if (std::strncmp (p, "<?", 2) == 0)
        {
            if (! skipPast ("<?", "?>"))
                return false;
        }
        else if (p[1] == '!')
        {
            return false;
        }
        else if (p[1] == '/')
        {
            if (! skipPast ("</", ">"))
                return false;

            --depth;
        }
        else
        {
            char quote = 0;
            ++p;

            for (; *p != 0; ++p)
            {
                if (quote != 0)
                {
                    if (*p == quote)
                        quote = 0;
                }
                else if (*p == '"' || *p == '\'')
                {
                    quote = *p;
                }
                else if (*p == '>')
                {
                    break;
                }
            }

            if (*p == 0)
                return false;

            if (p[-1] != '/' && ++depth > maxUntrustedXmlDepth)
                return false;

            ++p;
        }
    }

    return true;
}
} // namespace

juce::String textFromUntrustedUtf8 (const char* bytes, std::size_t numBytes)
{
    if (bytes == nullptr || numBytes == 0)
        return {};

    const auto* zero = static_cast<const char*> (std::memchr (bytes, 0, numBytes));
    const auto length = zero != nullptr ? static_cast<std::size_t> (zero - bytes) : numBytes;

    if (length == 0 || length > static_cast<std::size_t> (std::numeric_limits<int>::max()))
        return {};

    if (! juce::CharPointer_UTF8::isValidString (bytes, static_cast<int> (length)))
        return {};

    return juce::String::fromUTF8 (bytes, static_cast<int> (length));
}

juce::String textFromUntrustedFileBytes (const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const char*> (bytes.getData());
    const auto size = bytes.getSize();

    if (size >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data)
                      || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (data)))
    {
        // The conversion builds fresh UTF-8 from 16-bit units, so its result is well-formed.
        return juce::String::createStringFromData (data, static_cast<int> (juce::jmin (size, (std::size_t) std::numeric_limits<int>::max())));
    }

    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data))
        return textFromUntrustedUtf8 (data + 3, size - 3);

    return textFromUntrustedUtf8 (data, size);
}

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text)
{
    if (text.isEmpty() || ! hasAcceptableStructure (text.toRawUTF8()))
        return {};

    // Parsed from a string, so the parser has no file to resolve external references against.
    return juce::XmlDocument (text).getDocumentElement();
}
