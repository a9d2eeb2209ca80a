/*
 * Turns toggles of a child switch button into a parameter gesture sent to the delegate, and shows
 * values set from outside by flipping that switch.
 */
#include "toolkit/QVCheckbox.h"

namespace torvek
{
    void QVCheckbox::mouseEnter (const juce::MouseEvent&)
    {
        reportMouseEntered();
    }

    void QVCheckbox::mouseExit (const juce::MouseEvent&)
    {
        reportMouseExited();
    }

    void QVCheckbox::resized()
    {
        switchButton.setBounds (getLocalBounds());
    }

    void QVCheckbox::setValue (float newValue)
    {
        setValue (newValue, true);
    }

    void QVCheckbox::setValue (float newValue, bool shouldRepaint)
    {
        // An unchanged value returns before the switch is touched, so asking to repaint the same
        // value does nothing.
        if (newValue == value)
            return;

        value = newValue;

        if (shouldRepaint)
        {
            switchButton.on = newValue >= 0.5f;
            switchButton.repaint();
        }
    }

    void QVCheckbox::setDisplayValue (float newValue)
    {
        setValue (newValue, true);
    }

    void QVCheckbox::switchChanged (QVSwitchButton*, bool isOn)
    {
        const auto newValue = isOn ? 1.0f : 0.0f;

        reportGestureBegan();

        // The delegate is called directly because value still holds the old state here;
        // reportValueChanged would send that instead of newValue.
        if (delegate != nullptr)
            delegate->parameterChanged (this, parameterIndex, newValue);

        // The switch has already toggled itself.
        setValue (newValue, false);

        reportGestureEnded();
    }

    void QVCheckbox::switchMouseEntered (QVSwitchButton*)
    {
    }

    void QVCheckbox::switchMouseExited (QVSwitchButton*)
    {
    }
}
