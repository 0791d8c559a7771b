#include "processor/UntrustedXml.h"

#include <cstring>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace
{
// A strict check of the markup before JUCE's parser sees it. JUCE's parser carries on after
// many errors from wherever it stopped, so on malformed input its idea of the structure can
// drift anywhere, into the loops and over-reads described in the header. Only a plain,
// well-formed subset of XML passes: whitespace, comments and processing instructions before
// the root element; elements with ASCII names and quoted attribute values; text, comments and
// CDATA sections inside elements; the five predefined entities and numeric character
// references to Unicode code points; matching end tags; nesting up to the depth limit. This
// is everything JUCE's writer produces. What follows the root element is not read by the
// parser and is not checked.
class StrictMarkupCheck
{
public:
    explicit StrictMarkupCheck (const char* text) : p (text) {}

    bool passes()
    {
        if (! skipProlog() || *p != '<')
            return false;

        std::vector<std::string_view> open;

        for (;;)
        {
            if (*p == 0)
                return false; // an element is still open

            if (*p != '<')
            {
                if (open.empty())
                    return false;

                if (*p == '&' ? ! entity() : (++p, false))
                    return false;

                continue;
            }

            if (startsWith ("<!--"))
            {
                if (! skipPast ("<!--", "-->"))
                    return false;
            }
            else if (startsWith ("<![CDATA["))
            {
                if (open.empty() || ! skipPast ("<![CDATA[", "]]>"))
                    return false;
            }
            else if (p[1] == '!' || p[1] == '?')
            {
                return false;
            }
            else if (p[1] == '/')
            {
                p += 2;

                if (open.empty() || name() != open.back())
                    return false;

                skipWhitespace();

                if (*p++ != '>')
                    return false;

                open.pop_back();

                if (open.empty())
                    return true;
            }
            else
            {
                ++p;
                const auto tag = name();

                if (tag.empty())
                    return false;

                const auto result = attributesThenEnd();

                if (result == TagEnd::bad)
                    return false;

                if (result == TagEnd::open)
                {
                    open.push_back (tag);

                    if (static_cast<int> (open.size()) > maxUntrustedXmlDepth)
                        return false;
                }
                else if (open.empty())
                {
                    return true; // an empty root element
                }
            }
        }
    }

private:
    enum class TagEnd
    {
        open,
        empty,
        bad
    };

    static bool isWhitespace (char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    static bool isNameChar (char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
               || c == '_' || c == ':' || c == '.' || c == '-';
    }

    bool startsWith (const char* s) const { return std::strncmp (p, s, std::strlen (s)) == 0; }

    void skipWhitespace()
    {
        while (isWhitespace (*p))
            ++p;
    }

    // The search for the closer starts after the opener, as in JUCE's parser: "<!--->" does
    // not close the comment it opens.
    bool skipPast (const char* opener, const char* closer)
    {
        const auto* end = std::strstr (p + std::strlen (opener), closer);

        if (end == nullptr)
            return false;

        p = end + std::strlen (closer);
        return true;
    }

    bool skipProlog()
    {
        for (;;)
        {
            skipWhitespace();

            if (startsWith ("<?"))
            {
                if (! skipPast ("<?", "?>"))
                    return false;
            }
            else if (startsWith ("<!--"))
            {
                if (! skipPast ("<!--", "-->"))
                    return false;
            }
            else
            {
                return true;
            }
        }
    }

    std::string_view name()
    {
        const auto* start = p;

        while (isNameChar (*p))
            ++p;

        return { start, static_cast<std::size_t> (p - start) };
    }

    TagEnd attributesThenEnd()
    {
        for (;;)
        {
            skipWhitespace();

            if (p[0] == '/' && p[1] == '>')
            {
                p += 2;
                return TagEnd::empty;
            }

            if (*p == '>')
            {
                ++p;
                return TagEnd::open;
            }

            if (name().empty())
                return TagEnd::bad;

            skipWhitespace();

            if (*p++ != '=')
                return TagEnd::bad;

            skipWhitespace();

            if (! quotedValue())
                return TagEnd::bad;
        }
    }

    bool quotedValue()
    {
        const auto quote = *p;

        if (quote != '"' && quote != '\'')
            return false;

        ++p;

        while (*p != quote)
        {
            if (*p == 0 || *p == '<')
                return false;

            if (*p == '&' ? ! entity() : (++p, false))
                return false;
        }

        ++p;
        return true;
    }

    // At '&': one of the predefined entities or a numeric character reference.
    bool entity()
    {
        ++p;

        for (const auto* predefined : { "amp;", "lt;", "gt;", "quot;", "apos;" })
        {
            if (startsWith (predefined))
            {
                p += std::strlen (predefined);
                return true;
            }
        }

        if (*p++ != '#')
            return false;

        const bool hex = (*p == 'x' || *p == 'X');

        if (hex)
            ++p;

        std::uint32_t code = 0;
        int digits = 0;

        for (; *p != ';'; ++p)
        {
            const auto c = *p;
            int digit = -1;

            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;

            if (digit < 0 || ++digits > (hex ? 8 : 12))
                return false;

            code = code * (hex ? 16u : 10u) + static_cast<std::uint32_t> (digit);

            if (code > 0x10ffffu)
                return false;
        }

        ++p;

        // JUCE's writer escapes control characters this way, so every code point but 0 is
        // accepted; larger numbers would not encode as UTF-8.
        return digits > 0 && code > 0;
    }

    const char* p;
};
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
    if (text.isEmpty() || ! StrictMarkupCheck (text.toRawUTF8()).passes())
        return {};

    // Parsed from a string, so the parser has no file to resolve external references against.
    return juce::XmlDocument (text).getDocumentElement();
}
