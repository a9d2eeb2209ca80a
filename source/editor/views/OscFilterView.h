#pragma once

#include "editor/views/DisplayBiquad.h"
#include "editor/views/FilterView.h"

namespace torvek
{
    /** Response of the oscillator layer's low cut, -10 to 10 dB high. The section is designed at
        44100 Hz whatever the host's rate. */
    class OscFilterView : public FilterView
    {
    public:
        static constexpr double designSampleRate = 44100.0;

        OscFilterView();
        ~OscFilterView() override = default;

        /** Redesigns the low cut when the frequency in Hz differs from the one held (NaN counts as
            different), and repaints in either case. */
        void setCutoffFrequency (double hz);

        float magnitudeDb (float frequency) override;

        DisplayBiquad filter;
        double cutoffFrequency = 20.0;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OscFilterView)
    };
}
