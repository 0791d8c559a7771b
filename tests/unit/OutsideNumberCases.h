#pragma once

// Parameter values as a damaged or hostile state block or preset file may write them, with the
// plain value each must read as: the number, clamped to the parameter's range (a NaN, which falls
// back, is in each reader's own cases). Long exponents and long digits among them are beyond the
// reach of JUCE's own number reader.
#include <string>
#include <vector>

namespace presettest
{
struct OutsideNumberCase
{
    const char* id;
    std::string text;
    float expected;
};

inline std::vector<OutsideNumberCase> outsideNumberCases()
{
    const std::string manyNines (400, '9');
    const std::string tiny = "0." + std::string (400, '0') + "1"; // 1e-401

    return {
        { "thresh", "1e99999999999", 10.0f },
        { "thresh", "-1e99999999999", -30.0f },
        { "thresh", "1e-99999999999", 0.0f },
        { "out", "-1e-99999999999", 0.0f },
        { "mix", manyNines, 100.0f },
        { "mix", "-" + manyNines, 0.0f },
        { "mix", tiny + "e402", 10.0f },
        { "link", "33.4e99999999999", 100.0f },
        { "trim", "  -2.5e0 dB", -2.5f },
        { "tipo", "1e+00000000000000000000000", 1.0f },
        { "autogain", "1e99999999999", 1.0f },
        { "analog", "-1e99999999999", 0.0f },
    };
}
} // namespace presettest
