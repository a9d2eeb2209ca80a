/*
 * One-pole smoother whose output is clamped to 0..1. Each step uses the release coefficient when
 * the input is at or below the current value, and the attack coefficient when the input is above
 * it. The result moves a share (1 - c) of the way toward the input. Times are stored in
 * milliseconds and turned into coefficients whenever a time or the sample rate changes. Until
 * setSampleRate is called, every coefficient is 0 and the output follows the clamped input
 * directly.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace torvek
{
    /** One-pole follower with separate attack and release coefficients; its output stays in
        0..1 and it remembers whether its last step fell (or held). */
    class AttackReleaseEnvelope
    {
    public:
        /** The pole for a time of ms milliseconds, from a whole number of samples. */
        float coefficientFor (float ms) const noexcept
        {
            // The cast truncates to whole samples. For example, 10 ms at 48000 Hz gives n = 480
            // and a pole of exp(-1/480), about 0.99792.
            const auto n = (std::int32_t) (ms * sampleRate * 0.001f);

            // A time shorter than one sample, or a sample rate of 0, gives no smoothing: step then
            // returns the clamped input.
            if (n == 0)
                return 0.0f;

            return std::exp (-1.0f / (float) n);
        }

        void setSampleRate (double rate) noexcept
        {
            sampleRate = (float) rate;
            // Both coefficients depend on the rate, so both are rebuilt from the stored times.
            attackCoefficient = coefficientFor (attackMs);
            releaseCoefficient = coefficientFor (releaseMs);
        }

        void setAttackTime (float ms) noexcept
        {
            // An unchanged time skips the exp call.
            if (ms != attackMs)
            {
                attackMs = ms;
                attackCoefficient = coefficientFor (ms);
            }
        }

        void setReleaseTime (float ms) noexcept
        {
            if (ms != releaseMs)
            {
                releaseMs = ms;
                releaseCoefficient = coefficientFor (ms);
            }
        }

        void reset() noexcept
        {
            value = 0.0f;
            falling = 0;
        }

        float step (float x) noexcept
        {
            const float diff = value - x;
            // Equal input and value count as falling, so a held level uses the release
            // coefficient.
            falling = diff >= 0.0f ? 1 : 0;
            const float c = falling != 0 ? releaseCoefficient : attackCoefficient;
            // Computes x + c * (value - x) with one rounding. For example, c = 0 gives x, and c =
            // 1 keeps the old value.
            const float v = std::fma (c, diff, x);

            // Written so that a NaN lands on 0.
            value = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
            return value;
        }

        float getValue() const noexcept { return value; }
        bool isFalling() const noexcept { return falling != 0; }
        float getAttackMs() const noexcept { return attackMs; }
        float getReleaseMs() const noexcept { return releaseMs; }
        float getAttackCoefficient() const noexcept { return attackCoefficient; }
        float getReleaseCoefficient() const noexcept { return releaseCoefficient; }
        float getSampleRate() const noexcept { return sampleRate; }

    private:
        float attackMs = 0.0f;
        float releaseMs = 0.0f;
        float attackCoefficient = 0.0f;
        float releaseCoefficient = 0.0f;
        float value = 0.0f;
        float sampleRate = 0.0f;
        std::int32_t falling = 0;
    };
}
