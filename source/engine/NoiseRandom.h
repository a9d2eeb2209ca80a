#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <limits>

namespace torvek
{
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
            const auto result = static_cast<float> (static_cast<juce::uint32> ((int) (seed >> 16)))
                                / (static_cast<float> (std::numeric_limits<juce::uint32>::max()) + 1.0f);
            return result == 1.0f ? 1.0f - std::numeric_limits<float>::epsilon() : result;
        }

    private:
        juce::int64 seed;
    };
}
