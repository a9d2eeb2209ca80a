#pragma once

#include "editor/views/ViewRamp.h"
#include "toolkit/QVBackgroundElement.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace torvek
{
    /** Base of the editor's LED meters: a row or column of LED images, each lighting up over its
        own range of the meter's value. An LED's opacity follows the square root of how far the
        value is into the LED's range, through a ramp of 3 paints. The unlit LEDs are background
        artwork; the meter paints only the lit ones and lets every mouse click through. */
    class LEDMeter : public juce::Component, public QVBackgroundElement
    {
    public:
        static constexpr int maxLeds = 10;
        static constexpr std::int32_t opacityRampLength = 3;

        struct Led
        {
            /** The lit LED, held at twice the display resolution. */
            juce::Image image;
            ViewRamp opacity { 0.0f, opacityRampLength };
            /** Value at which the LED starts to light. */
            float low = 0.0f;
            /** Value at which it is fully lit. */
            float high = 0.0f;
        };

        LEDMeter();
        ~LEDMeter() override = default;

        /** How many of the records the meter draws. */
        virtual int getNumLeds() const = 0;

        /** Sets LED index's image and range; indexes outside the records are ignored. */
        void setLed (int index, const juce::Image& image, float low, float high);

        /** The image of an unlit LED, drawn into the background. */
        void setOffImage (const juce::Image& image) { offImage = image; }
        const juce::Image& getOffImage() const noexcept { return offImage; }

        /** True while any LED's opacity ramp still has advances left: the owner keeps repainting
            until the LEDs have settled. */
        bool isAnimating() const noexcept;

        /** Opacity an LED over (low, high) aims at for a value: the square root of how far the
            value is into the range, 0 below it and 1 above it. NaN, and an empty or inverted range,
            give a sane 0 or 1 instead of NaN. */
        static float targetOpacity (float meterValue, float low, float high) noexcept;

        /** The value shown; written by the editor. */
        float value = 0.0f;

        std::array<Led, maxLeds> leds;

    protected:
        /** Advances LED k's ramp towards its opacity for the current value and draws the LED at
            half its pixel size with its top-left at (x, y). */
        void paintLed (juce::Graphics& g, int k, float x, float y);

        juce::Image offImage;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LEDMeter)
    };
}
