#pragma once

#include <cmath>

namespace torvek
{
    /** Soft-knee downward gain computer of a 100:1 compressor with a fast attack and release.
        The trigger is the share of the band signal such a compressor would take away. */
    class GainComputer
    {
    public:
        void prepare (double rate) noexcept
        {
            sampleRate = (float) rate;
            attackTime = 0.0022758306f; // 0.005 / 2.197
            releaseTime = 0.015930815f; // 0.035 / 2.197
            attackCoefficient = 1.0f - std::exp (-1.0f / (attackTime * sampleRate));
            releaseCoefficient = 1.0f - std::exp (-1.0f / (sampleRate * releaseTime));
            envelope = 0.0f;
            slope = -0.99f;
            threshold = 0.0f;
            halfKnee = 1.5f;
            twiceKnee = 6.0f;
            lowerKnee = -1.5f;
            upperKnee = 1.5f;
        }

        void setThreshold (float thresholdDb) noexcept
        {
            threshold = thresholdDb;
            lowerKnee = thresholdDb - halfKnee;
            upperKnee = thresholdDb + halfKnee;
        }

        /** The static gain reduction in dB (zero or negative) for a band sample. */
        float staticReduction (float y) const noexcept
        {
            if (y == 0.0f)
                return 0.0f;

            const float level = 20.0f * std::log10 (std::abs (y));

            if (level < lowerKnee)
                return 0.0f;

            if (level >= upperKnee)
                return (level - threshold) * slope;

            const float d = (level - threshold) + halfKnee;
            return ((d * d) * slope) / twiceKnee;
        }

        /** staticReduction for a band sample y and its level in dB, written with selects so that
            a loop over many samples runs several at a time: each value is the one the branches
            give. */
        float reductionForSample (float y, float level) const noexcept
        {
            const float above = (level - threshold) * slope;
            const float d = (level - threshold) + halfKnee;
            const float knee = ((d * d) * slope) / twiceKnee;
            const float reduction = level >= upperKnee ? above : knee;
            return y == 0.0f || level < lowerKnee ? 0.0f : reduction;
        }

        /** Smooths the squared reduction and returns the linear gain the compressor would apply. */
        float smoothedGain (float reductionDb) noexcept
        {
            return gainFor (smooth (reductionDb));
        }

        /** The smoothing step alone: the new envelope (dB squared). */
        float smooth (float reductionDb) noexcept
        {
            const float r = reductionDb * reductionDb;
            const float c = r > envelope ? attackCoefficient : releaseCoefficient;
            envelope = std::fma (c, r, (1.0f - c) * envelope);
            return envelope;
        }

        /** The linear gain for an envelope value. */
        static float gainFor (float smoothedEnvelope) noexcept
        {
            return std::pow (10.0f, gainExponent (smoothedEnvelope));
        }

        /** The power of ten gainFor raises. */
        static float gainExponent (float smoothedEnvelope) noexcept
        {
            return (0.0f - std::sqrt (smoothedEnvelope)) / 20.0f;
        }

        float getEnvelope() const noexcept { return envelope; }
        void clearEnvelope() noexcept { envelope = 0.0f; }
        float getAttackCoefficient() const noexcept { return attackCoefficient; }
        float getReleaseCoefficient() const noexcept { return releaseCoefficient; }

    private:
        float sampleRate = 0.0f;
        float attackTime = 0.0f;
        float releaseTime = 0.0f;
        float attackCoefficient = 0.0f;
        float releaseCoefficient = 0.0f;
        float envelope = 0.0f;
        float slope = -0.99f;
        float threshold = 0.0f;
        float halfKnee = 1.5f;
        float twiceKnee = 6.0f;
        float lowerKnee = -1.5f;
        float upperKnee = 1.5f;
    };
}
