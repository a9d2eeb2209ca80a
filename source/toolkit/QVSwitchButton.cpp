/*
 * Implements the two-state switch. Hover is forwarded to the delegate, and a press sets pressed
 * for the pressed look. A release inside the bounds flips on and reports the new state first to
 * the delegate, then to onToggle. Painting uses the pressed image when there is one, otherwise the
 * state image dimmed to 80% while pressed, drawn centred at half its pixel size.
 */
#include "toolkit/QVSwitchButton.h"

namespace torvek
{
    void QVSwitchButton::Delegate::switchChanged (QVSwitchButton*, bool) {}
    void QVSwitchButton::Delegate::switchMouseEntered (QVSwitchButton*) {}
    void QVSwitchButton::Delegate::switchMouseExited (QVSwitchButton*) {}

    void QVSwitchButton::mouseEnter (const juce::MouseEvent&)
    {
        if (switchDelegate != nullptr)
            switchDelegate->switchMouseEntered (this);
    }

    void QVSwitchButton::mouseExit (const juce::MouseEvent&)
    {
        if (switchDelegate != nullptr)
            switchDelegate->switchMouseExited (this);
    }

    void QVSwitchButton::mouseDown (const juce::MouseEvent&)
    {
        pressed = true;
        repaint();
    }

    void QVSwitchButton::mouseUp (const juce::MouseEvent& e)
    {
        // Cleared on every release, so a press dragged out and released outside ends without a
        // toggle.
        pressed = false;

        // Both far edges count as inside.
        const auto p = e.getPosition();
        // Width 40: releases at x 0 to 40 toggle; -1 or 41 do not.
        const auto inside = p.x >= 0 && p.x <= getWidth() && p.y >= 0 && p.y <= getHeight();

        if (inside)
        {
            on = ! on;

            if (switchDelegate != nullptr)
                switchDelegate->switchChanged (this, on);

            if (onToggle)
                onToggle (this, on);
        }

        repaint();
    }

    void QVSwitchButton::paint (juce::Graphics& g)
    {
        if (! onImage.isValid() || ! offImage.isValid())
        {
            drawDefault (g);
            return;
        }

        const auto& stateImage = on ? onImage : offImage;
        const auto usePressedImage = pressed && pressedImage.isValid();
        const auto& image = usePressedImage ? pressedImage : stateImage;

        g.setOpacity (pressed && ! usePressedImage ? 0.8f : 1.0f);

        // Artwork is held at twice the display resolution: half its size, centred.
        const auto iw = image.getWidth();
        const auto ih = image.getHeight();
        // An 80x40 image in a 60x30 button is drawn at (10, 5), 40x20.
        const juce::Rectangle<float> area ((float) (getWidth() * 0.5 - iw * 0.25),
            (float) (getHeight() * 0.5 - ih * 0.25),
            (float) (iw * 0.5),
            (float) (ih * 0.5));

        g.drawImage (image, area, juce::RectanglePlacement::stretchToFit, false);
    }

    void QVSwitchButton::drawDefault (juce::Graphics& g)
    {
        g.setColour (juce::Colour (0xa0222222));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);

        g.setColour (juce::Colour (pressed ? 0xf0f0f0f0 : 0xf0ffffff));
        g.drawText (on ? "On" : "Off", getLocalBounds(), juce::Justification::centred, true);
    }
}
