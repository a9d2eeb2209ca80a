/*
 * Drives the six-LED output column. setLedImages fills the LED records and the unlit image, and
 * showPeak turns each linear peak into the dB value, falling at most 1 dB per tick. paint hands
 * each LED to LEDMeter::paintLed, which ramps its opacity towards that value. The unlit LEDs are
 * drawn separately into the background, with twice the spacing and size that paint uses.
 */
#include "editor/views/MiniMeter.h"

#include "editor/views/ViewLevels.h"

namespace torvek
{
    void MiniMeter::setLedImages (const juce::Image& green, const juce::Image& orange, const juce::Image& red, const juce::Image& off)
    {
        // Starting at -100 dB, below LED 0's -80 dB low edge, leaves every LED dark until a peak
        // arrives.
        value = -100.0f;

        // Adjacent ranges leave a 0.01 dB gap: LED 0 ends at -57.143925 and LED 1 starts at
        // -57.133926. Any value above the top range's 0.49 dB lights all six fully.
        setLed (0, green, -80.0f, -57.143925f);
        setLed (1, green, -57.133926f, -39.38822f);
        setLed (2, green, -39.378223f, -25.763792f);
        setLed (3, green, -25.753792f, -14.277853f);
        setLed (4, orange, -14.267853f, -4.158552f);
        setLed (5, red, -4.148552f, 0.49f);

        setOffImage (off);
    }

    void MiniMeter::showPeak (float linearPeak)
    {
        // The current value is the reference for the fall, so a -100 dB reading after -10 dB gives
        // -11 dB.
        value = ViewLevels::fallingLevel (ViewLevels::meterDecibels (linearPeak), value);
    }

    void MiniMeter::paint (juce::Graphics& g)
    {
        // An empty area paints nothing and leaves every LED ramp unadvanced.
        if (getLocalBounds().isEmpty())
            return;

        const auto width = (float) getWidth();
        const auto height = (float) getHeight();

        for (int k = 0; k < numLeds; ++k)
        {
            const auto& image = leds[(size_t) k].image;
            const auto w = (float) image.getWidth();
            const auto h = (float) image.getHeight();

            // LED 0 on the bottom edge, each next one 11 pixels higher, centred horizontally.
            paintLed (g, k, (width - w / 2.0f) / 2.0f, height - h / 2.0f - 11.0f * (float) k);
        }
    }

    void MiniMeter::drawBackgroundImage (juce::Graphics& g, const juce::Rectangle<float>& area, const juce::Point<float>& origin)
    {
        if (! offImage.isValid())
            return;

        const auto w = (float) offImage.getWidth();
        const auto h = (float) offImage.getHeight();

        // Each unlit LED is drawn at full image size, centred across area: 18 pixels above its
        // bottom for k 0, then 22 pixels higher per LED, offset by origin.
        for (int k = 0; k < numLeds; ++k)
            g.drawImage (offImage,
                { origin.x + (area.getWidth() - w) / 2.0f, origin.y + area.getHeight() - 18.0f - 22.0f * (float) k - h / 2.0f, w, h },
                juce::RectanglePlacement::stretchToFit);
    }
}
