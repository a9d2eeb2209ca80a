/*
 * Runs the oscillator one sample at a time. prepare sets the rate, puts the glide at rest on the
 * start frequency and designs the filters, and must come before processSample. processSample steps
 * a Motion copy, takes its cosine, hands the copy back and filters the result. clearNonFiniteState
 * recovers from overflow.
 */
#include "engine/PitchDropOscillator.h"

#include <cmath>

namespace torvek
{
    void PitchDropOscillator::makeHighPasses() noexcept
    {
        // One coefficient set for both sections makes the cascade two identical high-passes.
        const auto coefficients = juce::IIRCoefficients::makeHighPass (sampleRateDouble,
            limitDesignFrequency ((double) lowCutFrequency, sampleRateDouble));
        highPass1.setCoefficients (coefficients);
        highPass2.setCoefficients (coefficients);
    }

    void PitchDropOscillator::prepare (std::int32_t attackGlide, std::int32_t releaseGlide, double rate, float frequency) noexcept
    {
        sampleRateDouble = rate;
        sampleRate = (float) rate;
        // Even an unchanged frequency needs a new increment for the new rate: 70 Hz at 48000 Hz
        // gives about 0.00916.
        phaseIncrement = twoPi * getCurrentFrequency() / sampleRate;
        phase = 0.0f;

        if (frequency != getCurrentFrequency())
        {
            setCurrentFrequency (frequency);
            phaseIncrement = twoPi * frequency / sampleRate;
        }

        setGlideLengths (attackGlide, releaseGlide);
        glideTarget = frequency;
        glideCurrent = frequency;
        glideStep = 0.0f;
        glideCountdown = 0;

        makeHighPasses();
    }

    float PitchDropOscillator::processSample (float amplitude, bool falling) noexcept
    {
        auto motion = getMotion();
        const float out = std::cos (motion.nextPhase (falling)) * amplitude;
        keep (motion);
        return highPass2.processSingleSampleRaw (highPass1.processSingleSampleRaw (out));
    }

    void PitchDropOscillator::clearNonFiniteState() noexcept
    {
        if (! highPass1.hasFiniteState() || ! highPass2.hasFiniteState())
        {
            highPass1.reset();
            highPass2.reset();
        }

        if (! std::isfinite (phase))
            phase = 0.0f;

        if (! std::isfinite (glideCurrent))
        {
            glideCurrent = glideTarget;
            // The stale glideStep goes unused while the countdown is zero; the next change of
            // target recomputes it.
            glideCountdown = 0;
        }
    }
}
