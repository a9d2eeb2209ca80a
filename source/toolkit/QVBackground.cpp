/*
 * Renders a component tree's static artwork into one off-screen image at twice the display size,
 * and paints it. renderBackgroundImage replaces the image and draws the fill, the base image and
 * the delegate's artwork. It then hands the image to every qualifying element through
 * drawBackgroundElements, which recurses down the tree. refreshPixelAccess runs only after all
 * drawing is done. draw shows the rendered image, or the placeholder before the first render.
 */
#include "toolkit/QVBackground.h"

namespace torvek
{
    void QVBackground::renderBackgroundImage (juce::Component& container, float width, float height)
    {
        // E.g. a 400 x 300 surface gets an 800 x 600 image.
        const auto imageWidth = 2.0f * width;
        const auto imageHeight = 2.0f * height;

        // JUCE forbids images without pixels (and a NaN size has none either).
        if (! (imageWidth >= 1.0f && imageHeight >= 1.0f))
            return;

        // The old image is freed before the new one is allocated, so the two never exist at once.
        dynamicImage.reset();
        dynamicImage = std::make_unique<QVDynamicImage> ((int) imageWidth, (int) imageHeight, std::make_unique<DefaultPixelFilter>());

        {
            // This context is scoped to end before the elements draw into the same image and
            // before pixel access is refreshed.
            juce::Graphics g (dynamicImage->getImage());
            g.fillAll (fillColour);

            if (baseImage.isValid())
                g.drawImage (baseImage, { 0.0f, 0.0f, imageWidth, imageHeight }, juce::RectanglePlacement::stretchToFit, false);

            if (delegate != nullptr)
            {
                // Restores the unscaled state once the delegate has drawn.
                juce::Graphics::ScopedSaveState state (g);
                g.addTransform (juce::AffineTransform::scale (2.0f));
                delegate->drawBackground (g, width, height);
            }
        }

        const auto children = container.getChildren();
        drawBackgroundElements (children, *dynamicImage, 0.0f, 0.0f);

        dynamicImage->refreshPixelAccess();
    }

    void QVBackground::drawBackgroundElements (const juce::Array<juce::Component*>& children, QVDynamicImage& target, float offsetX, float offsetY)
    {
        for (auto* child : children)
        {
            if (auto* element = dynamic_cast<QVBackgroundElement*> (child); element != nullptr && child->isVisible())
                element->renderInto (*child, target, 2.0f * ((float) child->getX() + offsetX), 2.0f * ((float) child->getY() + offsetY));

            // A layer may still have drawn itself above, but its subtree is skipped.
            if (dynamic_cast<QVBackgroundLayer*> (child) != nullptr)
                continue;

            // An invisible child hides its whole subtree.
            if (child->isVisible())
            {
                const auto grandChildren = child->getChildren();
                drawBackgroundElements (grandChildren, target, offsetX + (float) child->getX(), offsetY + (float) child->getY());
            }
        }
    }

    void QVBackground::draw (juce::Graphics& g, juce::Rectangle<float> area) const
    {
        // If no placeholder was set, the image is invalid and nothing is drawn.
        const auto& image = dynamicImage != nullptr ? dynamicImage->getImage() : placeholderImage;

        if (image.isValid())
            g.drawImage (image, area, juce::RectanglePlacement::stretchToFit, false);
    }
}
