#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <limits>

#if JUCE_INTEL
 #include <emmintrin.h>
#endif

namespace torvek
{
    namespace noise_random_detail
    {
        constexpr juce::uint64 mask = 0xffffffffffffULL;
        constexpr juce::uint64 multiplier = 0x5deece66dULL, increment = 11;
        constexpr juce::uint64 multiplier3 = (((multiplier * multiplier) & mask) * multiplier) & mask;
        constexpr juce::uint64 increment3 = ((((multiplier * increment + increment) & mask) * multiplier) + increment) & mask;

        /** The multiplier's inverse modulo 2^48 (it is odd), by Newton's iteration. */
        constexpr juce::uint64 invert (juce::uint64 a) noexcept
        {
            juce::uint64 x = a; // correct to 3 bits for an odd a

            for (int i = 0; i < 5; ++i)
                x *= 2 - a * x;

            return x & mask;
        }

        constexpr juce::uint64 inverseMultiplier = invert (multiplier);
        static_assert (((multiplier * inverseMultiplier) & mask) == 1);

        constexpr juce::uint64 step (juce::uint64 state) noexcept { return (state * multiplier + increment) & mask; }
    }

    /** The noise layer's source of uniform numbers: juce::Random's generator and its nextFloat,
        number for number, but inline; the layer draws three numbers per sample. */
    class NoiseRandom
    {
    public:
        /** Seeded the way juce::Random seeds itself by default. */
        NoiseRandom() noexcept : seed (juce::Random().getSeed()) {}

        void setSeed (juce::int64 newSeed) noexcept { seed = newSeed; }

        float nextFloat() noexcept
        {
            seed = (juce::int64) ((((juce::uint64) seed * 0x5deece66dULL) + 11) & 0xffffffffffffULL);
            return toFloat ((juce::uint64) seed);
        }

        /** Three numbers per sample from three interleaved strands, each stepping three places
            of the sequence at once: the same numbers in the same order as nextFloat, but the
            processor can work on the three at a time. Work on a copy, then keep() it. */
        struct Triples
        {
            static constexpr auto mask = noise_random_detail::mask;
            static constexpr auto multiplier3 = noise_random_detail::multiplier3;
            static constexpr auto increment3 = noise_random_detail::increment3;

            juce::uint64 first, second, third; // the states of the next three numbers

            /** The generator's 32 bits of the next three numbers; toFloats makes them the
                numbers nextFloat returns. */
            void next (std::uint32_t& bits1, std::uint32_t& bits2, std::uint32_t& bits3) noexcept
            {
                bits1 = (std::uint32_t) (first >> 16);
                bits2 = (std::uint32_t) (second >> 16);
                bits3 = (std::uint32_t) (third >> 16);
                first = (first * multiplier3 + increment3) & mask;
                second = (second * multiplier3 + increment3) & mask;
                third = (third * multiplier3 + increment3) & mask;
            }
        };

        Triples getTriples() const noexcept
        {
            using noise_random_detail::step;
            const auto first = step ((juce::uint64) seed);
            const auto second = step (first);
            return { first, second, step (second) };
        }

        /** Continues after the numbers drawn from triples. */
        void keep (const Triples& triples) noexcept
        {
            // The state of the last number drawn is one step before the next first one.
            using namespace noise_random_detail;
            seed = (juce::int64) (((triples.first - increment) * inverseMultiplier) & mask);
        }

        /** nextFloat's numbers from the generator's bits, several at a time. */
        static void toFloats (const std::uint32_t* bits, float* out, int count) noexcept
        {
            int i = 0;
#if JUCE_INTEL
            // No unsigned conversion before AVX-512: the two halves convert exactly, and their
            // sum rounds once, as the conversion of the whole does.
            const __m128i lowMask = _mm_set1_epi32 (0xffff);
            const __m128 half = _mm_set1_ps (65536.0f);
            const __m128 scale = _mm_set1_ps (1.0f / 4294967296.0f); // exact: a power of two
            const __m128 one = _mm_set1_ps (1.0f);
            const __m128 belowOne = _mm_set1_ps (1.0f - std::numeric_limits<float>::epsilon());

            for (; i + 4 <= count; i += 4)
            {
                const __m128i x = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (bits + i));
                const __m128 high = _mm_mul_ps (_mm_cvtepi32_ps (_mm_srli_epi32 (x, 16)), half);
                const __m128 low = _mm_cvtepi32_ps (_mm_and_si128 (x, lowMask));
                const __m128 u = _mm_mul_ps (_mm_add_ps (high, low), scale);
                const __m128 isOne = _mm_cmpeq_ps (u, one);
                _mm_storeu_ps (out + i, _mm_or_ps (_mm_andnot_ps (isOne, u), _mm_and_ps (isOne, belowOne)));
            }
#endif
            for (; i < count; ++i)
                out[i] = toFloat ((juce::uint64) bits[i] << 16);
        }

    private:
        static float toFloat (juce::uint64 state) noexcept
        {
            const auto result = static_cast<float> (static_cast<juce::uint32> (state >> 16))
                                / (static_cast<float> (std::numeric_limits<juce::uint32>::max()) + 1.0f);
            return result == 1.0f ? 1.0f - std::numeric_limits<float>::epsilon() : result;
        }

        juce::int64 seed;
    };
}
