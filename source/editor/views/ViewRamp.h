#pragma once

#include "engine/LinearRamp.h"

#include <cmath>
#include <cstdint>

namespace torvek
{
    /** The engine's LinearRamp as the views use it: advanced once per paint, with its target
        readable (the meters fall relative to the last target) and immune to non-finite values.

        A NaN or infinite target is passed on as it is, but a ramp whose current value is not
        finite restarts on the next target instead of stepping from it: otherwise one infinite
        peak would leave the ramp at NaN for good. */
    class ViewRamp
    {
    public:
        ViewRamp (float restValue, std::int32_t length) noexcept
            : target (restValue)
            , rampLength (length)
        {
            ramp.setAtRest (restValue, length);
        }

        /** Restarts the ramp towards newTarget over its length; an equal target changes nothing. */
        void setTarget (float newTarget) noexcept
        {
            if (std::isfinite (ramp.getCurrent()))
                ramp.setTarget (newTarget);
            else
                ramp.setAtRest (newTarget, rampLength);

            target = newTarget;
        }

        /** One advance: the next value, or the target once the ramp has finished. */
        float next() noexcept { return ramp.next(); }

        float getTarget() const noexcept { return target; }
        float getCurrent() const noexcept { return ramp.getCurrent(); }

        /** True while advances are left before the target is reached. */
        bool isRunning() const noexcept { return ramp.isRunning(); }

    private:
        LinearRamp ramp;
        float target;
        std::int32_t rampLength;
    };
}
