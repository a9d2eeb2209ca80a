/*
 * Draws LEDs as images whose opacity follows the meter value: each LED lights across its own
 * low-to-high range, and each paint sets its fade target and then steps the fade. isAnimating
 * reports whether any LED is still fading.
 */
#include "editor/views/LEDMeter.h"

#include <algorithm>
#include <cmath>

namespace torvek
{
    LEDMeter::LEDMeter()
    {
        setInterceptsMouseClicks (false, false);
    }

    void LEDMeter::setLed (int index, const juce::Image& image, float low, float high)
    {
        // Indices outside the fixed array are ignored.
        if (index < 0 || index >= maxLeds)
            return;

        auto& led = leds[(size_t) index];
        led.image = image;
        led.low = low;
        led.high = high;
    }

    bool LEDMeter::isAnimating() const noexcept
    {
        const auto n = juce::jlimit (0, maxLeds, getNumLeds());

        for (int k = 0; k < n; ++k)
            if (leds[(size_t) k].opacity.isRunning())
                return true;

        return false;
    }

    float LEDMeter::targetOpacity (float meterValue, float low, float high) noexcept
    {
        if (std::isnan (meterValue))
            return 0.0f;

        // An empty range acts as a switch: lit at or above high.
        if (! (high > low))
            return meterValue >= high ? 1.0f : 0.0f;

        const auto t = (meterValue - low) / (high - low);

        // Written so that NaN ends up dark.
        if (! (t > 0.0f))
            return 0.0f;

        // The square root brightens the low part of the range: t = 0.25 gives 0.5.
        return std::sqrt (std::min (t, 1.0f));
    }

    void LEDMeter::paintLed (juce::Graphics& g, int k, float x, float y)
    {
        auto& led = leds[(size_t) k];

        led.opacity.setTarget (targetOpacity (value, led.low, led.high));
        auto a = led.opacity.next();
        // Clamped to 0..1; NaN falls to 0.
        a = a > 0.0f ? std::min (a, 1.0f) : 0.0f;

        if (! led.image.isValid())
            return;

        g.setOpacity (a);
        // Drawn at half the image's pixel size.
        g.drawImage (led.image,
            { x, y, (float) led.image.getWidth() / 2.0f, (float) led.image.getHeight() / 2.0f },
            juce::RectanglePlacement::stretchToFit);
    }
}
