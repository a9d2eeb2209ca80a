/*
 * Draws the knob's artwork stretched to the image size, with its top-left at the position plus the
 * image offset. The bounds go unused, and an invalid image draws nothing.
 */
#include "toolkit/TorvekKnob.h"

namespace torvek
{
    void TorvekKnob::drawBackgroundImage (juce::Graphics& g, const juce::Rectangle<float>&, const juce::Point<float>& position)
    {
        const auto& image = getBackgroundImage();

        if (! image.isValid())
            return;

        const auto topLeft = position + getImageOffset();
        const auto size = getImageSize();
        g.drawImage (image, { topLeft.x, topLeft.y, size.x, size.y }, juce::RectanglePlacement::stretchToFit, false);
    }
}
