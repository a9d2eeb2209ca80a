#include "toolkit/TrigLockButton.h"

namespace torvek
{
    void TrigLockButton::paint (juce::Graphics& g)
    {
        // Without its LED artwork the lock would be invisible in both states: show the plain
        // switch look instead, like every other widget whose artwork is missing.
        if (! indicatorImage.isValid())
        {
            drawDefault (g);
            return;
        }

        if (! on)
            return;

        g.drawImage (indicatorImage,
            { 0.0f, ((float) getHeight() - 18.0f) * 0.5f, 18.0f, 18.0f },
            juce::RectanglePlacement::stretchToFit,
            false);
    }

    void TrigLockButton::drawBackgroundImage (juce::Graphics& g, const juce::Rectangle<float>& bounds, const juce::Point<float>& position)
    {
        const auto& image = getBackgroundImage();

        if (! image.isValid())
            return;

        const auto size = getImageSize();
        const auto offset = getImageOffset();
        g.drawImage (image,
            { position.x + offset.x, position.y + bounds.getHeight() * 0.5f - size.y * 0.5f + offset.y, size.x, size.y },
            juce::RectanglePlacement::stretchToFit,
            false);
    }
}
