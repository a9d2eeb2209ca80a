#pragma once

#include "engine/Biquad.h"

#include <atomic>
#include <cmath>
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

        /** The frequency glide and the phase as plain values: a loop over many samples works on
            a local copy, which the compiler keeps in registers, and hands it back. */
        struct Motion
        {
            float frequency; // the frequency the phase increment belongs to
            float phase, sampleRate, phaseIncrement;
            float glideCurrent, glideTarget, glideStep;
            std::int32_t attackGlideLength, releaseGlideLength, glideCountdown;
            float droppedFrequency, fullFrequency;

            /** Glides one sample towards the frequency for the envelope's direction and
                advances the phase; returns the phase this sample's cosine is taken of. */
            float nextPhase (bool falling) noexcept
            {
                const float target = falling ? droppedFrequency : fullFrequency;
                float next;

                if (target != glideTarget)
                {
                    glideTarget = target;
                    auto length = target > glideCurrent ? attackGlideLength : releaseGlideLength;

                    // Only host rates far below the supported ones give glides shorter than a sample.
                    if (length < 1)
                        length = 1;

                    glideStep = (target - glideCurrent) / (float) length;
                    glideCountdown = length - 1;
                    glideCurrent += glideStep;
                    next = glideCurrent;
                }
                else if (glideCountdown > 0)
                {
                    --glideCountdown;
                    glideCurrent += glideStep;
                    next = glideCurrent;
                }
                else
                {
                    next = glideTarget;
                }

                if (next != frequency)
                {
                    frequency = next;
                    phaseIncrement = next * twoPi / sampleRate;
                }

                const float current = phase;
                phase += phaseIncrement;

                // A frequency above the sample rate (host rates of a few hundred Hz) would make
                // the subtraction loop below run for ever; take the remainder at once instead.
                if (phase >= 2.0f * twoPi)
                    phase = std::fmod (phase, twoPi);

                while (phase >= twoPi)
                    phase -= twoPi;

                return current;
            }
        };

        Motion getMotion() const noexcept
        {
            return { getCurrentFrequency(), phase, sampleRate, phaseIncrement,
                glideCurrent, glideTarget, glideStep,
                attackGlideLength, releaseGlideLength, glideCountdown,
                droppedFrequency, fullFrequency };
        }

        /** Takes back a motion worked on elsewhere. */
        void keep (const Motion& motion) noexcept
        {
            if (motion.frequency != getCurrentFrequency())
                setCurrentFrequency (motion.frequency);

            phase = motion.phase;
            phaseIncrement = motion.phaseIncrement;
            glideCurrent = motion.glideCurrent;
            glideTarget = motion.glideTarget;
            glideStep = motion.glideStep;
            glideCountdown = motion.glideCountdown;
        }

        /** The two output high-passes, for loops that run them on a local copy. */
        Biquad::Section getHighPass (int index) const noexcept { return (index == 0 ? highPass1 : highPass2).section(); }
        void keepHighPasses (const Biquad::Section& first, const Biquad::Section& second) noexcept
        {
            highPass1.keep (first);
            highPass2.keep (second);
        }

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
        void setCurrentFrequency (float frequency) noexcept { currentFrequency.store (frequency, std::memory_order_relaxed); }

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
