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
            the low-pass coefficients come out as NaN. */
    double designFrequency (double sampleRate, double frequency) noexcept
    {
        const auto nyquist = sampleRate * 0.5;
        const auto lowest = nyquist * 1.0e-6;
        const auto highest = nyquist * 0.9999;

        if (! (frequency > lowest))
            return lowest;

        return std::min (frequency, highest);
    }
} // namespace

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
} // namespace torvek
