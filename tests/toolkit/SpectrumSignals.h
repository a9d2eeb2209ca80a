#pragma once

#include <cmath>
#include <vector>

namespace torvek::test
{
    /** A sine that completes exactly `bin` cycles in every `period` samples, so that it falls
        on one bin of a transform of that size. */
    inline std::vector<float> makeBinSine (int numSamples, double bin, int period, double amplitude, int startSample = 0)
    {
        std::vector<float> samples ((size_t) numSamples);
        const double twoPi = 6.283185307179586;

        for (int n = 0; n < numSamples; ++n)
            samples[(size_t) n] = (float) (amplitude * std::sin (twoPi * bin * (double) (n + startSample) / (double) period));

        return samples;
    }
}
