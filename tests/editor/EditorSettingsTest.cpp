// The two per-user settings files as they lie on disk, and the needle curve of the VU meters.
#include "editor/EditorSettings.h"
#include "tests/editor/SettingsFiles.h"

#include <gtest/gtest.h>

#include <limits>

using editortest::putSettingsFile;
using editortest::settingsFile;

// Gpu rendering is off only when gpu.txt holds exactly "0", with surrounding spaces, tabs or line
// ends allowed; "00", "0.0", "false", "off", an empty file and a missing file all leave it on.
TEST (GpuSetting, OnUnlessTheFileHoldsAZeroAlone)
{
    struct Case
    {
        const char* text;  // null: no file
        bool expectedOn;
    };
    const Case cases[] = {
        { nullptr, true }, { "", true }, { "1", true }, { "00", true }, { "false", true }, { "0.0", true },
        { "off", true }, { "0", false }, { "0\n", false }, { "0\r\n", false }, { " 0 ", false }, { "\t0", false },
    };

    for (const auto& c : cases)
    {
        putSettingsFile ("gpu.txt", c.text);
        EXPECT_EQ (isGpuEnabled(), c.expectedOn) << "gpu.txt: \"" << (c.text == nullptr ? "(none)" : c.text) << "\"";
    }

    // A folder of that name is not a file holding "0".
    putSettingsFile ("gpu.txt", nullptr);
    ASSERT_TRUE (settingsFile ("gpu.txt").createDirectory());
    settingsFile ("gpu.txt").getChildFile ("x").replaceWithText ("0");
    EXPECT_TRUE (isGpuEnabled());
    // The folder is removed again, so no later test finds a folder in place of gpu.txt.
    putSettingsFile ("gpu.txt", nullptr);
}

TEST (GpuSetting, WritesOneCharacterWithoutLineEnd)
{
    // The file starts with spaces and a line end, so the check below shows that setGpuEnabled
    // replaces the whole content rather than editing it.
    putSettingsFile ("gpu.txt", " 0 \n");

    setGpuEnabled (true);
    EXPECT_EQ (settingsFile ("gpu.txt").loadFileAsString(), "1");
    EXPECT_TRUE (isGpuEnabled());

    setGpuEnabled (false);
    // A size of 1 shows that no line end follows the "0".
    EXPECT_EQ (settingsFile ("gpu.txt").getSize(), 1);
    EXPECT_EQ (settingsFile ("gpu.txt").loadFileAsString(), "0");
    EXPECT_FALSE (isGpuEnabled());

    putSettingsFile ("gpu.txt", nullptr);
}

TEST (SizeSetting, WritesThreeDecimalsAndReadsTheLeadingNumber)
{
    // The scale is rounded to three decimals and always takes five bytes: 1001 / 1600 = 0.625625
    // is written as "0.626".
    const std::pair<float, const char*> written[] = {
        { 0.8f, "0.800" }, { 1.15f, "1.150" }, { 0.625f, "0.625" }, { 1001.0f / 1600.0f, "0.626" }, { 1.5f, "1.500" },
    };
    for (const auto& [scale, text] : written)
    {
        writeStoredScale (scale);
        EXPECT_EQ (settingsFile ("size.txt").loadFileAsString(), text);
        EXPECT_EQ (settingsFile ("size.txt").getSize(), 5);
    }

    // Reading skips leading whitespace and takes the number at the start, so " 0.9\n" gives 0.9
    // and "1.2px" gives 1.2. A missing, empty or non-numeric file gives 0.0. "2.000" comes back as
    // 2.0, so reading does not clamp the value.
    const std::pair<const char*, double> read[] = {
        { nullptr, 0.0 }, { "", 0.0 }, { "abc", 0.0 }, { "1.150", 1.15 }, { "2.000", 2.0 }, { " 0.9\n", 0.9 }, { "1.2px", 1.2 },
    };
    for (const auto& [text, expected] : read)
    {
        putSettingsFile ("size.txt", text);
        EXPECT_DOUBLE_EQ (readStoredScale(), expected) << "size.txt: \"" << (text == nullptr ? "(none)" : text) << "\"";
    }

    putSettingsFile ("size.txt", nullptr);
}

TEST (SettingsFiles, AWriteThatCannotHappenIsIgnored)
{
    putSettingsFile ("gpu.txt", nullptr);
    {
        // While the folder is blocked, both writes fail without an error, and reads return the
        // defaults: scale 0.0 and the GPU on.
        const editortest::BlockedUserDataFolder blocked;
        writeStoredScale (1.2f);
        setGpuEnabled (false);
        EXPECT_EQ (readStoredScale(), 0.0);
        EXPECT_TRUE (isGpuEnabled());
    }
    // Neither file exists once the folder is usable again, so no failed write happens later.
    EXPECT_FALSE (settingsFile ("size.txt").exists());
    EXPECT_FALSE (settingsFile ("gpu.txt").exists());
}

TEST (MeterCurve, FollowsTheScaleMarks)
{
    // Positions run from 0 to 1. They clamp at -20 dB and below and at +3 dB and above, 0 dB lands
    // at 0.84, and each mark in between has its own value, such as 0.50 at -5 dB. The infinities
    // fall to the two ends.
    const std::pair<float, float> cases[] = {
        { -25.0f, 0.0f }, { -20.0f, 0.0f }, { -15.0f, 0.14f }, { -10.0f, 0.28f }, { -8.5f, 0.34f }, { -7.0f, 0.40f },
        { -6.0f, 0.45f }, { -5.0f, 0.50f }, { -4.0f, 0.56f }, { -3.0f, 0.62f }, { -2.0f, 0.69f }, { -1.0f, 0.76f },
        { 0.0f, 0.84f }, { 1.5f, 0.92f }, { 3.0f, 1.0f }, { 10.0f, 1.0f },
        { -std::numeric_limits<float>::infinity(), 0.0f }, { std::numeric_limits<float>::infinity(), 1.0f },
    };
    for (const auto& [db, position] : cases)
        EXPECT_NEAR (meterCurve (db), position, 1.0e-6f) << db << " dB";

    // NaN gives 0, the needle's rest position, rather than a NaN position.
    EXPECT_EQ (meterCurve (std::numeric_limits<float>::quiet_NaN()), 0.0f);
}
