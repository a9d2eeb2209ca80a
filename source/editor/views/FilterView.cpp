#include "editor/views/FilterView.h"

#include "editor/views/ViewLevels.h"

#include <cmath>

namespace torvek
{
    FilterView::FilterView() = default;

    void FilterView::setLogFrequencyRange (float logMinimum, float logMaximum) noexcept
    {
        logFrequencyMinimum = logMinimum;
        logFrequencyMaximum = logMaximum;
    }

    void FilterView::setDecibelRange (float minimum, float maximum) noexcept
    {
        dbMinimum = minimum;
        dbMaximum = maximum;
    }

    float FilterView::magnitudeToDb (float magnitude) noexcept
    {
        return ViewLevels::meterDecibels (magnitude);
    }

    float FilterView::dbToY (float decibels)
    {
        const auto b = (float) (getHeight() - 1);
        return (decibels - dbMinimum) * (1.0f - b) / (dbMaximum - dbMinimum) + b;
    }

    juce::Path FilterView::createPath()
    {
        juce::Path path;
        const auto w = getWidth();

        // An empty level range would put every point at infinity; without a row to draw on,
        // every point would lie outside the view.
        if (w < 1 || getHeight() < 1 || ! (dbMaximum != dbMinimum))
            return path;

        // Points beyond the view are clipped when drawn; this limit only keeps an infinite
        // response from reaching the path as an infinite coordinate.
        const auto reach = 10.0f * (float) getHeight() + 10.0f;

        for (int x = 0; x < w; ++x)
        {
            const auto f = std::pow (10.0f, logFrequencyMinimum + (logFrequencyMaximum - logFrequencyMinimum) * (float) x / (float) w);
            auto y = dbToY (magnitudeDb (f));
            y = std::isnan (y) ? reach : juce::jlimit (-reach, reach, y);

            if (x == 0)
                path.startNewSubPath (0.0f, y);
            else
                path.lineTo ((float) x, y);
        }

        return path;
    }

    void FilterView::paint (juce::Graphics& g)
    {
        g.setColour (juce::Colour (0xff1b698c));
        g.strokePath (createPath(), juce::PathStrokeType (1.0f), juce::AffineTransform());
    }
}
