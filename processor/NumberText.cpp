#include "processor/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

namespace
{
bool isDigit (char c) { return c >= '0' && c <= '9'; }

bool startsWithIgnoringCase (std::string_view text, std::string_view lowerCaseWord)
{
    if (text.size() < lowerCaseWord.size())
        return false;

    for (std::size_t i = 0; i < lowerCaseWord.size(); ++i)
        if ((text[i] | 0x20) != lowerCaseWord[i])
            return false;

    return true;
}

// Digits are added up to this and no further: far beyond any exponent a double can take and
// beyond the range of int, and far from overflowing.
constexpr std::int64_t saturation = std::int64_t { 1 } << 40;

std::int64_t saturatingDigits (std::string_view text, std::size_t& i)
{
    std::int64_t value = 0;

    for (; i < text.size() && isDigit (text[i]); ++i)
        value = std::min (saturation, value * 10 + (text[i] - '0'));

    return value;
}

// A text after its leading whitespace: whether an optional sign there is "-", and the UTF-8
// after that sign. The view lies in the text, which the caller keeps.
struct Signed
{
    bool negative;
    std::string_view rest;
};

Signed afterSign (const juce::String& trimmedText)
{
    std::string_view s (trimmedText.toRawUTF8(), trimmedText.getNumBytesAsUTF8());
    const bool negative = ! s.empty() && s[0] == '-';

    if (! s.empty() && (s[0] == '-' || s[0] == '+'))
        s.remove_prefix (1);

    return { negative, s };
}
} // namespace

double readNumber (const juce::String& text)
{
    constexpr auto infinity = std::numeric_limits<double>::infinity();

    const auto trimmed = text.trimStart();
    const auto [negative, s] = afterSign (trimmed);

    if (startsWithIgnoringCase (s, "nan"))
        return std::numeric_limits<double>::quiet_NaN();

    if (startsWithIgnoringCase (s, "inf"))
        return negative ? -infinity : infinity;

    // The digits, and where the first one that is not 0 stands relative to the point: a value
    // beyond a double's range is too large when that digit, moved by the exponent, lies before
    // the point, and too small otherwise.
    std::size_t i = 0;
    std::int64_t digitsBeforePoint = 0, digits = 0, firstNonZero = -1;
    bool point = false;

    for (; i < s.size(); ++i)
    {
        if (isDigit (s[i]))
        {
            if (firstNonZero < 0 && s[i] != '0')
                firstNonZero = digits;

            ++digits;
            digitsBeforePoint += point ? 0 : 1;
        }
        else if (s[i] == '.' && ! point)
        {
            point = true;
        }
        else
        {
            break;
        }
    }

    if (firstNonZero < 0)
        return 0.0; // no digits, or only zeros

    std::int64_t exponent = 0;

    if (i < s.size() && (s[i] == 'e' || s[i] == 'E'))
    {
        auto j = i + 1;
        const bool negativeExponent = j < s.size() && s[j] == '-';

        if (j < s.size() && (s[j] == '-' || s[j] == '+'))
            ++j;

        if (j < s.size() && isDigit (s[j]))
        {
            const auto digitsOfExponent = saturatingDigits (s, j);
            exponent = negativeExponent ? -digitsOfExponent : digitsOfExponent;
            i = j;
        }
    }

    // from_chars reads exactly this grammar (the sign aside), rounds correctly, and reports a
    // value beyond a double's range instead of giving one.
    const auto number = s.substr (0, i);
    double magnitude = 0.0;
    const auto error = std::from_chars (number.data(), number.data() + number.size(), magnitude).ec;

    if (error == std::errc::result_out_of_range)
        magnitude = exponent + digitsBeforePoint - firstNonZero > 0 ? infinity : 0.0;

    // A zero has no sign, however it was written, so that it is written back the same.
    return magnitude == 0.0 ? 0.0 : (negative ? -magnitude : magnitude);
}

int readWholeNumber (const juce::String& text)
{
    const auto trimmed = text.trimStart();
    const auto [negative, s] = afterSign (trimmed);
    std::size_t i = 0;
    const auto magnitude = saturatingDigits (s, i);
    return static_cast<int> (std::clamp<std::int64_t> (negative ? -magnitude : magnitude,
                                                       std::numeric_limits<int>::min(),
                                                       std::numeric_limits<int>::max()));
}
