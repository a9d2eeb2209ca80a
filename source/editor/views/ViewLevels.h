#pragma once

#include <algorithm>
#include <cmath>

namespace torvek::ViewLevels
{
    /** A linear peak in dB for the meters and the filter curves: -100 dB at 1e-5 or less (and for
        NaN). */
    inline float meterDecibels (float linear) noexcept
    {
        return linear > 9.99999975e-06f ? 20.0f * std::log10 (linear) : -100.0f;
    }

    /** A linear peak in dB for a histograph of the given span: 0 dB at most, -range at 0 or less
        (and for NaN). */
    inline float histographDecibels (float linear, float range) noexcept
    {
        const auto d = linear > 0.0f ? std::max (20.0f * std::log10 (linear), -range) : -range;
        return std::min (d, 0.0f);
    }

    /** A meter's next level in dB: the new reading, or the previous level less 1 dB when that is
        higher, so a meter falls by at most 1 dB per tick. A previous level that is not finite
        (an infinite peak) is not held on to. */
    inline float fallingLevel (float newDecibels, float previousDecibels) noexcept
    {
        if (! std::isfinite (previousDecibels))
            return newDecibels;

        return std::max (newDecibels, previousDecibels - 1.0f);
    }
}
