#include "editor/views/DisplayBiquad.h"

#include <algorithm>
#include <cmath>

namespace torvek
{
    namespace
    {
        constexpr double pi = 3.141592653589793;
        constexpr double sqrt2 = 1.4142135623730951;

        /** A design frequency strictly between 0 and Nyquist. At Nyquist the tangent of the
            bilinear transform is infinite, past it the design turns unstable, and at 0 (or NaN)
            the low-pass coefficients come out as NaN. The margin keeps the poles inside the unit
            circle once the coefficients are rounded to float (the margin of stability shrinks
            with the square of the distance to 0 or Nyquist); at 44100 Hz it spans 11 Hz to
            22039 Hz. */
        double designFrequency (double sampleRate, double frequency) noexcept
        {
            const auto nyquist = sampleRate * 0.5;
            const auto lowest = nyquist * 0.0005;
            const auto highest = nyquist * 0.9995;

            if (! (frequency > lowest))
                return lowest;

            return std::min (frequency, highest);
        }
    }

    DisplayBiquad DisplayBiquad::makeLowPass (double sampleRate, double frequency) noexcept
    {
        if (! (sampleRate > 0.0) || ! std::isfinite (sampleRate))
            return {};

        const auto c = 1.0 / std::tan (pi * designFrequency (sampleRate, frequency) / sampleRate);
        const auto n = 1.0 / (1.0 + sqrt2 * c + c * c);

        DisplayBiquad d;
        d.b0 = (float) n;
        d.b1 = (float) (2.0 * n);
        d.b2 = (float) n;
        d.a1 = (float) (2.0 * n * (1.0 - c * c));
        d.a2 = (float) (n * (1.0 - sqrt2 * c + c * c));
        return d;
    }

    DisplayBiquad DisplayBiquad::makeHighPass (double sampleRate, double frequency) noexcept
    {
        if (! (sampleRate > 0.0) || ! std::isfinite (sampleRate))
            return {};

        const auto c = std::tan (pi * designFrequency (sampleRate, frequency) / sampleRate);
        const auto n = 1.0 / (1.0 + sqrt2 * c + c * c);

        DisplayBiquad d;
        d.b0 = (float) n;
        d.b1 = (float) (-2.0 * n);
        d.b2 = (float) n;
        d.a1 = (float) (2.0 * n * (c * c - 1.0));
        d.a2 = (float) (n * (1.0 - sqrt2 * c + c * c));
        return d;
    }

    double DisplayBiquad::getMagnitudeForFrequency (double frequency, double sampleRate) const noexcept
    {
        // No rate, no response (rather than the NaN of a division by zero).
        if (! (sampleRate > 0.0))
            return 0.0;

        const auto w = (frequency / sampleRate) * pi * 2.0;
        const auto s = std::sin (w);
        const auto k = std::cos (w);

        const auto cos2 = k * k - s * s;
        const auto sin2 = 2.0 * s * k;

        const auto numeratorRe = (double) b0 * cos2 + (double) b1 * k + (double) b2;
        const auto numeratorIm = (double) b0 * sin2 + (double) b1 * s;
        const auto denominatorRe = cos2 + (double) a1 * k + (double) a2;
        const auto denominatorIm = sin2 + (double) a1 * s;

        return std::sqrt (numeratorRe * numeratorRe + numeratorIm * numeratorIm)
               / std::sqrt (denominatorRe * denominatorRe + denominatorIm * denominatorIm);
    }
}
