/*
 * Checks the editor's control map: hitTestControlAt turns a point in design units into a control
 * id, or -1 where no control lies, and getKnobInfo gives a parameter id only for the ids in
 * knobIds. Pairs of points just inside and just outside an area pin each edge, and every failure
 * prints the point it came from.
 */
#include "editor/ControlMap.h"

#include <gtest/gtest.h>

namespace
{
struct HitCase
{
    float x, y;
    int expected;
};

// Boundaries of the hit areas: knobs and the analog switch are strict circles, rectangles
// include their left and top edges and exclude their right and bottom ones.
TEST (ControlMap, HitTestBoundaries)
{
    // A knob's edge falls between paired points: for the knob centred at (210, 580), a point 57.4
    // away hits id 100 while one 57.5 away misses.
    const HitCase cases[] = {
        { 210.0f + 57.4f, 580.0f, 100 }, { 210.0f, 580.0f - 57.5f, -1 },
        { 178.0f, 880.0f, -1 }, { 187.0f, 880.0f, 201 }, { 180.0f, 880.0f, -1 }, { 92.0f, 857.0f, 200 },
        { 1417.5f, 802.5f, 220 }, { 1417.5f, 858.0f, -1 },
        { 940.9f, 60.0f, 900 }, { 941.0f, 60.0f, -1 }, { 1000.0f, 60.0f, 901 }, { 1003.0f, 60.0f, -1 },
        { 1010.0f, 60.0f, 902 }, { 1000.0f, 45.0f, -1 },
        { 1297.0f, 504.5f, 210 }, { 1403.0f, 520.0f, -1 }, { 1537.9f, 545.4f, 211 },
        { 542.0f, 399.0f, 230 }, { 610.0f, 410.0f, -1 }, { 612.0f, 410.0f, 231 }, { 749.9f, 419.9f, 232 },
        { 1125.5f, 40.5f, 920 }, { 1214.5f, 60.0f, -1 }, { 1300.0f, 60.0f, 921 }, { 1400.0f, 79.4f, 922 },
        { 1544.4f, 60.0f, 923 }, { 1544.5f, 60.0f, -1 },
        { 1417.5f, 390.0f + 74.9f, 110 }, { 1115.0f + 40.9f, 860.0f, 113 }, { 800.0f, 300.0f, -1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (kui::hitTestControlAt ({ c.x, c.y }), c.expected) << "at " << c.x << ", " << c.y;
}

TEST (ControlMap, OnlyKnobIdsHaveKnobInfo)
{
    for (const auto id : { 104, -1, 920, 200, 109, 114 })
        EXPECT_EQ (kui::getKnobInfo (id).parameterId, nullptr) << id;

    // Every id in knobIds must have a parameter id, so an id added there without a knob entry
    // fails here.
    for (const auto id : kui::knobIds)
        EXPECT_NE (kui::getKnobInfo (id).parameterId, nullptr) << id;

    EXPECT_TRUE (kui::getKnobInfo (100).inverted);
    EXPECT_STREQ (kui::getKnobInfo (112).parameterId, "trim");
}
}
