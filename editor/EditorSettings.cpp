/*
 * Reads and writes the two per-user settings files and maps a dB level to a meter needle position.
 * Each settings call builds its file path anew from the user data folder, so nothing is cached
 * between calls.
 */
#include "editor/EditorSettings.h"

#include "processor/NumberText.h"
#include "processor/UserDataFolder.h"
#include "processor/ValueTexts.h"

#include <array>
#include <utility>

namespace
{
juce::File sizeFile() { return getUserDataFolder().getChildFile ("size.txt"); }
juce::File gpuFile() { return getUserDataFolder().getChildFile ("gpu.txt"); }

// ASCII, no byte-order mark, no line end; written beside the target and moved over it.
void replaceWith (const juce::File& file, const juce::String& text)
{
    file.replaceWithText (text, false, false, nullptr);
}
}

double readStoredScale()
{
    return readNumber (sizeFile().loadFileAsString());
}

void writeStoredScale (float scale)
{
    replaceWith (sizeFile(), fixedPointText ((double) scale, 3));
}

bool isGpuEnabled()
{
    const auto file = gpuFile();
    return ! (file.existsAsFile() && file.loadFileAsString().trim() == "0");
}

void setGpuEnabled (bool enabled)
{
    replaceWith (gpuFile(), enabled ? "1" : "0");
}

float meterCurve (float db)
{
    // Positions of the scale's marks along the needle's arc; 0.84 is the 0 dB mark.
    static constexpr std::array<std::pair<float, float>, 8> marks { {
        { -20.0f, 0.0f }, { -10.0f, 0.28f }, { -7.0f, 0.40f }, { -5.0f, 0.50f },
        { -3.0f, 0.62f }, { -1.0f, 0.76f }, { 0.0f, 0.84f }, { 3.0f, 1.0f } } };

    // The negated test also sends NaN to 0, since every comparison with NaN is false.
    if (! (db > marks.front().first))
        return 0.0f;
    if (db >= marks.back().first)
        return 1.0f;

    for (std::size_t i = 1; i < marks.size(); ++i)
    {
        const auto [x1, y1] = marks[i];
        if (db <= x1)
        {
            const auto [x0, y0] = marks[i - 1];
            // Linear between the two marks around db: -4 dB lies halfway from -5 to -3, giving
            // 0.50 + 0.12 * 0.5 = 0.56.
            return y0 + (y1 - y0) * (db - x0) / (x1 - x0);
        }
    }

    return 1.0f;
}
