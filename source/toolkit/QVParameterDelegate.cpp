/*
 * Default bodies for the parameter widget's delegate. The event reports do nothing. The queries
 * return a placeholder text, a name built from the index, and 0 as both the default and the
 * current value.
 */
#include "toolkit/QVParameterDelegate.h"

namespace torvek
{
    void QVParameterDelegate::parameterChanged (QVParameterComponent*, int, float) {}
    void QVParameterDelegate::mouseEntered (QVParameterComponent*, int) {}
    void QVParameterDelegate::mouseExited (QVParameterComponent*, int) {}
    void QVParameterDelegate::gestureBegan (QVParameterComponent*, int) {}
    void QVParameterDelegate::gestureEnded (QVParameterComponent*, int) {}

    juce::String QVParameterDelegate::getValueText (int, float)
    {
        return "strVal";
    }

    juce::String QVParameterDelegate::getParameterName (int parameterIndex)
    {
        // Index 3 gives "PAR3".
        return "PAR" + juce::String (parameterIndex);
    }

    float QVParameterDelegate::getDefaultValue (int)
    {
        return 0.0f;
    }

    // Returns 0 whatever the index, so a poll against an owner that does not override this reads 0
    // for every parameter.
    float QVParameterDelegate::getValue (int)
    {
        return 0.0f;
    }
}
