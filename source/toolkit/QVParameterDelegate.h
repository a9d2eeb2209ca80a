#pragma once

#include <juce_core/juce_core.h>

namespace torvek
{
    class QVParameterComponent;

    /** How a parameter widget talks to its owner.

        A widget never touches the host parameter: it reports what the user does and asks the
        owner for the values it needs. Every call carries the widget (so the owner can recognise
        its class) and the widget's parameter index. The bodies here are the defaults; an owner
        overrides what it needs. Message thread only. */
    class QVParameterDelegate
    {
    public:
        virtual ~QVParameterDelegate() = default;

        /** The user changed the widget's normalised value (drag, wheel, reset, click), or a
            poll with notification found a new one. */
        virtual void parameterChanged (QVParameterComponent* widget, int parameterIndex, float newValue);

        virtual void mouseEntered (QVParameterComponent* widget, int parameterIndex);
        virtual void mouseExited (QVParameterComponent* widget, int parameterIndex);

        /** A press, a double-click reset or a checkbox click opens a gesture... */
        virtual void gestureBegan (QVParameterComponent* widget, int parameterIndex);

        /** ...and its end closes it. Wheel steps open none. */
        virtual void gestureEnded (QVParameterComponent* widget, int parameterIndex);

        /** A placeholder text; the widgets never ask for it. */
        virtual juce::String getValueText (int parameterIndex, float normalisedValue);

        /** A placeholder name, "PAR" and the index; the widgets never ask for it. */
        virtual juce::String getParameterName (int parameterIndex);

        /** The value a double click resets to. */
        virtual float getDefaultValue (int parameterIndex);

        /** The parameter's current normalised value, pulled by every poll. */
        virtual float getValue (int parameterIndex);
    };
}
