/*
 * Checks the lookup that turns a knob position into a value from a five-entry table, and the ratio
 * and release mappings built on it. Each entry sits at a quarter of the travel and values between
 * move geometrically. Positions outside 0..1, and NaN, still give values from within the table.
 * Ratio jumps to 1000 near the end of the travel, and release keeps the top of the travel for
 * automatic release.
 */
#include "processor/KnobMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST (LogTableLookup, ClampsPositionsOutsideTheTravel)
{
    for (const auto* table : { &attackTable, &ratioTable, &releaseTable })
    {
        EXPECT_EQ (logTableLookup (-0.5f, *table), logTableLookup (0.0f, *table));
        EXPECT_EQ (logTableLookup (7.0f, *table), logTableLookup (1.0f, *table));
        EXPECT_EQ (logTableLookup (-std::numeric_limits<float>::infinity(), *table), logTableLookup (0.0f, *table));
        EXPECT_EQ (logTableLookup (std::numeric_limits<float>::infinity(), *table), logTableLookup (1.0f, *table));
        // Index 4 is the last entry, so both ends are checked with a tolerance relative to the
        // entry's size.
        EXPECT_NEAR (logTableLookup (1.0f, *table), (*table)[4], (*table)[4] * 1.0e-6f);
        EXPECT_NEAR (logTableLookup (0.0f, *table), (*table)[0], (*table)[0] * 1.0e-6f);
    }
}

TEST (LogTableLookup, HitsEveryEntryAtItsQuarterAndMovesGeometricallyBetween)
{
    for (int i = 0; i <= 4; ++i)
        EXPECT_NEAR (logTableLookup (0.25f * static_cast<float> (i), ratioTable), ratioTable[static_cast<std::size_t> (i)], 1.0e-4f);

    // Half-way through a quarter lies the geometric mean of its two entries.
    EXPECT_NEAR (logTableLookup (0.625f, ratioTable), std::sqrt (4.0f * 10.0f), 1.0e-4f);
}

TEST (LogTableLookup, NotANumberStaysInsideTheTable)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();

    for (const auto* table : { &attackTable, &ratioTable, &releaseTable })
    {
        const float value = logTableLookup (nan, *table);
        EXPECT_TRUE (std::isfinite (value));
        EXPECT_GE (value, (*table)[0] * 0.999f);
        EXPECT_LE (value, (*table)[4] * 1.001f);
    }

    // Release positions go through the same kind of lookup, so a NaN position must give finite
    // seconds too.
    EXPECT_TRUE (std::isfinite (releaseSecondsFromPosition (nan)));
}

TEST (KnobMapping, RatioAndReleaseSwitchAtTheirThresholds)
{
    // From 0.995 up the ratio is 1000 outright, while 0.994 still reads from the table and gives
    // less than 60.
    EXPECT_EQ (ratioFromPosition (0.995f), 1000.0f);
    EXPECT_EQ (ratioFromPosition (1.0f), 1000.0f);
    EXPECT_LT (ratioFromPosition (0.994f), 60.0f);

    // Automatic release starts at exactly 0.93, which is inclusive.
    EXPECT_FALSE (isAutoReleasePosition (0.929f));
    EXPECT_TRUE (isAutoReleasePosition (0.93f));

    // Positions 0..0.93 stretch over the whole release table.
    EXPECT_NEAR (releaseSecondsFromPosition (0.2325f), 0.1f, 1.0e-5f);
    // 0.465 is half of 0.93, which is table position 0.5, so it lands on entry 2 at 0.3 s.
    EXPECT_NEAR (releaseSecondsFromPosition (0.465f), 0.3f, 1.0e-5f);
    EXPECT_NEAR (releaseSecondsFromPosition (0.6975f), 1.0f, 1.0e-5f);
    EXPECT_NEAR (releaseSecondsFromPosition (0.93f), 1.6f, 1.0e-5f);
    // Above 0.93 the seconds hold at the last entry, 1.6 s.
    EXPECT_EQ (releaseSecondsFromPosition (1.0f), releaseSecondsFromPosition (0.93f));
}
