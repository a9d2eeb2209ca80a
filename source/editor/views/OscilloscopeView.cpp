#include "editor/views/OscilloscopeView.h"

#include <algorithm>
#include <cmath>

namespace torvek
{
    namespace
    {
        /** Keeps a ramp's output drawable: NaN becomes fallback, and an infinite level is held
            to a finite one far beyond what the picture can show. */
        float drawable (float x, float fallback, float limit) noexcept
        {
            if (std::isnan (x))
                return fallback;

            return juce::jlimit (-limit, limit, x);
        }
    }

    OscilloscopeView::OscilloscopeView()
    {
        setInterceptsMouseClicks (false, false);
    }

    bool OscilloscopeView::hitTest (int, int)
    {
        return false;
    }

    void OscilloscopeView::paint (juce::Graphics& g)
    {
        g.setColour (juce::Colour (0xff1b698c));

        // The ramps advance once per paint, whatever the size.
        const auto amp = drawable (amplitudeRamp.next(), 0.0f, 1.0e3f);
        const auto noise = drawable (noiseRamp.next(), 0.0f, 1.0e3f);
        const auto freq = drawable (frequencyRamp.next(), 0.0f, 1.0e9f);

        const auto w = getWidth();
        const auto height = (float) getHeight();

        if (w <= 0 || getHeight() <= 0)
            return;

        const auto n = noise * 0.5f;
        const auto phaseStep = (float) ((double) freq * juce::MathConstants<double>::pi * 2.0 / 3000.0);
        const auto half = 0.5f * height;
        const auto fadeStep = (1.0f / (float) w) * 2.0f;
        const auto dotFactor = std::sqrt (std::max (n, 0.0f));
        auto fade = fadeStep;
        auto phase = 0.0f;

        // One fill for all dots instead of one per column: a filled ellipse is a path and an
        // edge table of its own each time.
        dots.clear();

        for (int x = 0; x < w; ++x)
        {
            // Capped at both ends, so a level above full scale flattens both half-waves at the
            // edges instead of running past the top.
            const auto s = juce::jlimit (-1.0f, 1.0f, std::sin (phase) * amp) * fade;
            fade = std::min (fade + fadeStep, 1.0f);

            const auto centre = s * half + half;
            const auto r = random.nextFloat();
            const auto y = (float) ((double) fade * ((double) r - 0.5) * (double) n * (double) height + (double) centre);
            const auto size = juce::jlimit (1.0f, 2.0f, std::abs (y - half) * 0.5f * dotFactor);

            dots.addEllipse ((float) x, (float) ((double) y - (double) size / 2.0), size, size);

            phase = std::fmod (phase + phaseStep, 6.2831855f);
        }

        g.fillPath (dots);
    }
}
