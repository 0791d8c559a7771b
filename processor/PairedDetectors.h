#pragma once

#include "processor/ChannelDetector.h"
#include "processor/ChannelPair.h"

// The two channels' level followers, gain computers, stereo link, envelopes and "Punch"
// envelopes stepped together: channel 0 in lane 0, channel 1 in lane 1, one instruction for
// both. The equations and the order of their operations are ChannelDetector's, so each lane
// gives the bits the channel's own detector would; the settled parts of a block's settings
// (knee or not, automatic release or not) are chosen once, not per sample.
struct PairedDetectors
{
    Lanes levelDb, envelopeDb, slowEnvelopeDb;
    Lanes transients;  // "Punch": the fast envelopes in lanes 0 and 1, the slow ones in 2 and 3

    PairedDetectors (const ChannelDetector& d0, const ChannelDetector& d1, const CompressorSettings& s,
                     const DetectorCoefficients& c) noexcept
        : levelDb (Lanes::of (d0.levelDb, d1.levelDb, 0.0f, 0.0f)),
          envelopeDb (Lanes::of (d0.envelopeDb, d1.envelopeDb, 0.0f, 0.0f)),
          slowEnvelopeDb (Lanes::of (d0.slowEnvelopeDb, d1.slowEnvelopeDb, 0.0f, 0.0f)),
          transients (Lanes::of (d0.punchFastEnvelope, d1.punchFastEnvelope, d0.punchSlowEnvelope, d1.punchSlowEnvelope)),
          soft (s.kneeDb > 0.01f), autoRelease (s.autoRelease),
          levelAttack (Lanes::all (c.levelAttack)), levelRelease (Lanes::all (c.levelRelease)),
          threshold (Lanes::all (s.thresholdDb)), slope (Lanes::all (c.slope)), halfKnee (Lanes::all (c.halfKnee)),
          inverseTwiceKnee (Lanes::all (c.inverseTwiceKnee)), link (Lanes::all (s.link)),
          attack (Lanes::all (c.envelopeAttack)), slowAttack (Lanes::all (c.envelopeAttack * 0.1f)),
          autoReleaseFast (Lanes::all (c.autoReleaseFast)), autoReleaseSlow (Lanes::all (c.autoReleaseSlow)),
          manualRelease (Lanes::all (c.manualRelease)),
          transientCoefficients (Lanes::of (c.punchFast, c.punchFast, c.punchSlow, c.punchSlow))
    {
    }

    void storeTo (ChannelDetector& d0, ChannelDetector& d1) const noexcept
    {
        d0.levelDb = levelDb.lane0();
        d1.levelDb = levelDb.lane1();
        d0.envelopeDb = envelopeDb.lane0();
        d1.envelopeDb = envelopeDb.lane1();
        d0.slowEnvelopeDb = slowEnvelopeDb.lane0();
        d1.slowEnvelopeDb = slowEnvelopeDb.lane1();
        d0.punchFastEnvelope = transients.lane0();
        d1.punchFastEnvelope = transients.lane1();
        d0.punchSlowEnvelope = transients.upperPair().lane0();
        d1.punchSlowEnvelope = transients.upperPair().lane1();
    }

    // The level follower (fast up, slow down) and the gain computer: the static reductions.
    Lanes reductionForLevel (Lanes level) noexcept
    {
        levelDb = levelDb + (level - levelDb) * select (level > levelDb, levelAttack, levelRelease);

        const Lanes over = levelDb - threshold;
        const Lanes zero = Lanes::all (0.0f);
        const Lanes overAbove = select (over > zero, slope * over, zero);

        if (! soft)
            return overAbove;

        const Lanes inKnee = (halfKnee + over) * slope * (halfKnee + over) * inverseTwiceKnee;
        return select (halfKnee >= abs (over), inKnee, overAbove);
    }

    // "Punch": the magnitude envelopes move by one sample (magnitudes: |x| of both channels in
    // lanes 0 and 1, again in 2 and 3); returns the share of the reduction each channel keeps.
    Lanes followTransients (Lanes magnitudes) noexcept
    {
        transients = transients + (abs (magnitudes) - transients) * transientCoefficients;

        const Lanes ahead = (transients / (transients.upperPair() + Lanes::all (0.000001f)) - Lanes::all (1.0f)) * Lanes::all (1.5f);
        const Lanes t = min (max (ahead, Lanes::all (0.0f)), Lanes::all (1.0f));
        return Lanes::all (1.0f) - t * Lanes::all (0.55f);
    }

    // The stereo link: each channel moves towards the larger reduction by the link amount.
    Lanes linked (Lanes reductions) const noexcept
    {
        const Lanes larger = max (reductions, reductions.swappedPair());
        return reductions + (larger - reductions) * link;
    }

    // One envelope step towards the linked reductions; returns the envelopes.
    Lanes updateEnvelope (Lanes target) noexcept
    {
        const Lanes g = target;
        const Lanes E = envelopeDb;
        const Lanes S = slowEnvelopeDb;
        const LaneMask rising = g > E;

        const Lanes attackedE = E + (g - E) * attack;
        const Lanes attackedS = S + (g - S) * slowAttack;

        if (autoRelease)
        {
            const Lanes releasedS = S + (g - S) * select (g > S, slowAttack, autoReleaseSlow);
            const Lanes releasedE = E + (min (max (releasedS * Lanes::all (0.7f), g), E) - E) * autoReleaseFast;
            envelopeDb = select (rising, attackedE, releasedE);
            slowEnvelopeDb = select (rising, attackedS, releasedS);
        }
        else
        {
            const Lanes releasedE = E + (g - E) * manualRelease;
            envelopeDb = select (rising, attackedE, releasedE);
            slowEnvelopeDb = select (rising, attackedS, releasedE);
        }

        return envelopeDb;
    }

private:
    bool soft, autoRelease;
    Lanes levelAttack, levelRelease, threshold, slope, halfKnee, inverseTwiceKnee, link;
    Lanes attack, slowAttack, autoReleaseFast, autoReleaseSlow, manualRelease, transientCoefficients;
};

