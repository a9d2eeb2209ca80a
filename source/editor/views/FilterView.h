#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace torvek
{
    /** Base of the filter-response views: one point per pixel column on a logarithmic frequency
        axis, the level in dB on a linear vertical axis, stroked as one thin line. Subclasses give
        the magnitude. */
    class FilterView : public juce::Component
    {
    public:
        FilterView();
        ~FilterView() override = default;

        /** Frequency axis as log10 of the frequencies at the left and right edges. */
        void setLogFrequencyRange (float logMinimum, float logMaximum) noexcept;
        /** Level axis: dB at the bottom row and at the top. */
        void setDecibelRange (float minimum, float maximum) noexcept;

        float getLogFrequencyMinimum() const noexcept { return logFrequencyMinimum; }
        float getLogFrequencyMaximum() const noexcept { return logFrequencyMaximum; }
        float getDecibelMinimum() const noexcept { return dbMinimum; }
        float getDecibelMaximum() const noexcept { return dbMaximum; }

        /** The response in dB at the frequency; -100 dB at a magnitude of 1e-5 or less. */
        virtual float magnitudeDb (float frequency) = 0;

        /** y of a level: the dB maximum on row 1 and the minimum on row height - 1. */
        virtual float dbToY (float decibels);

        /** The curve across the view's width; empty below 1 pixel. */
        virtual juce::Path createPath();

        void paint (juce::Graphics& g) override;

    protected:
        /** A magnitude in dB with the -100 dB floor (which NaN also gets). */
        static float magnitudeToDb (float magnitude) noexcept;

    private:
        float logFrequencyMinimum = 1.30103f;
        float logFrequencyMaximum = 4.30103f;
        float dbMinimum = -60.0f;
        float dbMaximum = 60.0f;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterView)
    };
}
