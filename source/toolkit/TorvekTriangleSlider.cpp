/*
 * Draws only the thumb image, stretched to the thumb size at the left edge, or nothing without
 * one.
 */
#include "toolkit/TorvekTriangleSlider.h"

namespace torvek
{
    void TorvekTriangleSlider::paint (juce::Graphics& g)
    {
        if (! thumbImage.isValid())
            return;

        g.drawImage (thumbImage, { 0.0f, getThumbTop(), thumbWidth, thumbHeight }, juce::RectanglePlacement::stretchToFit, false);
    }
}
