/*
 * Implements the linear parameter widget. Mouse and wheel input change the normalised value held
 * by QVParameterComponent, clamp it to 0..1, report it to the owner through the base class and
 * repaint. A press opens a gesture and the release closes it. A double click resets through the
 * base class, and the wheel changes the value without a gesture. Painting places the thumb image
 * by the value, or draws a plain track and rounded thumb when no image is set.
 */
#include "toolkit/QVSlider.h"

namespace torvek
{
    QVSlider::QVSlider()
    {
        value = 0.5f;
    }

    void QVSlider::setThumbImage (const juce::Image& image)
    {
        thumbImage = image;
        // A 40x120 image gives a 20x60 thumb; the integer division drops an odd pixel, so a width
        // of 41 also gives 20.
        thumbWidth = (float) (image.getWidth() / 2);
        thumbHeight = (float) (image.getHeight() / 2);
        // This clears horizontal, so an owner wanting a horizontal image slider sets horizontal
        // after this call.
        horizontal = false;
    }

    void QVSlider::setValue (float newValue)
    {
        // Both overloads and setDisplayValue end in the base class's setValue; the one-argument
        // form and setDisplayValue always ask for a repaint.
        setValue (newValue, true);
    }

    void QVSlider::setValue (float newValue, bool shouldRepaint)
    {
        QVParameterComponent::setValue (newValue, shouldRepaint);
    }

    void QVSlider::setDisplayValue (float newValue)
    {
        setValue (newValue, true);
    }

    float QVSlider::getThumbTop() const
    {
        // Height 100 with a 20-pixel thumb: value 1 gives 0, value 0.25 gives 60, value 0 gives
        // 80.
        return (1.0f - value) * ((float) getHeight() - thumbHeight);
    }

    void QVSlider::paint (juce::Graphics& g)
    {
        if (! thumbImage.isValid())
        {
            drawDefaultSlider (g);
            return;
        }

        juce::Rectangle<float> area;

        // Horizontal: the left edge travels over width - thumbWidth and the thumb is centred
        // vertically. Vertical: centred horizontally, with its top from getThumbTop.
        if (horizontal)
            area = { value * ((float) getWidth() - thumbWidth), (float) (getHeight() * 0.5) - thumbHeight * 0.5f, thumbWidth, thumbHeight };
        else
            area = { (float) (getWidth() * 0.5) - thumbWidth * 0.5f, getThumbTop(), thumbWidth, thumbHeight };

        g.drawImage (thumbImage, area, juce::RectanglePlacement::stretchToFit, false);
    }

    void QVSlider::drawDefaultSlider (juce::Graphics& g)
    {
        const auto width = (float) getWidth();
        const auto height = (float) getHeight();

        g.setColour (juce::Colour (0xff333333));

        // The track is inset by half a thumb at each end, so it spans exactly the travel of the
        // thumb's centre.
        if (horizontal)
        {
            g.fillRect (juce::Rectangle<float> (thumbWidth * 0.5f, height * 0.5f - 1.0f, width - thumbWidth, 2.0f));
            g.fillRoundedRectangle ({ value * (width - thumbWidth), height * 0.5f - thumbHeight * 0.5f, thumbWidth, thumbHeight }, 3.0f);
        }
        else
        {
            g.fillRect (juce::Rectangle<float> (width * 0.5f - 1.0f, thumbHeight * 0.5f, 2.0f, height - thumbHeight));
            g.fillRoundedRectangle ({ width * 0.5f - thumbWidth * 0.5f, getThumbTop(), thumbWidth, thumbHeight }, 3.0f);
        }
    }

    void QVSlider::mouseEnter (const juce::MouseEvent&)
    {
        reportMouseEntered();
        repaint();
    }

    void QVSlider::mouseExit (const juce::MouseEvent&)
    {
        reportMouseExited();
        repaint();
    }

    void QVSlider::mouseDown (const juce::MouseEvent& e)
    {
        if (! isEnabled())
            return;

        // The first drag step then measures from the press point.
        lastMousePosition = e.getMouseDownPosition();
        reportGestureBegan();
    }

    void QVSlider::mouseDrag (const juce::MouseEvent& e)
    {
        if (! isEnabled())
            return;

        const auto p = e.getPosition();
        const auto fine = e.mods.isAltDown();

        // No sensitivity factor: one pixel is one divisor-th of the range; short sliders still
        // need 60 pixels for all of it.
        if (horizontal)
        {
            auto d = (float) (p.x - lastMousePosition.x);

            if (fine)
                d *= 0.1f;

            // Moving the reference every step makes each delta incremental, so pressing or
            // releasing Alt mid-drag changes only later steps, with no jump.
            lastMousePosition = p;
            // Width 200: 50 pixels right adds 0.25, or 0.025 with Alt; width 30 uses 60, so 30
            // pixels add 0.5.
            value = value + d / (float) juce::jmax (getWidth(), 60);
        }
        else
        {
            auto d = (float) (p.y - lastMousePosition.y);

            if (fine)
                d *= 0.1f;

            lastMousePosition = p;
            // Subtracted because screen y grows downward while value 1 is at the top: 20 pixels up
            // on height 100 adds 0.2.
            value = value - d / (float) juce::jmax (getHeight(), 60);
        }

        limitReportAndRepaint();
    }

    void QVSlider::limitReportAndRepaint()
    {
        // Clamping comes before the report, so the owner never sees a value outside 0..1.
        if (value < 0.0f)
            value = 0.0f;
        else if (value > 1.0f)
            value = 1.0f;

        // Reported after every step, even when clamping left the value where it was.
        reportValueChanged();
        repaint();
    }

    void QVSlider::mouseUp (const juce::MouseEvent&)
    {
        if (! isEnabled())
            return;

        // Closes the gesture that mouseDown opened.
        reportGestureEnded();
    }

    void QVSlider::mouseDoubleClick (const juce::MouseEvent&)
    {
        if (! isEnabled())
            return;

        resetToDefaultValue();
    }

    void QVSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
    {
        if (! isEnabled())
            return;

        // deltaY 0.5 adds 0.1, or 0.01 with Alt.
        const auto step = e.mods.isAltDown() ? 0.02 : 0.2;
        value = (float) ((double) value + (double) wheel.deltaY * step);

        limitReportAndRepaint();
    }
}
