/*
 * Tracks one press from mouseDown to mouseUp and reports a release inside the button to its
 * delegate. paint picks the disabled, pressed or normal image in that priority and draws it in
 * imageArea.
 */
#include "presets/manager/PMSimpleButton.h"

namespace torvek
{
    void PMSimpleButton::setUp (const juce::Image& normal, const juce::Image& pressedImg, const juce::Image& disabled, float width, float height, Delegate* newDelegate)
    {
        normalImage = normal;
        pressedImage = pressedImg;
        disabledImage = disabled;
        drawWidth = width;
        drawHeight = height;
        delegate = newDelegate;
    }

    void PMSimpleButton::setEnabledFlag (bool shouldBeEnabled)
    {
        // An unchanged flag skips the repaint.
        if (enabled == shouldBeEnabled)
            return;

        enabled = shouldBeEnabled;
        repaint();
    }

    juce::Rectangle<float> PMSimpleButton::imageArea() const
    {
        // With a draw size set, the image is centred: a 60 x 24 button drawing at 53 x 24 puts it
        // at (3.5, 0). With no size, it fills the button.
        if (drawWidth > 0.0f && drawHeight > 0.0f)
            return { (float) (getWidth() * 0.5 - (double) drawWidth * 0.5), (float) (getHeight() * 0.5 - (double) drawHeight * 0.5), drawWidth, drawHeight };

        return getLocalBounds().toFloat();
    }

    void PMSimpleButton::mouseDown (const juce::MouseEvent&)
    {
        // A disabled button never starts a press, so it never clicks.
        if (! enabled)
            return;

        pressed = true;
        repaint();
    }

    void PMSimpleButton::mouseUp (const juce::MouseEvent& e)
    {
        if (! enabled || ! pressed)
            return;

        pressed = false;

        // Dragging out before the release cancels the click, though the press still ends.
        if (getLocalBounds().contains (e.getPosition()) && delegate != nullptr)
            delegate->simpleButtonClicked (this);

        repaint();
    }

    void PMSimpleButton::paint (juce::Graphics& g)
    {
        if (normalImage.isNull())
        {
            // This is the text fallback for buttons set up without a normal image.
            g.fillAll (juce::Colour (0xff000000));
            g.setColour (juce::Colour (enabled ? 0xffffffff : 0xff808080));
            g.setFont (14.0f);
            g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
            return;
        }

        const auto& image = ! enabled ? disabledImage : (pressed ? pressedImage : normalImage);
        g.drawImage (image, imageArea(), juce::RectanglePlacement::stretchToFit, false);
    }
}
