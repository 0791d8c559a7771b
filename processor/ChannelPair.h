#pragma once

// Four floats side by side in one SSE register, for the recursions that run sample by sample:
// the two channels' detector states go in lanes 0 and 1 (and the "Punch" envelopes in all
// four), so that one instruction steps both channels. Every operation is the IEEE single-
// precision operation the scalar code does, lane by lane, so the results are the same bits.
// SSE2 is part of x86-64, so both compilations of the sample loop can use it.

#include <emmintrin.h>

struct Lanes
{
    __m128 v;

    static Lanes of (float a, float b, float c, float d) noexcept { return { _mm_setr_ps (a, b, c, d) }; }
    static Lanes all (float a) noexcept { return { _mm_set1_ps (a) }; }

    // Lanes 0 and 1 from two addresses; lanes 2 and 3 repeat them.
    static Lanes pairFrom (const float* a, const float* b) noexcept
    {
        const __m128 pair = _mm_unpacklo_ps (_mm_load_ss (a), _mm_load_ss (b));
        return { _mm_movelh_ps (pair, pair) };
    }

    float lane0() const noexcept { return _mm_cvtss_f32 (v); }
    float lane1() const noexcept { return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1))); }

    void storePair (float* a, float* b) const noexcept
    {
        _mm_store_ss (a, v);
        _mm_store_ss (b, _mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1)));
    }

    // Lanes 2 and 3 moved down to 0 and 1.
    Lanes upperPair() const noexcept { return { _mm_movehl_ps (v, v) }; }

    // Lanes 0 and 1 swapped (and 2 and 3).
    Lanes swappedPair() const noexcept { return { _mm_shuffle_ps (v, v, _MM_SHUFFLE (2, 3, 0, 1)) }; }

    friend Lanes operator+ (Lanes a, Lanes b) noexcept { return { _mm_add_ps (a.v, b.v) }; }
    friend Lanes operator- (Lanes a, Lanes b) noexcept { return { _mm_sub_ps (a.v, b.v) }; }
    friend Lanes operator* (Lanes a, Lanes b) noexcept { return { _mm_mul_ps (a.v, b.v) }; }
    friend Lanes operator/ (Lanes a, Lanes b) noexcept { return { _mm_div_ps (a.v, b.v) }; }
};

// A comparison's result, lane by lane.
struct LaneMask
{
    __m128 v;
};

inline LaneMask operator> (Lanes a, Lanes b) noexcept { return { _mm_cmpgt_ps (a.v, b.v) }; }
inline LaneMask operator>= (Lanes a, Lanes b) noexcept { return { _mm_cmpge_ps (a.v, b.v) }; }

// mask ? a : b in every lane.
inline Lanes select (LaneMask mask, Lanes a, Lanes b) noexcept
{
    return { _mm_or_ps (_mm_and_ps (mask.v, a.v), _mm_andnot_ps (mask.v, b.v)) };
}

// The larger and the smaller value in every lane. For the values the detector sees (no NaN,
// and where two are equal, the same number) these are std::max and std::min.
inline Lanes max (Lanes a, Lanes b) noexcept { return { _mm_max_ps (a.v, b.v) }; }
inline Lanes min (Lanes a, Lanes b) noexcept { return { _mm_min_ps (a.v, b.v) }; }

inline Lanes abs (Lanes a) noexcept { return { _mm_andnot_ps (_mm_set1_ps (-0.0f), a.v) }; }
