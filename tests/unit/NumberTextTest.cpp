#include "processor/NumberText.h"
#include "processor/ValueTexts.h"
#include "processor/ZirnoProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr auto infinity = std::numeric_limits<double>::infinity();
constexpr auto notANumber = std::numeric_limits<double>::quiet_NaN();

bool sameDouble (double a, double b)
{
    return (std::isnan (a) && std::isnan (b)) || std::memcmp (&a, &b, sizeof a) == 0;
}
} // namespace

TEST (NumberText, ReadsAnyTextAsJucesReaderReadsItsNumbersAndDefinesTheRest)
{
    const std::string manyNines (400, '9');
    const std::string tiny = "0." + std::string (400, '0') + "1";

    struct NumberCase
    {
        std::string text;
        double expected;
        bool asJuceReadsIt; // JUCE's reader is defined for the text and reads the same
    };
    const NumberCase cases[] = {
        { "0.75", 0.75, true },
        { "-24", -24.0, true },
        { " \t\n-3.5 dB", -3.5, true },    // whitespace before, anything after
        { "+2", 2.0, true },
        { "1e3", 1000.0, true },
        { "2.5E-1", 0.25, true },
        { "1e+02", 100.0, true },
        { "1e", 1.0, true },               // an exponent needs digits
        { "1e-x", 1.0, true },
        { ".5", 0.5, true },
        { "5.", 5.0, true },
        { "1.2.3", 1.2, true },
        { "1,5", 1.0, true },
        { "0x10", 0.0, true },
        { "", 0.0, true },
        { "abc", 0.0, true },
        { "-", 0.0, true },
        { "+-1", 0.0, true },
        { "-0", 0.0, true },               // a zero has no sign
        { "nan", notANumber, true },
        { "-NaN", notANumber, true },
        { "inf", infinity, true },
        { "-Infinity", -infinity, true },
        { "0.30000001192092896", 0.30000001192092896, true },
        // Beyond the reach of JUCE's reader, which adds these digits up in an int.
        { "1e99999999999", infinity, false },
        { "-1e99999999999", -infinity, false },
        { "1e-99999999999", 0.0, false },
        { "-1e-99999999999", 0.0, false },
        { "0e99999999999", 0.0, false },
        { "1e99999999999999999999999999999", infinity, false },
        { manyNines, infinity, false },
        { manyNines + "e-398", 1.0e2, false },
        { tiny, 0.0, false },
        { tiny + "e400", 1.0e-1, false },
        { tiny + "e99999999999", infinity, false },
        { manyNines + "e-99999999999", 0.0, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text.substr (0, 60));
        const juce::String text (c.text);
        EXPECT_TRUE (sameDouble (readNumber (text), c.expected)) << readNumber (text);

        if (c.asJuceReadsIt)
        {
            EXPECT_TRUE (sameDouble (text.getDoubleValue(), c.expected)) << "JUCE reads " << text.getDoubleValue();
        }
    }
}

TEST (NumberText, ReadsEveryNumberThisSystemWritesAsTheValueWrittenAndAsJucesReaderDoes)
{
    // What the state and the preset files hold: the parameters' values and the window's scale,
    // floats written as doubles, with as many digits as JUCE's writers give them; and, for good
    // measure, floats of every magnitude. Each reads as the float written, as JUCE reads it too.
    // (JUCE's reader keeps only 18 digits, counting the zeros after the point, so the double it
    // reads may differ in its last bits from the text's; never as much as a float's step.)
    std::vector<float> values;
    ZirnoProcessor processor;

    for (auto* parameter : processor.getParameters())
    {
        const auto& range = dynamic_cast<juce::RangedAudioParameter&> (*parameter).getNormalisableRange();

        for (int step = 0; step <= 1000; ++step)
            values.push_back (range.convertFrom0to1 ((float) step / 1000.0f));
    }

    std::mt19937 random (0x4e554d42u);

    for (int i = 0; i < 50000; ++i)
    {
        const auto bits = (std::uint32_t) random();
        float f;
        std::memcpy (&f, &bits, sizeof f);

        if (std::isfinite (f))
            values.push_back (f);
    }

    for (const auto value : values)
    {
        juce::XmlElement element ("P");
        element.setAttribute ("v", (double) value);

        for (const auto& text : { juce::var ((double) value).toString(), element.getStringAttribute ("v") })
        {
            const auto read = readNumber (text);
            ASSERT_EQ ((float) read, value) << text;
            ASSERT_EQ ((float) read, (float) text.getDoubleValue()) << text;
        }
    }

    // The window's scale in the settings, with three decimals: exactly as JUCE reads it.
    for (int i = 0; i < 3000; ++i)
    {
        const auto text = fixedPointText (0.001 * i, 3);
        ASSERT_TRUE (sameDouble (readNumber (text), text.getDoubleValue())) << text;
    }
}

TEST (NumberText, ReadsWholeNumbersAsJucesReaderAndBeyondIntAsTheNearerEnd)
{
    struct WholeCase
    {
        const char* text;
        int expected;
        bool asJuceReadsIt;
    };
    const WholeCase cases[] = {
        { "2", 2, true },
        { " -3 dB", -3, true },
        { "2.9", 2, true },
        { "1e3", 1, true },
        { "+5", 5, true },
        { "+-5", 0, true },
        { "abc", 0, true },
        { "", 0, true },
        { "2147483647", std::numeric_limits<int>::max(), true },
        { "-2147483647", -std::numeric_limits<int>::max(), true },
        // Beyond the reach of JUCE's reader: negating the int's smallest value overflows it, and
        // longer digits wrap.
        { "-2147483648", std::numeric_limits<int>::min(), false },
        { "2147483648", std::numeric_limits<int>::max(), false },
        { "99999999999999999999999", std::numeric_limits<int>::max(), false },
        { "-99999999999999999999999", std::numeric_limits<int>::min(), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (readWholeNumber (c.text), c.expected);

        if (c.asJuceReadsIt)
        {
            EXPECT_EQ (juce::String (c.text).getIntValue(), c.expected);
        }
    }
}
