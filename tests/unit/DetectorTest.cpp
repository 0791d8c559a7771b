/*
 * Unit tests for the compressor's detector at 48 kHz. They cover the filter and time-constant
 * coefficients, the gain computer's threshold, ratio and knee, and which filters each empuje value
 * drives. They also cover the feedback detector (tipo 1) and Punch (tipo 2), stereo linking, the
 * envelope's attack and both release modes, and recovery from non-finite state. The
 * PairedDetectors vector path is checked bit for bit against two scalar detectors. The helpers at
 * the top give a prepared detector, a snapshot of its twelve state variables, and default settings
 * with tipo and empuje set.
 */
#include "processor/ChannelDetector.h"
#include "processor/PairedDetectors.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace
{
ChannelDetector preparedDetector (double sampleRate = 48000.0)
{
    ChannelDetector detector;
    detector.prepare (sampleRate);
    return detector;
}

// Holds state only, no coefficients: two snapshots agree when the detectors would carry on
// identically from here. Coefficients are therefore checked on their own, as shelfB1 is further
// down.
std::array<float, 12> statesOf (const ChannelDetector& d)
{
    return { d.lowpassStateA, d.lowpassStateB, d.lowpassStateC, d.shelfZ1, d.shelfZ2, d.levelDb, d.envelopeDb,
             d.slowEnvelopeDb, d.feedbackSample, d.feedbackInput, d.punchFastEnvelope, d.punchSlowEnvelope };
}

// Every other field keeps its CompressorSettings default.
CompressorSettings settingsWith (int tipo, int empuje)
{
    CompressorSettings settings;
    settings.tipo = tipo;
    settings.empuje = empuje;
    return settings;
}
} // namespace

TEST (DetectorCoefficients, FilterCoefficientsAt48kHz)
{
    const auto d = preparedDetector();

    EXPECT_NEAR (d.lowpassCoefA, 0.011712f, 1.0e-6f);
    EXPECT_NEAR (d.lowpassCoefB, 0.020726f, 1.0e-6f);
    EXPECT_NEAR (d.lowpassCoefC, 0.028387f, 1.0e-6f);
    EXPECT_NEAR (d.shelfB0, 1.82628f, 1.0e-5f);
    EXPECT_NEAR (d.shelfB1, -2.86277f, 1.0e-5f);
    EXPECT_NEAR (d.shelfB2, 1.17920f, 1.0e-5f);
    EXPECT_NEAR (d.shelfA1, -1.39919f, 1.0e-5f);
    EXPECT_NEAR (d.shelfA2, 0.54190f, 1.0e-5f);

    // Unity at 0 Hz, +6 dB at half the sample rate.
    EXPECT_NEAR ((d.shelfB0 + d.shelfB1 + d.shelfB2) / (1.0f + d.shelfA1 + d.shelfA2), 1.0f, 1.0e-4f);
    // At z = -1 the shelf gives (1.82628 + 2.86277 + 1.17920) / (1 + 1.39919 + 0.54190) = 5.86825
    // / 2.94109 = 1.99526, which is 10^(6/20), the +6 dB. At z = 1 the numerator and the
    // denominator both come to 0.14271.
    EXPECT_NEAR ((d.shelfB0 - d.shelfB1 + d.shelfB2) / (1.0f - d.shelfA1 + d.shelfA2), 1.99526f, 1.0e-4f);
}

TEST (DetectorCoefficients, TimeConstantsAt48kHz)
{
    CompressorSettings settings;
    settings.attackMs = 0.03f;
    settings.tipo = 0;
    const auto c = DetectorCoefficients::make (48000.0, settings);

    EXPECT_NEAR (c.levelAttack, 0.098925f, 1.0e-6f);
    // Each time coefficient here is 1 - exp(-1 / (48000 T)): 0.0017346 for T = 12 ms, the two
    // auto-release values for 60 ms and 900 ms, and the envelope attack for 0.03 ms, which is 0.03
    // x 48 = 1.44 samples.
    EXPECT_NEAR (c.levelRelease, 0.0017346f, 1.0e-7f);
    EXPECT_NEAR (c.punchFast, 0.010363f, 1.0e-6f);
    EXPECT_NEAR (c.punchSlow, 0.00052071f, 1.0e-8f);
    EXPECT_NEAR (c.autoReleaseFast, 0.00034714f, 1.0e-8f);
    EXPECT_NEAR (c.autoReleaseSlow, 0.000023127f, 1.0e-9f);
    EXPECT_NEAR (c.envelopeAttack, 1.0f - std::exp (-1.0f / 1.44f), 1.0e-6f);

    settings.ratio = 1000.0f;
    // The slope is 1 - 1/ratio, so a ratio of 1000 gives 0.999.
    EXPECT_FLOAT_EQ (DetectorCoefficients::make (48000.0, settings).slope, 0.999f);

    // "Punch" never attacks faster than 2 ms.
    settings.tipo = 2;
    CompressorSettings twoMs;
    twoMs.attackMs = 2.0f;
    twoMs.tipo = 0;
    // With attackMs still at 0.03, tipo 2 gets the same envelope attack as tipo 0 with 2 ms, so
    // the shorter setting is held at 2 ms.
    EXPECT_EQ (DetectorCoefficients::make (48000.0, settings).envelopeAttack,
               DetectorCoefficients::make (48000.0, twoMs).envelopeAttack);
}

TEST (GainComputer, ThresholdRatioAndKnee)
{
    struct Case
    {
        float ratio, kneeDb, overDb, expectedDb;
    };

    // overDb is the level above the -28 dB threshold. Inside a knee of width K the reduction is
    // slope (over + K/2)^2 / (2K): ratio 4, knee 6 and over 0 give 0.75 x 9 / 12 = 0.5625. Above
    // the knee it is slope x over, so over 10 gives 7.5, and ratio 2 with over 6 gives 3 where
    // both formulas meet.
    const Case cases[] = {
        { 4.0f, 6.0f, 0.0f, 0.5625f },  // middle of the knee
        { 4.0f, 6.0f, 3.0f, 2.25f },    // top of the knee joins the line
        { 4.0f, 6.0f, -3.0f, 0.0f },    // bottom of the knee
        { 4.0f, 6.0f, 10.0f, 7.5f },    // straight line
        { 4.0f, 6.0f, -10.0f, 0.0f },
        { 4.0f, 0.0f, 0.0f, 0.0f },     // hard knee
        { 4.0f, 0.0f, 4.0f, 3.0f },
        { 2.0f, 12.0f, 6.0f, 3.0f },
        { 1000.0f, 0.0f, 20.0f, 19.98f },
    };

    for (const auto& c : cases)
    {
        CompressorSettings settings = settingsWith (0, 0);
        settings.ratio = c.ratio;
        settings.kneeDb = c.kneeDb;
        settings.thresholdDb = -28.0f;

        // Frozen level follower: the gain computer sees exactly the level set here.
        auto coefficients = DetectorCoefficients::make (48000.0, settings);
        // Zero attack and release keep levelDb exactly where it is set below, so the 0.5 input
        // sample has no say.
        coefficients.levelAttack = 0.0f;
        coefficients.levelRelease = 0.0f;

        auto detector = preparedDetector();
        detector.levelDb = settings.thresholdDb + c.overDb;
        EXPECT_NEAR (detector.computeGainReduction (0.5f, settings, coefficients), c.expectedDb, 1.0e-4f)
            << "ratio " << c.ratio << " knee " << c.kneeDb << " over " << c.overDb;
    }
}

TEST (Detector, LevelFollowerAndOverloadsAgree)
{
    // The per-sample overload and the per-block coefficients give bit-identical results.
    auto a = preparedDetector();
    auto b = preparedDetector();
    CompressorSettings settings = settingsWith (2, 2);
    settings.autoRelease = true;
    const auto coefficients = DetectorCoefficients::make (48000.0, settings);

    for (int i = 0; i < 4800; ++i)
    {
        const float x = (i / 100) % 2 == 0 ? 0.8f * std::sin (0.05f * static_cast<float> (i)) : 0.0f;
        // a derives its coefficients from settings on every call, while b takes the ones made
        // once. Both run the same signal of 100-sample bursts and gaps.
        EXPECT_EQ (a.computeGainReduction (x, settings), b.computeGainReduction (x, settings, coefficients));
        EXPECT_EQ (a.updateEnvelope (3.0f, settings), b.updateEnvelope (3.0f, settings, coefficients));
    }

    // Digital silence: the level falls towards the -120 dB floor with the 12 ms coefficient.
    auto silent = preparedDetector();
    silent.levelDb = -20.0f;
    silent.computeGainReduction (0.0f, settingsWith (0, 0));
    // From -20 dB, one silent sample moves the level by 0.0017346 x (-120 - (-20)), which gives
    // about -20.173.
    EXPECT_NEAR (silent.levelDb, -20.0f + (-100.0f) * 0.0017346f, 1.0e-4f);
}

TEST (Detector, EmphasisMovesOnlyItsOwnFilters)
{
    struct Case
    {
        int empuje;
        bool movesA, movesB, movesC, movesShelf;
    };

    // empuje 1 drives lowpass A and B, and 2 drives A, C and the shelf. Both 0 and the unknown 7
    // leave all four at rest after one sample of 0.5.
    for (const auto& c : { Case { 0, false, false, false, false }, Case { 1, true, true, false, false },
                           Case { 2, true, false, true, true }, Case { 7, false, false, false, false } })
    {
        auto d = preparedDetector();
        d.computeGainReduction (0.5f, settingsWith (0, c.empuje));
        EXPECT_EQ (d.lowpassStateA != 0.0f, c.movesA) << c.empuje;
        EXPECT_EQ (d.lowpassStateB != 0.0f, c.movesB) << c.empuje;
        EXPECT_EQ (d.lowpassStateC != 0.0f, c.movesC) << c.empuje;
        EXPECT_EQ (d.shelfZ1 != 0.0f, c.movesShelf) << c.empuje;
    }
}

TEST (Detector, VintageListensToTheFeedbackSample)
{
    // The feedback detector ignores the present input and hears the previous gain-reduced one.
    auto vintage = preparedDetector();
    auto modern = preparedDetector();
    vintage.feedbackSample = 0.7f;

    for (int i = 0; i < 200; ++i)
    {
        EXPECT_EQ (vintage.computeGainReduction (0.0f, settingsWith (1, 2)), modern.computeGainReduction (0.7f, settingsWith (0, 2)));
        // Restored before every step so that each step hears 0.7; the two detectors must give
        // equal reductions for all 200 samples.
        vintage.feedbackSample = 0.7f;
    }
}

TEST (Detector, PunchLetsOnsetsThroughAndLeavesSteadyLevelsAlone)
{
    auto punch = preparedDetector();
    auto modern = preparedDetector();
    auto settingsPunch = settingsWith (2, 0);
    auto settingsModern = settingsWith (0, 0);
    settingsPunch.thresholdDb = settingsModern.thresholdDb = -30.0f;

    // Abrupt onset after silence: the fast envelope runs far ahead, reduction x 0.45.
    for (int i = 0; i < 40; ++i)
    {
        const float grPunch = punch.computeGainReduction (0.9f, settingsPunch);
        const float grModern = modern.computeGainReduction (0.9f, settingsModern);

        // Only samples 30 to 39 are compared, and the ASSERT stops the test unless Modern is
        // already reducing by then.
        if (i >= 30)
        {
            ASSERT_GT (grModern, 0.0f);
            EXPECT_FLOAT_EQ (grPunch, 0.45f * grModern);
        }
    }

    // A steady level: the two envelopes meet and the reduction is left as it is.
    float grPunch = 0.0f;
    float grModern = 0.0f;

    // One second of the same 0.9 level, carrying on from where the onset left both detectors.
    for (int i = 0; i < 48000; ++i)
    {
        grPunch = punch.computeGainReduction (0.9f, settingsPunch);
        grModern = modern.computeGainReduction (0.9f, settingsModern);
    }

    EXPECT_GT (grModern, 10.0f);
    EXPECT_NEAR (grPunch, grModern, grModern * 1.0e-3f);

    // Other characters leave the Punch envelopes where they are.
    const float fast = punch.punchFastEnvelope;
    punch.computeGainReduction (0.1f, settingsModern);
    // A tipo 0 call on the Punch detector must leave its fast envelope bit for bit unchanged.
    EXPECT_EQ (punch.punchFastEnvelope, fast);
}

TEST (StereoLink, BlendsTowardsTheLargerReduction)
{
    struct Case
    {
        float gr0, gr1, link, g0, g1;
    };

    // The smaller reduction moves towards the larger by link: 2 + 0.5 x (10 - 2) = 6, and 1 + 0.25
    // x (5 - 1) = 2. The larger side keeps its own value.
    for (const auto& c : { Case { 10.0f, 2.0f, 0.5f, 10.0f, 6.0f }, Case { 10.0f, 2.0f, 1.0f, 10.0f, 10.0f },
                           Case { 10.0f, 2.0f, 0.0f, 10.0f, 2.0f }, Case { 1.0f, 5.0f, 0.25f, 2.0f, 5.0f } })
    {
        const auto linked = linkReductions (c.gr0, c.gr1, c.link);
        EXPECT_FLOAT_EQ (linked.left, c.g0);
        EXPECT_FLOAT_EQ (linked.right, c.g1);
    }
}

TEST (Envelope, AttackAndManualRelease)
{
    auto d = preparedDetector();
    CompressorSettings settings = settingsWith (0, 0);
    settings.attackMs = 3.0f;
    settings.releaseSeconds = 0.1f;

    // 3 ms attack: about 63 % of a step after 144 samples.
    for (int i = 0; i < 144; ++i)
        d.updateEnvelope (10.0f, settings);

    // 10 dB x (1 - e^-1) = 6.32.
    EXPECT_NEAR (d.envelopeDb, 6.32f, 0.02f);

    // Manual release: 100 ms time constant, the slow envelope follows the fast one exactly.
    for (int i = 0; i < 48000; ++i)
        d.updateEnvelope (10.0f, settings);

    for (int i = 0; i < 4800; ++i)
    {
        d.updateEnvelope (0.0f, settings);
        EXPECT_EQ (d.slowEnvelopeDb, d.envelopeDb);
    }

    // 4800 samples are 100 ms, one time constant, so the envelope falls from the settled 10 dB to
    // 10 e^-1 = 3.68.
    EXPECT_NEAR (d.envelopeDb, 10.0f * std::exp (-1.0f), 0.02f);
}

TEST (Envelope, AutomaticReleaseFallsFastToSeventyPercentThenSlowly)
{
    auto d = preparedDetector();
    CompressorSettings settings = settingsWith (0, 0);
    settings.autoRelease = true;
    d.envelopeDb = d.slowEnvelopeDb = 10.0f;  // after a long steady reduction

    // Fast stage (60 ms): within half a second E has come down to about 70 % of S.
    for (int i = 0; i < 24000; ++i)
        d.updateEnvelope (0.0f, settings);

    // (E trails 0.7 S by the fast stage's lag: 0.7 / (1 - 60 ms / 900 ms) = 0.75.)
    EXPECT_NEAR (d.slowEnvelopeDb, 10.0f * std::exp (-0.5f / 0.9f), 0.01f);
    EXPECT_NEAR (d.envelopeDb / d.slowEnvelopeDb, 0.75f, 0.005f);

    // Slow stage (900 ms) from then on.
    for (int i = 0; i < 48000; ++i)
        d.updateEnvelope (0.0f, settings);

    // 24000 samples are 0.5 s and the 48000 after them 1 s more, so S has decayed from 10 as
    // exp(-t / 0.9) at t = 0.5 and then at t = 1.5.
    EXPECT_NEAR (d.slowEnvelopeDb, 10.0f * std::exp (-1.5f / 0.9f), 0.01f);
    EXPECT_NEAR (d.envelopeDb / d.slowEnvelopeDb, 0.75f, 0.005f);

    // Never below the target: a held reduction of 5 dB stops the fall there.
    auto held = preparedDetector();
    held.envelopeDb = held.slowEnvelopeDb = 6.0f;

    // Two seconds of pulling towards a 5 dB target, starting from 6 dB.
    for (int i = 0; i < 96000; ++i)
        held.updateEnvelope (5.0f, settings);

    EXPECT_NEAR (held.envelopeDb, 5.0f, 1.0e-3f);
}

TEST (Envelope, GainForReduction)
{
    // Reductions of 100 dB or more give exactly zero gain; smaller ones give 10^(-dB/20), so 6 dB
    // gives 0.501187.
    EXPECT_EQ (gainForReduction (0.0f), 1.0f);
    EXPECT_NEAR (gainForReduction (6.0f), 0.501187f, 1.0e-6f);
    EXPECT_GT (gainForReduction (99.9f), 0.0f);
    EXPECT_EQ (gainForReduction (100.0f), 0.0f);
    EXPECT_EQ (gainForReduction (300.0f), 0.0f);
}

TEST (Detector, NonFiniteStateReturnsToRestAndFiniteStateIsKept)
{
    auto d = preparedDetector();

    // 1000 samples with tipo 2 and empuje 2, then one envelope step at 4 dB, move the state away
    // from rest, so the snapshot is not the rest state.
    for (int i = 0; i < 1000; ++i)
        d.computeGainReduction (0.5f * std::sin (0.01f * static_cast<float> (i)), settingsWith (2, 2));

    d.updateEnvelope (4.0f, CompressorSettings {});
    const auto before = statesOf (d);
    d.recoverFromNonFiniteState();
    // Finite state must pass through the recovery unchanged.
    EXPECT_EQ (statesOf (d), before);

    for (const float bad : { std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() })
    {
        // A single non-finite variable, first infinity and then NaN, must send all twelve back to
        // a freshly prepared detector's values while the coefficients stay.
        d.shelfZ2 = bad;
        const float coefficient = d.shelfB1;
        d.recoverFromNonFiniteState();
        EXPECT_EQ (statesOf (d), statesOf (preparedDetector()));
        EXPECT_EQ (d.shelfB1, coefficient);
    }
}

// Both channels stepped together in vector lanes give, bit for bit, what the two channels'
// own detectors give with the scalar steps: for hard and soft knees, manual and automatic
// release, every link amount and "Punch", over levels that rise, fall and cross the knee.
TEST (PairedDetectors, EachLaneIsTheChannelsOwnDetectorBitForBit)
{
    struct Case
    {
        float kneeDb;
        bool autoRelease;
        float link;
        bool punch;
    };

    const Case cases[] = { { 0.0f, false, 1.0f, false }, { 6.0f, false, 0.5f, true }, { 12.0f, true, 0.0f, false },
                           { 6.0f, true, 1.0f, true }, { 0.0f, true, 0.3f, true } };

    for (const auto& k : cases)
    {
        CompressorSettings s;
        s.tipo = k.punch ? 2 : 0;
        s.kneeDb = k.kneeDb;
        s.autoRelease = k.autoRelease;
        s.link = k.link;
        s.thresholdDb = -30.0f;
        s.attackMs = 1.0f;
        const auto c = DetectorCoefficients::make (48000.0, s);

        // The two scalar detectors run the reference path; paired is built from the same two, with
        // the same settings and coefficients.
        std::array<ChannelDetector, 2> scalar { preparedDetector(), preparedDetector() };
        PairedDetectors paired (scalar[0], scalar[1], s, c);

        for (int i = 0; i < 4000; ++i)
        {
            // Two channels a little apart, swelling and falling through the threshold and knee.
            const float x[2] = { 0.9f * std::sin (0.05f * static_cast<float> (i)) * std::sin (0.002f * static_cast<float> (i)),
                                 0.6f * std::sin (0.031f * static_cast<float> (i) + 1.0f) * std::sin (0.0013f * static_cast<float> (i)) };
            // Both paths get the same dB level per channel, taken from the absolute value of the
            // sample.
            const float level[2] = { fastmath::gainToDecibels (std::abs (x[0])), fastmath::gainToDecibels (std::abs (x[1])) };

            float reduction[2];

            for (std::size_t ch = 0; ch < 2; ++ch)
            {
                // The reference order per channel is reduction from level, then Punch if on, then
                // the link across channels, then each envelope. The paired path below follows the
                // same order.
                reduction[ch] = scalar[ch].reductionForLevel (level[ch], s, c);

                if (k.punch)
                    reduction[ch] = scalar[ch].letTransientsThrough (x[ch], reduction[ch], c);
            }

            const auto linked = linkReductions (reduction[0], reduction[1], s.link);
            const float expected[2] = { scalar[0].updateEnvelope (linked.left, s, c), scalar[1].updateEnvelope (linked.right, s, c) };

            Lanes reductions = paired.reductionForLevel (Lanes::pairFrom (&level[0], &level[1]));

            // Punch's factor per lane multiplies both lanes' reductions at once.
            if (k.punch)
                reductions = paired.followTransients (Lanes::pairFrom (&x[0], &x[1])) * reductions;

            float envelope[2];
            paired.updateEnvelope (paired.linked (reductions)).storePair (&envelope[0], &envelope[1]);

            // ASSERT ends the test at the first diverging sample, with the case, sample, channel
            // and both values in the message.
            for (int ch = 0; ch < 2; ++ch)
                ASSERT_EQ (fastmath::bitsOf (envelope[ch]), fastmath::bitsOf (expected[ch]))
                    << "knee " << k.kneeDb << ", auto release " << k.autoRelease << ", link " << k.link << ", punch "
                    << k.punch << ": sample " << i << ", channel " << ch << ": " << envelope[ch] << " vs " << expected[ch];
        }

        std::array<ChannelDetector, 2> stored { scalar[0], scalar[1] };
        // storeTo writes the lanes' state into two detectors. After 4000 samples every state
        // variable, not only the envelope, must equal that of the scalar detectors.
        paired.storeTo (stored[0], stored[1]);

        for (std::size_t ch = 0; ch < 2; ++ch)
            EXPECT_EQ (statesOf (stored[ch]), statesOf (scalar[ch]));
    }
}
