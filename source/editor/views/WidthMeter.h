#pragma once

#include "editor/views/LEDMeter.h"

namespace torvek
{
    /** Seven LEDs under the stereo-width slider: the centre one lights from a width of 0, each
        pair further out from a larger width. Its value is the normalised width. Disabled (mono
        output), it shows no lit LEDs and its unlit LEDs are drawn at 40 % opacity. */
    class WidthMeter : public LEDMeter
    {
    public:
        static constexpr int numLeds = 7;

        WidthMeter() = default;
        ~WidthMeter() override = default;

        int getNumLeds() const override { return numLeds; }

        /** All seven LEDs take the lit image, with the ranges from the outer pair (0.75 to 1) in
            to the centre (0 to 0.249); off is the unlit LED. */
        void setLedImages (const juce::Image& lit, const juce::Image& off);

        void paint (juce::Graphics& g) override;
        void drawBackgroundImage (juce::Graphics& g, const juce::Rectangle<float>& area, const juce::Point<float>& origin) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WidthMeter)
    };
}
