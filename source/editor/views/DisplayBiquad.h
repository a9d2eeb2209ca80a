#pragma once

namespace torvek
{
    /** A second-order section for drawing filter curves, not for audio: normalised
        coefficients (a0 = 1) of a Butterworth low- or high-pass designed by the bilinear
        transform in double precision and stored as floats. A new section is all zero. */
    struct DisplayBiquad
    {
        /** Butterworth low-pass; the frequency is held inside (0, Nyquist), so every design is
            stable. A sample rate that is not above 0 gives the all-zero section. */
        static DisplayBiquad makeLowPass (double sampleRate, double frequency) noexcept;

        /** Butterworth high-pass; the same limits as the low-pass. */
        static DisplayBiquad makeHighPass (double sampleRate, double frequency) noexcept;

        void setCoefficients (const DisplayBiquad& design) noexcept { *this = design; }

        /** |H| at the frequency, evaluated in double precision; 0 for a rate that is not above 0. */
        double getMagnitudeForFrequency (double frequency, double sampleRate) const noexcept;

        float b0 = 0.0f;
        float b1 = 0.0f;
        float b2 = 0.0f;
        float a1 = 0.0f;
        float a2 = 0.0f;
    };
}
