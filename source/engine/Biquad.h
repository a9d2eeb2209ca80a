#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#if JUCE_INTEL
 #include <emmintrin.h>
#endif

#if defined(__GNUC__) || defined(__clang__)
 #define TORVEK_UNLIKELY(condition) __builtin_expect (static_cast<bool> (condition), 0)
#else
 #define TORVEK_UNLIKELY(condition) (condition)
#endif

namespace torvek
{
    /** A second-order section with exactly the arithmetic of juce::IIRFilter's
        processSingleSampleRaw (transposed direct form II, with its snap of tiny outputs to 0),
        but inline and without the spin lock around coefficient changes: the audio path runs
        eight of these per sample and owns them alone. */
    class Biquad
    {
    public:
        /** Coefficients and memories as plain values: a loop over many samples works on a
            local copy, which the compiler keeps in registers, and hands the memories back. */
        struct Section
        {
            float c[5];
            float v1, v2;

            float process (float in) noexcept
            {
                auto out = c[0] * in + v1;

                // Tiny outputs are rare: as a predicted branch the snap costs the recurrence
                // no time.
                // |out| > 1e-8 is out < -1e-8 or out > 1e-8 in one test, NaN included.
                if (TORVEK_UNLIKELY (! (std::abs (out) > 1.0e-8f)))
                    out = 0.0f;

                v1 = c[1] * in - c[3] * out + v2;
                v2 = c[2] * in - c[4] * out;
                return out;
            }
        };

        void setCoefficients (const juce::IIRCoefficients& newCoefficients) noexcept
        {
            coefficients = newCoefficients;
        }

        const juce::IIRCoefficients& getCoefficients() const noexcept { return coefficients; }

        float processSingleSampleRaw (float in) noexcept
        {
            auto s = section();
            const float out = s.process (in);
            keep (s);
            return out;
        }

        Section section() const noexcept
        {
            const float* c = coefficients.coefficients;
            return { { c[0], c[1], c[2], c[3], c[4] }, v1, v2 };
        }

        /** Takes back the memories of a section worked on elsewhere. */
        void keep (const Section& s) noexcept
        {
            v1 = s.v1;
            v2 = s.v2;
        }

        void reset() noexcept
        {
            v1 = 0.0f;
            v2 = 0.0f;
        }

        /** False once an overflow or a non-finite input has poisoned the memories. */
        bool hasFiniteState() const noexcept { return std::isfinite (v1) && std::isfinite (v2); }

    private:
        juce::IIRCoefficients coefficients;
        float v1 = 0.0f, v2 = 0.0f;
    };

    /** A left and a right sample travelling together through the stereo sections. */
#if JUCE_INTEL
    using SamplePair = __m128;

    inline SamplePair makePair (float left, float right) noexcept { return _mm_setr_ps (left, right, 0.0f, 0.0f); }
    inline float leftOf (SamplePair pair) noexcept { return _mm_cvtss_f32 (pair); }
    inline float rightOf (SamplePair pair) noexcept { return _mm_cvtss_f32 (_mm_shuffle_ps (pair, pair, 1)); }
#else
    struct SamplePair
    {
        float left, right;
    };

    inline SamplePair makePair (float left, float right) noexcept { return { left, right }; }
    inline float leftOf (SamplePair pair) noexcept { return pair.left; }
    inline float rightOf (SamplePair pair) noexcept { return pair.right; }
#endif

#if JUCE_INTEL
    /** Up to four sections as the lanes of one vector, each lane with exactly the
        single-precision operations of a Biquad. usedLanes marks the lanes that carry a section
        (bit i for lane i); the others hold zeros. */
    template <int usedLanes>
    struct SectionLanes
    {
        __m128 c0, c1, c2, c3, c4, v1, v2;

        __m128 process (__m128 in) noexcept
        {
            __m128 out = _mm_add_ps (_mm_mul_ps (c0, in), v1);
            const __m128 big = _mm_or_ps (_mm_cmplt_ps (out, _mm_set1_ps (-1.0e-8f)), _mm_cmpgt_ps (out, _mm_set1_ps (1.0e-8f)));

            // Tiny outputs are rare: as a predicted branch the snap costs the recurrence no time.
            if (TORVEK_UNLIKELY ((_mm_movemask_ps (big) & usedLanes) != usedLanes))
                out = _mm_and_ps (out, big);

            v1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (c1, in), _mm_mul_ps (c3, out)), v2);
            v2 = _mm_sub_ps (_mm_mul_ps (c2, in), _mm_mul_ps (c4, out));
            return out;
        }
    };
#endif

#if JUCE_INTEL
    /** Two cascaded sections in the lanes of one vector, the second lane a sample behind the
        first, so that one vector step advances both (lanes 0 and 1: first and second). */
    inline SectionLanes<3> cascadeLanes (const Biquad::Section& first, const Biquad::Section& second) noexcept
    {
        const auto pair = [] (float a, float b) { return _mm_setr_ps (a, b, 0.0f, 0.0f); };
        return { pair (first.c[0], second.c[0]), pair (first.c[1], second.c[1]), pair (first.c[2], second.c[2]),
            pair (first.c[3], second.c[3]), pair (first.c[4], second.c[4]),
            pair (first.v1, second.v1), pair (first.v2, second.v2) };
    }

    inline void splitLanes (const SectionLanes<3>& lanes, Biquad::Section& first, Biquad::Section& second) noexcept
    {
        first.v1 = _mm_cvtss_f32 (lanes.v1);
        first.v2 = _mm_cvtss_f32 (lanes.v2);
        second.v1 = _mm_cvtss_f32 (_mm_shuffle_ps (lanes.v1, lanes.v1, 1));
        second.v2 = _mm_cvtss_f32 (_mm_shuffle_ps (lanes.v2, lanes.v2, 1));
    }

    /** Two cascaded stereo sections in the lanes of one vector (lanes 0 and 1: the first's left
        and right, lanes 2 and 3: the second's), the second a sample behind the first. */
    inline SectionLanes<15> cascadeLanes (const SectionLanes<3>& first, const SectionLanes<3>& second) noexcept
    {
        return { _mm_movelh_ps (first.c0, second.c0), _mm_movelh_ps (first.c1, second.c1), _mm_movelh_ps (first.c2, second.c2),
            _mm_movelh_ps (first.c3, second.c3), _mm_movelh_ps (first.c4, second.c4),
            _mm_movelh_ps (first.v1, second.v1), _mm_movelh_ps (first.v2, second.v2) };
    }

    inline void splitLanes (const SectionLanes<15>& lanes, SectionLanes<3>& first, SectionLanes<3>& second) noexcept
    {
        const __m128 zero = _mm_setzero_ps();
        first.v1 = _mm_movelh_ps (lanes.v1, zero);
        first.v2 = _mm_movelh_ps (lanes.v2, zero);
        second.v1 = _mm_movehl_ps (zero, lanes.v1);
        second.v2 = _mm_movehl_ps (zero, lanes.v2);
    }
#endif

    /** Two Biquads that always share their coefficients, run side by side (left and right of
        the noise layer): each lane does exactly the single-precision operations of a Biquad. */
    class StereoBiquad
    {
    public:
        /** Coefficients and memories as plain values, as Biquad::Section. */
#if JUCE_INTEL
        using Lanes = SectionLanes<3>;
#else
        struct Lanes
        {
            Biquad::Section left, right;

            SamplePair process (SamplePair in) noexcept
            {
                return { left.process (in.left), right.process (in.right) };
            }
        };
#endif

        void setCoefficients (const juce::IIRCoefficients& newCoefficients) noexcept
        {
            for (int i = 0; i < 5; ++i)
                c[i] = newCoefficients.coefficients[i];
        }

        void process (float& left, float& right) noexcept
        {
            auto lanes = getLanes();
            const auto out = lanes.process (makePair (left, right));
            keep (lanes);
            left = leftOf (out);
            right = rightOf (out);
        }

        Lanes getLanes() const noexcept
        {
#if JUCE_INTEL
            return { _mm_set1_ps (c[0]), _mm_set1_ps (c[1]), _mm_set1_ps (c[2]), _mm_set1_ps (c[3]), _mm_set1_ps (c[4]), v1, v2 };
#else
            return { { { c[0], c[1], c[2], c[3], c[4] }, v1[0], v2[0] }, { { c[0], c[1], c[2], c[3], c[4] }, v1[1], v2[1] } };
#endif
        }

        /** Takes back the memories of lanes worked on elsewhere. */
        void keep (const Lanes& lanes) noexcept
        {
#if JUCE_INTEL
            v1 = lanes.v1;
            v2 = lanes.v2;
#else
            v1[0] = lanes.left.v1;
            v2[0] = lanes.left.v2;
            v1[1] = lanes.right.v1;
            v2[1] = lanes.right.v2;
#endif
        }

        void reset() noexcept
        {
#if JUCE_INTEL
            v1 = _mm_setzero_ps();
            v2 = _mm_setzero_ps();
#else
            v1[0] = v1[1] = v2[0] = v2[1] = 0.0f;
#endif
        }

        bool hasFiniteState() const noexcept
        {
#if JUCE_INTEL
            alignas (16) float a[4], b[4];
            _mm_store_ps (a, v1);
            _mm_store_ps (b, v2);
            return std::isfinite (a[0]) && std::isfinite (a[1]) && std::isfinite (b[0]) && std::isfinite (b[1]);
#else
            return std::isfinite (v1[0]) && std::isfinite (v1[1]) && std::isfinite (v2[0]) && std::isfinite (v2[1]);
#endif
        }

    private:
        float c[5] {};

#if JUCE_INTEL
        __m128 v1 = _mm_setzero_ps(), v2 = _mm_setzero_ps();
#else
        float v1[2] {}, v2[2] {};
#endif
    };

    /** Filter design frequencies are kept below Nyquist: at the supported rates of 44.1 kHz
        and above no parameter reaches the limit, at lower host rates the top of a range does. */
    inline double limitDesignFrequency (double frequency, double sampleRate) noexcept
    {
        const double limit = 0.49 * sampleRate;
        return frequency > limit ? limit : frequency;
    }
}
