/*
 * Shows the noise band's combined response. setBand redesigns a high-pass and a low-pass display
 * section at 44100 Hz. magnitudeDb multiplies their linear magnitudes before converting to dB. The
 * base FilterView drawing is adapted by clamping y to the bottom row and rounding the path's
 * corners.
 */
#include "editor/views/NoiseFilterView.h"

namespace torvek
{
    NoiseFilterView::NoiseFilterView()
    {
        // The held pair starts at 0 and 20000 Hz, so this first call differs from it and designs
        // both sections.
        setBand (20.0, 20000.0);
    }

    void NoiseFilterView::setBand (double lowHz, double highHz)
    {
        if (lowHz == lowFrequency && highHz == highFrequency)
            return;

        lowFrequency = lowHz;
        highFrequency = highHz;
        lowCutFilter.setCoefficients (DisplayBiquad::makeHighPass (designSampleRate, lowHz));
        highCutFilter.setCoefficients (DisplayBiquad::makeLowPass (designSampleRate, highHz));
        repaint();
    }

    float NoiseFilterView::magnitudeDb (float frequency)
    {
        const auto low = (float) lowCutFilter.getMagnitudeForFrequency ((double) frequency, designSampleRate);
        const auto high = (float) highCutFilter.getMagnitudeForFrequency ((double) frequency, designSampleRate);
        // Multiplying linear gains adds their dB: -3 dB times -3 dB gives about -6 dB.
        return magnitudeToDb (low * high);
    }

    float NoiseFilterView::dbToY (float decibels)
    {
        // The -100 dB floor lies below the -60 dB bottom: keep the curve on the bottom row.
        return std::min (FilterView::dbToY (decibels), (float) getHeight() - 1.0f);
    }

    juce::Path NoiseFilterView::createPath()
    {
        return FilterView::createPath().createPathWithRoundedCorners (20.0f);
    }
}
