#pragma once

#include <cmath>

namespace torvek
{
    /** Quality factor of a band the given number of cents wide, in double precision and then
        rounded to a float: sqrt(d) / (d - 1) with d = 2^(cents / 1200). */
    inline float trigBandQuality (float widthCents) noexcept
    {
        const double d = std::exp2 ((double) widthCents / 1200.0);
        return (float) (std::sqrt (d) / (d - 1.0));
    }
}
