/*
 * Drives a row of LEDs for a width value. setLedImages gives every LED the same lit image, with
 * ranges mirrored about the centre LED. paint hands each LED to LEDMeter::paintLed, and
 * drawBackgroundImage draws the unlit row, dimmed while the meter is disabled.
 */
#include "editor/views/WidthMeter.h"

namespace torvek
{
    void WidthMeter::setLedImages (const juce::Image& lit, const juce::Image& off)
    {
        struct Range
        {
            float low, high;
        };

        // The centre LED lights over 0 to 0.249 and both ends need 0.75 or more, so as the value
        // grows the lit LEDs spread outwards pair by pair. Neighbouring ranges leave a 0.001 gap.
        static constexpr Range ranges[numLeds] = {
            { 0.75f, 1.0f }, { 0.5f, 0.749f }, { 0.25f, 0.499f }, { 0.0f, 0.249f }, { 0.25f, 0.499f }, { 0.5f, 0.749f }, { 0.75f, 1.0f }
        };

        for (int k = 0; k < numLeds; ++k)
            setLed (k, lit, ranges[k].low, ranges[k].high);

        setOffImage (off);
    }

    void WidthMeter::paint (juce::Graphics& g)
    {
        // A disabled meter draws no lit LEDs and does not advance their ramps, so they continue
        // from where they stopped once it is enabled.
        if (! isEnabled() || getLocalBounds().isEmpty())
            return;

        const auto height = (float) getHeight();

        for (int k = 0; k < numLeds; ++k)
        {
            const auto& image = leds[(size_t) k].image;
            const auto w = (float) image.getWidth();
            const auto h = (float) image.getHeight();

            // LED centres 11 pixels apart from x 11, centred vertically.
            paintLed (g, k, 11.0f * (float) (k + 1) - (w / 2.0f) / 2.0f, (height - h / 2.0f) / 2.0f);
        }
    }

    void WidthMeter::drawBackgroundImage (juce::Graphics& g, const juce::Rectangle<float>& area, const juce::Point<float>& origin)
    {
        if (! offImage.isValid())
            return;

        const auto disabled = ! isEnabled();

        // Dims the unlit row to 0.4 opacity while the meter is disabled.
        if (disabled)
            g.beginTransparencyLayer (0.4f);

        const auto w = (float) offImage.getWidth();
        const auto h = (float) offImage.getHeight();

        // Counted from 1, so the centres fall at 22, 44 and onwards from origin.x, twice paint's
        // 11-pixel spacing. Each image is drawn at full size and centred vertically in area.
        for (int k = 1; k <= numLeds; ++k)
            g.drawImage (offImage,
                { origin.x + 22.0f * (float) k - w / 2.0f, origin.y + (area.getHeight() - h) / 2.0f, w, h },
                juce::RectanglePlacement::stretchToFit);

        if (disabled)
            g.endTransparencyLayer();
    }
}
