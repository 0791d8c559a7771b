#include "processor/OutputStage.h"

#include <gtest/gtest.h>

TEST (OutputStage, AutomaticMakeup)
{
    struct Case
    {
        float threshDb, ratio, expectedDb;
    };

    for (const auto& c : { Case { -10.0f, 4.0f, 5.25f }, Case { 4.0f, 4.0f, 0.0f }, Case { 10.0f, 60.0f, 0.0f },
                           Case { -30.0f, 1000.0f, 16.983f }, Case { -30.0f, 1.5f, 5.6667f } })
        EXPECT_NEAR (automaticMakeupDb (c.threshDb, c.ratio), c.expectedDb, 1.0e-4f) << c.threshDb << " " << c.ratio;
}

TEST (OutputStage, MixOutputGainAndBypass)
{
    DcBlocker dc;
    dc.prepare (48000.0);

    // Dry only: the input times the output gain, whatever the detector's gain.
    EXPECT_FLOAT_EQ (processOutputSample (0.4f, 0.1f, { 2.0f, 0.5f, 0.0f, 1.0f }, false, dc), 0.2f);
    // Wet only, no saturation: input x gain x make-up x output gain.
    EXPECT_FLOAT_EQ (processOutputSample (0.4f, 0.5f, { 2.0f, 0.5f, 1.0f, 1.0f }, false, dc), 0.2f);
    // Half and half.
    EXPECT_FLOAT_EQ (processOutputSample (0.4f, 0.5f, { 1.0f, 1.0f, 0.5f, 1.0f }, false, dc), 0.3f);
    // Bypassed: the untouched input, bit for bit, with the analog stage on as well.
    for (const float x : { 0.4f, -0.77f, 1.0e-7f, 3.0f })
        EXPECT_EQ (processOutputSample (x, 0.1f, { 3.0f, 4.0f, 0.7f, 0.0f }, true, dc), x);
}

TEST (OutputStage, SaturationAndDcBlocker)
{
    DcBlocker dc;
    dc.prepare (48000.0);
    EXPECT_NEAR (dc.coefficient, 0.0010467f, 1.0e-7f);

    // Unity slope for small signals, bounded by 1 / 1.15 for large ones.
    EXPECT_NEAR (processOutputSample (1.0e-4f, 1.0f, {}, true, dc), 1.0e-4f, 2.0e-7f);
    dc.state = 0.0f;
    EXPECT_NEAR (processOutputSample (100.0f, 1.0f, {}, true, dc), (1.0f / 1.15f) * (1.0f - dc.coefficient), 2.0e-5f);

    // A constant input is blocked: after two seconds next to nothing remains.
    dc.state = 0.0f;
    float y = 1.0f;

    for (int i = 0; i < 96000; ++i)
        y = processOutputSample (0.5f, 1.0f, {}, true, dc);

    EXPECT_NEAR (y, 0.0f, 1.0e-4f);

    // Switched off, the blocker keeps its state for when it comes back.
    const float state = dc.state;
    processOutputSample (0.9f, 1.0f, {}, false, dc);
    EXPECT_EQ (dc.state, state);
}
