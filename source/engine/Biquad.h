#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace torvek
{
    /** A second-order section with exactly the arithmetic of juce::IIRFilter's
        processSingleSampleRaw (transposed direct form II, with its snap of tiny outputs to 0),
        but inline and without the spin lock around coefficient changes: the audio path runs
        eight of these per sample and owns them alone. */
    class Biquad
    {
    public:
        void setCoefficients (const juce::IIRCoefficients& newCoefficients) noexcept
        {
            coefficients = newCoefficients;
        }

        const juce::IIRCoefficients& getCoefficients() const noexcept { return coefficients; }

        float processSingleSampleRaw (float in) noexcept
        {
            const float* c = coefficients.coefficients;
            auto out = c[0] * in + v1;

            if (! (out < -1.0e-8f || out > 1.0e-8f))
                out = 0.0f;

            v1 = c[1] * in - c[3] * out + v2;
            v2 = c[2] * in - c[4] * out;
            return out;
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

    /** Filter design frequencies are kept below Nyquist: at the supported rates of 44.1 kHz
        and above no parameter reaches the limit, at lower host rates the top of a range does. */
    inline double limitDesignFrequency (double frequency, double sampleRate) noexcept
    {
        const double limit = 0.49 * sampleRate;
        return frequency > limit ? limit : frequency;
    }
}
