#pragma once

#include <cstdint>

namespace torvek
{
    /** A plain linear value ramp: a new target starts a ramp of a fixed number of steps from
        wherever the ramp is, and a finished ramp returns the target exactly. */
    class LinearRamp
    {
    public:
        /** Puts the ramp at rest on a value; the length governs ramps started afterwards. */
        void setAtRest (float value, std::int32_t length) noexcept
        {
            current = value;
            target = value;
            step = 0.0f;
            countdown = 0;
            rampLength = length;
        }

        void setRampLength (std::int32_t length) noexcept { rampLength = length; }

        void setTarget (float newTarget) noexcept
        {
            // Written as "not equal" so that a NaN on either side restarts the ramp.
            if (! (newTarget != target))
                return;

            target = newTarget;
            countdown = rampLength;
            step = (newTarget - current) / (float) rampLength;
        }

        float next() noexcept
        {
            if (countdown > 0)
            {
                --countdown;
                current += step;
                return current;
            }

            return target;
        }

        /** Ends a running ramp on its target at once. */
        void snap() noexcept
        {
            current = target;
            countdown = 0;
        }

        bool isRunning() const noexcept { return countdown > 0; }
        float getCurrent() const noexcept { return current; }

    private:
        float current = 0.0f;
        float target = 0.0f;
        float step = 0.0f;
        std::int32_t countdown = 0;
        std::int32_t rampLength = 0;
    };
}
