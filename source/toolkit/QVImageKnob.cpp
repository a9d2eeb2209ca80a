/*
 * Draws a rotary parameter knob and turns mouse drags, wheel moves and double clicks into
 * parameter changes. getAngle maps the stored value linearly to an angle. paint rotates the knob
 * image by that angle or, when there is no image, draws a dot on a disc. Drags are measured from
 * lastMousePosition, which mouseDown sets and each drag step moves on. The changes a drag makes
 * fall between the gesture begin and end that mouseDown and mouseUp report.
 */
#include "toolkit/QVImageKnob.h"

#include <cmath>

namespace torvek
{
    void drawRotatedImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area, float opacity, float angle)
    {
        const auto iw = (float) image.getWidth();
        const auto ih = (float) image.getHeight();

        g.setOpacity (opacity);

        // s is the image width over the area width, so both axes scale by the area width over the
        // image width. A 200-wide image in a 100-wide area is halved, height included. Rotation is
        // about the image centre, before the scaling and the move.
        const auto s = iw / area.getWidth();
        const auto transform = juce::AffineTransform::rotation (angle, iw / 2.0f, ih / 2.0f)
                                   .scaled ((iw / s) / iw, (ih / s) / ih)
                                   .translated (area.getX(), area.getY());

        g.drawImageTransformed (image, transform, false);
    }

    float QVImageKnob::getAngle (float v)
    {
        const auto m = getMaxAngle();
        // Linear from -m to +m: with m of 2, a value of 0.25 gives -1.
        return (m + m) * v - m;
    }

    void QVImageKnob::drawDefaultKnob (juce::Graphics& g, float a)
    {
        const auto width = (float) getWidth();
        const auto height = (float) getHeight();

        g.setColour (juce::Colour (0xa0222222));
        g.fillEllipse (0.0f, 0.0f, width, height);

        const auto rx = width * 0.5f - 5.0f;
        const auto ry = height * 0.5f - 5.0f;

        g.setColour (juce::Colour (0xfff0f0f0));
        // The dot sits on an ellipse inset by 5 pixels. With a of pi (angle 0) and width 100, x is
        // 47.5 and y is 2.5, which puts a 5-pixel dot at top centre.
        g.fillEllipse (rx * std::sin (a) + rx + 2.5f, ry * std::cos (a) + ry + 2.5f, 5.0f, 5.0f);
    }

    float QVImageKnob::getMaxAngle()
    {
        return maxAngle;
    }

    void QVImageKnob::setMaxAngle (float newMaxAngle)
    {
        maxAngle = newMaxAngle;
    }

    void QVImageKnob::setValue (float newValue)
    {
        setValue (newValue, true);
    }

    void QVImageKnob::setValue (float newValue, bool shouldRepaint)
    {
        if (newValue == value)
            return;

        value = newValue;

        if (shouldRepaint)
            repaint();
    }

    void QVImageKnob::setDisplayValue (float newValue)
    {
        setValue (newValue, true);
    }

    void QVImageKnob::paint (juce::Graphics& g)
    {
        const auto angle = getAngle (getValue());

        if (knobImage.isValid())
            drawRotatedImage (g, knobImage, getLocalBounds().toFloat(), 1.0f, angle);
        else
            drawDefaultKnob (g, (float) (juce::MathConstants<double>::pi - (double) angle));
    }

    void QVImageKnob::resized()
    {
    }

    void QVImageKnob::mouseEnter (const juce::MouseEvent&)
    {
        reportMouseEntered();
        repaint();
    }

    void QVImageKnob::mouseExit (const juce::MouseEvent&)
    {
        reportMouseExited();
        repaint();
    }

    void QVImageKnob::mouseDown (const juce::MouseEvent& e)
    {
        if (! isEnabled())
            return;

        lastMousePosition = e.getMouseDownPosition();
        reportGestureBegan();
    }

    void QVImageKnob::mouseDrag (const juce::MouseEvent& e)
    {
        if (! isEnabled())
            return;

        const auto p = e.getPosition();
        // Dragging down lowers the value and dragging up raises it; Alt makes it ten times slower.
        auto d = (float) (p.y - lastMousePosition.y) * dragSensitivity;

        if (e.mods.isAltDown())
            d *= 0.1f;

        lastMousePosition = p;

        // Short knobs still need a comfortable travel for the whole range.
        const auto divisor = (float) juce::jmax (getHeight(), 60);
        // Example: a 40-pixel-high knob uses 60. Dragging 20 pixels down gives d of 9 and lowers
        // the value by 0.15, clamped to the range 0 to 1.
        value = juce::jmin (1.0f, juce::jmax (0.0f, value - d / divisor));

        reportValueChanged();
        repaint();
    }

    void QVImageKnob::mouseUp (const juce::MouseEvent&)
    {
        if (! isEnabled())
            return;

        reportGestureEnded();
    }

    void QVImageKnob::mouseDoubleClick (const juce::MouseEvent&)
    {
        if (! isEnabled())
            return;

        resetToDefaultValue();
    }

    void QVImageKnob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
    {
        if (! isEnabled())
            return;

        const auto step = e.mods.isAltDown() ? 0.02 : 0.2;
        // Each unit of deltaY moves the value by 0.2, or by 0.02 with Alt, so a deltaY of 0.5 adds
        // 0.1. No gesture begin or end is reported.
        const auto moved = (float) ((double) value + (double) wheel.deltaY * step);
        value = juce::jmin (1.0f, juce::jmax (0.0f, moved));

        reportValueChanged();
        repaint();
    }
}
