#include "editor/views/MeterView.h"

#include "editor/views/ViewLevels.h"

#include <algorithm>
#include <cmath>

namespace torvek
{
    MeterView::MeterView() = default;

    void MeterView::showPeak (float linearPeak)
    {
        levelRamp.setTarget (ViewLevels::fallingLevel (ViewLevels::meterDecibels (linearPeak), levelRamp.getTarget()));
    }

    float MeterView::position (float levelDb) const
    {
        if (positionFunction)
            return positionFunction (minimumDb, maximumDb, levelDb);

        return (levelDb - minimumDb) / (maximumDb - minimumDb);
    }

    void MeterView::paint (juce::Graphics& g)
    {
        const auto width = (float) getWidth();
        const auto height = (float) getHeight();

        // Below the slider's -30 dB position the view fades out with the slider.
        const auto p30 = positionFunction ? position (-30.0f) : -1.0f;
        const auto fading = p30 > sliderValue;

        if (fading)
        {
            const auto opacity = std::sqrt (1.0f - (p30 - sliderValue) / p30);
            // A slider value below 0 (or a degenerate position function) makes the root NaN.
            g.beginTransparencyLayer (opacity > 0.0f ? std::min (opacity, 1.0f) : 0.0f);
        }

        if (markerY > height)
            markerY = height;

        // The marker area may start above the top; it is filled only within the view. NaN
        // fills nothing.
        const auto markerTop = std::isnan (markerY) ? height : std::max (markerY, 0.0f);
        g.setColour (markerColour);
        g.fillRect (juce::Rectangle<float> (0.0f, markerTop, width, height - markerTop));

        auto level = levelRamp.next();
        level = std::isnan (level) ? minimumDb : juce::jlimit (minimumDb, maximumDb, level);

        const auto product = position (level) * height;
        // Written so that a NaN position draws the full bar.
        const auto h = product < height ? product : height;

        if (h > 0.0f)
        {
            g.setColour (levelColour);
            g.fillRect (juce::Rectangle<float> (0.0f, height - h, width, h));
        }

        if (fading)
            g.endTransparencyLayer();
    }
}
