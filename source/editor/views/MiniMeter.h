#pragma once

#include "editor/views/LEDMeter.h"

namespace torvek
{
    /** The output level as a column of six LEDs beside the Output Gain knob, bottom first four
        green, one orange and one red. Its value is in dB. */
    class MiniMeter : public LEDMeter
    {
    public:
        static constexpr int numLeds = 6;

        MiniMeter() = default;
        ~MiniMeter() override = default;

        int getNumLeds() const override { return numLeds; }

        /** Sets the six LEDs with their dB ranges (-80 dB up to 0.49 dB), the unlit image, and the
            value to -100 dB. */
        void setLedImages (const juce::Image& green, const juce::Image& orange, const juce::Image& red, const juce::Image& off);

        /** One tick of the output meter: the linear peak in dB (-100 dB at 1e-5 or less), or the
            value less 1 dB when that is higher. Does not repaint. */
        void showPeak (float linearPeak);

        void paint (juce::Graphics& g) override;
        void drawBackgroundImage (juce::Graphics& g, const juce::Rectangle<float>& area, const juce::Point<float>& origin) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MiniMeter)
    };
}
