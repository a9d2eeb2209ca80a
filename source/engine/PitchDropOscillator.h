#pragma once

#include "engine/Biquad.h"

#include <atomic>
#include <cstdint>

namespace torvek
{
    /** Cosine oscillator that glides up to its full frequency while its envelope rises and down
        to the dropped frequency while it falls, followed by two cascaded high-passes. */
    class PitchDropOscillator
    {
    public:
        static constexpr float twoPi = 6.2831855f;

        void prepare (std::int32_t attackGlide, std::int32_t releaseGlide, double rate, float frequency) noexcept;

        float processSample (float amplitude, bool falling) noexcept;

        /** Re-makes the low cut when it moved by more than the smallest float step above 1. */
        void setLowCutFrequency (float frequency) noexcept
        {
            if (std::abs (frequency - lowCutFrequency) > 1.1920929e-07f)
            {
                lowCutFrequency = frequency;
                makeHighPasses();
            }
        }

        void setFrequencies (float full, float dropped) noexcept
        {
            fullFrequency = full;
            droppedFrequency = dropped;
        }

        void setGlideLengths (std::int32_t attackGlide, std::int32_t releaseGlide) noexcept
        {
            attackGlideLength = attackGlide;
            releaseGlideLength = releaseGlide;
        }

        /** The frequency of the latest sample; read by the editor on the message thread. */
        float getCurrentFrequency() const noexcept { return currentFrequency.load (std::memory_order_relaxed); }

        float getPhase() const noexcept { return phase; }

        /** Clears whatever an overflow has made non-finite, so the layer sounds again. */
        void clearNonFiniteState() noexcept;

    private:
        void makeHighPasses() noexcept;
        void setCurrentFrequency (float frequency) noexcept;

        std::atomic<float> currentFrequency { 1.0f };
        float phase = 0.0f;
        float sampleRate = 0.0f;
        float phaseIncrement = 0.0f;
        float glideCurrent = 0.0f;
        float glideTarget = 0.0f;
        float glideStep = 0.0f;
        std::int32_t attackGlideLength = 0;
        std::int32_t releaseGlideLength = 0;
        std::int32_t glideCountdown = 0;
        Biquad highPass1, highPass2;
        float lowCutFrequency = 20.0f;
        float droppedFrequency = 90.0f;
        float fullFrequency = 90.0f;
        double sampleRateDouble = 0.0;
    };
}
