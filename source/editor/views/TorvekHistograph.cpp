/*
 * Keeps a fixed-length dB history, sized by resized, and draws it as a filled area. pushPeak
 * shifts the history one slot towards the front and appends either the new peak or a falling copy
 * of the last value. paint walks the history into one path from the bottom-left to the
 * bottom-right corner, reusing the trace's storage.
 */
#include "editor/views/TorvekHistograph.h"

#include "editor/views/ViewLevels.h"

#include <algorithm>
#include <cmath>

namespace torvek
{
    TorvekHistograph::TorvekHistograph() = default;

    void TorvekHistograph::pushPeak (float linearPeak)
    {
        if (values.empty())
            return;

        const auto d = ViewLevels::histographDecibels (linearPeak, range);
        const auto last = values.back();

        // Drops the oldest value; the last slot still holds last until it is overwritten below.
        std::copy (values.begin() + 1, values.end(), values.begin());

        // The fall multiplies a negative value, so -10 dB becomes -13 dB next tick, then -16.9 dB.
        // A value at 0 dB restarts at -0.013 dB. Both stop at -range.
        if (d > last)
            values.back() = d;
        else
            values.back() = last < 0.0f ? std::max (-range, fallFactor * last) : std::max (-range, fallStart);

        repaint();
    }

    void TorvekHistograph::resized()
    {
        // Computed in double and limited so that an odd samplesPerPixel never makes an absurd or
        // negative count.
        const auto wanted = (double) getWidth() * (double) samplesPerPixel;
        const auto n = wanted > 0.0 ? (size_t) std::min (wanted, 1.0e6) : 0;

        values.assign (n, -range);
        trace.preallocateSpace ((int) n * 3 + 16);
    }

    void TorvekHistograph::paint (juce::Graphics& g)
    {
        // A zero span or spacing would divide by zero below.
        if (values.empty() || ! (samplesPerPixel > 0.0f) || ! (range > 0.0f))
            return;

        const auto height = (float) getHeight();

        trace.clear();
        trace.startNewSubPath (0.0f, height);

        for (size_t i = 0; i < values.size(); ++i)
        {
            // Maps -range to 0 and 0 dB to 1: with range 80, -20 dB gives 0.75, drawn a quarter of
            // the height down.
            auto t = (values[i] + range) / range;
            // NaN lies on the bottom.
            t = t > 0.0f ? std::min (t, 1.0f) : 0.0f;
            // Value i lies at x = i / samplesPerPixel, so at 0.5 values per pixel the points sit
            // two pixels apart.
            trace.lineTo ((float) i / samplesPerPixel, height - t * height);
        }

        trace.lineTo ((float) getWidth(), height);

        g.setColour (colour);
        g.fillPath (trace);
    }
}
