/*
 * Holds a widget's parameter value and index and forwards its mouse and gesture events to an
 * optional delegate; each report is dropped when none is set. updateFromParameter pulls host
 * values in through the virtual one-argument setValue. resetToDefaultValue writes the delegate's
 * default straight into value and reports it as a complete gesture.
 */
#include "toolkit/QVParameterComponent.h"

namespace torvek
{
    void QVParameterComponent::setDelegate (QVParameterDelegate* newDelegate)
    {
        delegate = newDelegate;
    }

    void QVParameterComponent::setValue (float newValue)
    {
        setValue (newValue, true);
    }

    void QVParameterComponent::setValue (float newValue, bool shouldRepaint)
    {
        value = newValue;

        if (shouldRepaint)
            repaint();
    }

    float QVParameterComponent::getValue() const
    {
        return value;
    }

    void QVParameterComponent::setParameterIndex (int newIndex)
    {
        parameterIndex = newIndex;
    }

    int QVParameterComponent::getParameterIndex() const
    {
        return parameterIndex;
    }

    float QVParameterComponent::getDisplayValue() const
    {
        return getValue();
    }

    void QVParameterComponent::setDisplayValue (float newValue)
    {
        setValue (newValue);
    }

    bool QVParameterComponent::updateFromParameter (bool notify)
    {
        // Owners poll only widgets they gave a delegate; one without cannot ask for a value.
        if (delegate == nullptr)
            return false;

        const auto newValue = delegate->getValue (parameterIndex);

        // Equal values stop here; a NaN from the delegate never compares equal, so it always goes
        // on.
        if (newValue == value)
            return false;

        setValue (newValue);

        if (notify)
            delegate->parameterChanged (this, parameterIndex, value);

        return true;
    }

    void QVParameterComponent::reportMouseEntered()
    {
        if (delegate != nullptr)
            delegate->mouseEntered (this, parameterIndex);
    }

    void QVParameterComponent::reportMouseExited()
    {
        if (delegate != nullptr)
            delegate->mouseExited (this, parameterIndex);
    }

    void QVParameterComponent::reportGestureBegan()
    {
        if (delegate != nullptr)
            delegate->gestureBegan (this, parameterIndex);
    }

    void QVParameterComponent::reportGestureEnded()
    {
        if (delegate != nullptr)
            delegate->gestureEnded (this, parameterIndex);
    }

    void QVParameterComponent::reportValueChanged()
    {
        if (delegate != nullptr)
            delegate->parameterChanged (this, parameterIndex, value);
    }

    void QVParameterComponent::resetToDefaultValue()
    {
        if (delegate == nullptr)
            return;

        // The default bypasses setValue, so widget overrides and their equality checks do not run.
        // The repaint comes only after the gesture is reported.
        value = delegate->getDefaultValue (parameterIndex);
        delegate->gestureBegan (this, parameterIndex);
        delegate->parameterChanged (this, parameterIndex, value);
        delegate->gestureEnded (this, parameterIndex);
        repaint();
    }
}
