#include "engine/PitchDropOscillator.h"

#include <cmath>

namespace torvek
{
    void PitchDropOscillator::setCurrentFrequency (float frequency) noexcept
    {
        currentFrequency.store (frequency, std::memory_order_relaxed);
    }

    void PitchDropOscillator::makeHighPasses() noexcept
    {
        const auto coefficients = juce::IIRCoefficients::makeHighPass (sampleRateDouble,
            limitDesignFrequency ((double) lowCutFrequency, sampleRateDouble));
        highPass1.setCoefficients (coefficients);
        highPass2.setCoefficients (coefficients);
    }

    void PitchDropOscillator::prepare (std::int32_t attackGlide, std::int32_t releaseGlide, double rate, float frequency) noexcept
    {
        sampleRateDouble = rate;
        sampleRate = (float) rate;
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
        const float target = falling ? droppedFrequency : fullFrequency;
        float frequency;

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
            frequency = glideCurrent;
        }
        else if (glideCountdown > 0)
        {
            --glideCountdown;
            glideCurrent += glideStep;
            frequency = glideCurrent;
        }
        else
        {
            frequency = glideTarget;
        }

        if (frequency != getCurrentFrequency())
        {
            setCurrentFrequency (frequency);
            phaseIncrement = frequency * twoPi / sampleRate;
        }

        const float out = std::cos (phase) * amplitude;

        phase += phaseIncrement;

        // A frequency above the sample rate (host rates of a few hundred Hz) would make the
        // subtraction loop below run for ever; take the remainder at once instead.
        if (phase >= 2.0f * twoPi)
            phase = std::fmod (phase, twoPi);

        while (phase >= twoPi)
            phase -= twoPi;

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
            glideCountdown = 0;
        }
    }
}
