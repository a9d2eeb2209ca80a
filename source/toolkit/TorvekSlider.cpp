/*
 * Gives the slider a dimmed state, a square hit area around the cap, and its drawing. Paint draws
 * the shadow first, then the cap, which fades when dimmed. The background track is drawn inside a
 * transparency layer so that it fades as one piece.
 */
#include "toolkit/TorvekSlider.h"

namespace torvek
{
    void TorvekSlider::setDimmed (bool shouldBeDimmed)
    {
        if (dimmed == shouldBeDimmed)
            return;

        dimmed = shouldBeDimmed;
        repaint();
    }

    bool TorvekSlider::hitTest (int x, int y)
    {
        // The square is 52 wide and centred across; for a width of 60, left is (60 - 52) * 0.5 =
        // 4.
        const auto left = ((float) getWidth() - 52.0f) * 0.5f;
        // The square starts 17 above the thumb top (9 - 26) and is clamped at 0; a thumb top of 40
        // gives 23, and one of 10 gives 0.
        const auto top = juce::jmax (0.0f, getThumbTop() + 9.0f - 26.0f);
        const auto px = (float) x;
        const auto py = (float) y;

        // The ranges are half-open, so two squares that touch never both claim their shared edge.
        return left <= px && px < left + 52.0f && top <= py && py < top + 52.0f;
    }

    void TorvekSlider::paint (juce::Graphics& g)
    {
        // Without its cap the slider still needs a visible, usable look.
        if (! thumbImage.isValid())
        {
            drawDefaultSlider (g);
            return;
        }

        const juce::Rectangle<float> area (0.0f, getThumbTop(), thumbWidth, thumbHeight);

        if (shadowImage.isValid())
            g.drawImage (shadowImage, area, juce::RectanglePlacement::stretchToFit, false);

        // The opacity holds for the rest of this paint call, so only the cap fades; the shadow
        // above was already drawn at full strength.
        if (dimmed)
            g.setOpacity (dimmedOpacity);

        g.drawImage (thumbImage, area, juce::RectanglePlacement::stretchToFit, false);
    }

    void TorvekSlider::drawBackgroundImage (juce::Graphics& g, const juce::Rectangle<float>& bounds, const juce::Point<float>& position)
    {
        // A layer fades the track as a whole rather than image by image; the end below is guarded
        // by the same flag, so begin and end always pair.
        if (dimmed)
            g.beginTransparencyLayer (dimmedOpacity);

        if (const auto& image = getBackgroundImage(); image.isValid())
        {
            const auto size = getImageSize();
            const auto offset = getImageOffset();
            g.drawImage (image,
                { position.x + bounds.getWidth() * 0.5f - size.x * 0.5f + offset.x, position.y + offset.y, size.x, size.y },
                juce::RectanglePlacement::stretchToFit,
                false);
        }

        if (dimmed)
            g.endTransparencyLayer();
    }
}
