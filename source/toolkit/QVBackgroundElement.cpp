/*
 * Draws a component's static artwork and label into a shared, double-resolution background image
 * rather than on each paint. renderInto is the entry point: it doubles the owning component's
 * bounds and passes them, with the caller's position, through three virtual steps in turn: the
 * image, then the extras hook, then the label, so the label lands on top. getLabelPosition builds
 * the label box from the stored style's placement code, font and offset. setLabel and
 * setBackgroundImage fill the state those steps read.
 */
#include "toolkit/QVBackgroundElement.h"

#include "toolkit/QVDynamicImage.h"

namespace torvek
{
    void QVBackgroundElement::drawBackgroundImage (juce::Graphics& g, const juce::Rectangle<float>& bounds, const juce::Point<float>& position)
    {
        if (! backgroundImage.isValid())
            return;

        // The image is centred on the doubled bounds and then shifted. Example: bounds 100 by 60,
        // image 80 by 40, position (200, 100) and no offset give a top-left of (210, 110).
        // imageSize is taken from the image itself, so stretchToFit draws it at its own size.
        const auto topLeft = position + (juce::Point<float> (bounds.getWidth(), bounds.getHeight()) - imageSize) / 2.0f + imageOffset;
        g.drawImage (backgroundImage,
            { topLeft.x, topLeft.y, imageSize.x, imageSize.y },
            juce::RectanglePlacement::stretchToFit,
            false);
    }

    void QVBackgroundElement::drawLabel (juce::Graphics& g, const juce::Rectangle<float>& bounds, const juce::Point<float>& position)
    {
        if (labelText.isEmpty())
            return;

        g.setFont (style.font);
        g.setColour (style.textColours[0]);

        // The placement code indexes this table of justification flags; a code outside 0 to 8
        // takes 36, the same as the labelCentred entry.
        static constexpr int justifications[] = { 20, 33, 12, 34, 17, 18, 9, 10, 36 };
        const auto code = style.labelPosition;
        const auto justification = (code >= 0 && code <= 8) ? justifications[code] : 36;

        g.drawText (labelText, getLabelPosition (bounds, position), juce::Justification (justification), true);
    }

    void QVBackgroundElement::drawBackgroundExtras (juce::Graphics&, const juce::Rectangle<float>&, const juce::Point<float>&)
    {
    }

    void QVBackgroundElement::renderInto (juce::Component& component, QVDynamicImage& target, float x, float y)
    {
        if (! target.getImage().isValid())
            return;

        // Pixel operations on the target need its refreshPixelAccess after this drawing.
        juce::Graphics g (target.getImage());

        const auto componentBounds = component.getBounds();
        // The drawing steps read only the width and height of these bounds; where things land
        // comes from position. A 50 by 30 component becomes a 100 by 60 box.
        const juce::Rectangle<float> bounds ((float) (2 * componentBounds.getX()),
            (float) (2 * componentBounds.getY()),
            (float) (2 * componentBounds.getWidth()),
            (float) (2 * componentBounds.getHeight()));
        const juce::Point<float> position (x, y);

        drawBackgroundImage (g, bounds, position);
        drawBackgroundExtras (g, bounds, position);
        drawLabel (g, bounds, position);
    }

    juce::Rectangle<float> QVBackgroundElement::getLabelPosition (const juce::Rectangle<float>& bounds, const juce::Point<float>& position)
    {
        if (labelText.isEmpty())
            return {};

        const auto textWidth = style.font.getStringWidthFloat (labelText);
        // The box is five pixels taller than the font height, 23 for the default style, and
        // exactly as wide as the text.
        const auto boxHeight = style.fontHeight + 5.0f;
        const auto w = bounds.getWidth();
        const auto h = bounds.getHeight();

        float x = 0.0f;
        float y = 0.0f;

        switch (style.labelPosition)
        {
            case labelAbove:
                x = position.x + (w - textWidth) / 2.0f;
                y = position.y - boxHeight;
                break;
            case labelRight:
                x = position.x + w;
                y = position.y + (h - boxHeight) / 2.0f;
                break;
            case labelBelow:
                x = position.x + (w - textWidth) / 2.0f;
                y = position.y + h;
                break;
            case labelLeft:
                x = position.x - textWidth;
                y = position.y + (h - boxHeight) / 2.0f;
                break;
            case labelAboveLeftAligned:
                x = position.x;
                y = position.y - boxHeight;
                break;
            case labelAboveRightAligned:
                x = position.x + w - textWidth;
                y = position.y - boxHeight;
                break;
            case labelBelowLeftAligned:
                x = position.x;
                y = position.y + h;
                break;
            case labelBelowRightAligned:
                x = position.x + w - textWidth;
                y = position.y + h;
                break;
            case labelCentred:
                x = position.x + (w - textWidth) / 2.0f;
                y = position.y + (h - boxHeight) / 2.0f;
                break;
            // An unknown placement leaves x and y at 0, so the box sits at the image origin plus
            // the offset, not next to the component.
            default:
                break;
        }

        x += style.labelOffset.x;
        y += style.labelOffset.y;

        return { x, y, textWidth, boxHeight };
    }

    void QVBackgroundElement::setLabel (const juce::Image& image, const juce::String& text, const LabelStyle& newStyle)
    {
        // Going through the virtual setter keeps imageSize in step with the new image.
        setBackgroundImage (image);
        labelText = text;
        style = newStyle;
    }

    void QVBackgroundElement::setBackgroundImage (const juce::Image& image)
    {
        backgroundImage = image;
        imageSize = { (float) image.getWidth(), (float) image.getHeight() };
    }
}
