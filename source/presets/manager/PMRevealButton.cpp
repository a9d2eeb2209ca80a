/*
 * Draws the preset bar and routes its input. A press and release on the name calls
 * revealPresetManager, and the optional arrows call previousPreset and nextPreset through the
 * simple-button callback. setCurrentPreset stores the record to show and asks the delegate which
 * arrows apply.
 */
#include "presets/manager/PMRevealButton.h"

namespace torvek
{
    PMRevealButton::PMRevealButton (Delegate* barDelegate, const PresetManagerAppearance& appearance)
        : font (appearance.font)
        , fontHeight (appearance.fontHeight)
        , plateImage (appearance.plateImage)
        , validColour (appearance.validColour)
        , invalidColour (appearance.invalidColour)
        , withArrows (appearance.withArrows)
        , delegate (barDelegate)
    {
        // Until the first setCurrentPreset, the bar shows "Unknown" in the invalid colour.
        shown.valid = false;
        shown.name = "Unknown";

        // Without arrows, the two arrow buttons get no images and are never added as children, so
        // their bounds and flags have no visible effect.
        if (withArrows)
        {
            const auto size = appearance.arrowSize;
            leftArrow.setUp (appearance.leftArrowNormal, appearance.leftArrowPressed, appearance.leftArrowDisabled, size.x, size.y, this);
            rightArrow.setUp (appearance.rightArrowNormal, appearance.rightArrowPressed, appearance.rightArrowDisabled, size.x, size.y, this);
            addAndMakeVisible (leftArrow);
            addAndMakeVisible (rightArrow);
        }

        font.setHeight (fontHeight);
    }

    void PMRevealButton::setCurrentPreset (const PresetEntry& record)
    {
        shown = record;

        if (delegate != nullptr)
        {
            // Each arrow is re-enabled or disabled by asking the delegate afresh on every record
            // shown.
            leftArrow.setEnabledFlag (delegate->hasPreviousPreset());
            rightArrow.setEnabledFlag (delegate->hasNextPreset());
        }

        repaint();
    }

    void PMRevealButton::resized()
    {
        // Each arrow is a square as tall as the bar, one at each end.
        const auto h = getHeight();
        leftArrow.setBounds (0, 0, h, h);
        rightArrow.setBounds (getWidth() - h, 0, h, h);
    }

    void PMRevealButton::paint (juce::Graphics& g)
    {
        g.drawImage (plateImage, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, false);
        g.setColour (shown.valid ? validColour : invalidColour);
        g.setFont (font);

        // The opacity is set after the plate is drawn, so only the name dims while pressed.
        if (pressed)
            g.setOpacity (0.7f);

        g.drawText (shown.name, getLocalBounds(), justification, true);
    }

    void PMRevealButton::mouseDown (const juce::MouseEvent&)
    {
        pressed = true;
        repaint();
    }

    void PMRevealButton::mouseUp (const juce::MouseEvent& e)
    {
        if (! pressed)
            return;

        pressed = false;

        // A release outside the bar only ends the press, as in PMSimpleButton.
        if (getLocalBounds().contains (e.getPosition()) && delegate != nullptr)
            delegate->revealPresetManager();

        repaint();
    }

    void PMRevealButton::simpleButtonClicked (PMSimpleButton* button)
    {
        if (delegate == nullptr)
            return;

        if (button == &leftArrow)
            delegate->previousPreset();
        else if (button == &rightArrow)
            delegate->nextPreset();
    }
}
