#pragma once

#include "editor/views/DisplayBiquad.h"
#include "editor/views/FilterView.h"

#include <algorithm>

namespace torvek
{
    /** Response of the noise layer's band: its low cut times its high cut, -60 to 60 dB high, drawn
        with rounded corners and never below the bottom row. Designed at 44100 Hz. */
    class NoiseFilterView : public FilterView
    {
    public:
        static constexpr double designSampleRate = 44100.0;

        NoiseFilterView();
        ~NoiseFilterView() override = default;

        /** Redesigns both sections and repaints, unless the pair equals the one held. */
        void setBand (double lowHz, double highHz);

        double getLowFrequency() const noexcept { return lowFrequency; }
        double getHighFrequency() const noexcept { return highFrequency; }

        float magnitudeDb (float frequency) override;
        float dbToY (float decibels) override;
        juce::Path createPath() override;

        /** The low cut (a high-pass) and the high cut (a low-pass). */
        DisplayBiquad lowCutFilter;
        DisplayBiquad highCutFilter;

    private:
        double lowFrequency = 0.0;
        double highFrequency = 20000.0;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoiseFilterView)
    };
}
