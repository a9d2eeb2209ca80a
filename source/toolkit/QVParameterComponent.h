#pragma once

#include "toolkit/QVParameterDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace torvek
{
    /** Base of every parameter widget: the normalised value (0 to 1) of one host parameter,
        the parameter's row index (-1 for none) and the owner's delegate.

        The owner sets the index, then the delegate, then adds the widget and lays it out. Values
        from the host reach the widget only through the owner's polling (updateFromParameter),
        which moves and repaints it but never reports back. */
    class QVParameterComponent : public juce::Component
    {
    public:
        QVParameterComponent() = default;
        ~QVParameterComponent() override = default;

        /** The delegate is not owned; the owner outlives its widgets. */
        virtual void setDelegate (QVParameterDelegate* newDelegate);
        QVParameterDelegate* getDelegate() const noexcept { return delegate; }

        /** Stores the value and repaints. */
        virtual void setValue (float newValue);

        /** Stores the value without a range check (callers pass 0 to 1) and repaints when asked.
            Widget classes refine what "stores" means. */
        virtual void setValue (float newValue, bool shouldRepaint);

        virtual float getValue() const;

        virtual void setParameterIndex (int newIndex);
        virtual int getParameterIndex() const;

        /** The value to show as text when a gesture begins. */
        virtual float getDisplayValue() const;
        virtual void setDisplayValue (float newValue);

        /** Pulls the value from the delegate. A changed value (a NaN always counts as one) goes
            through the one-argument setValue, so each widget's own refinement runs; with notify
            the delegate hears of it. Returns true when the value changed. */
        virtual bool updateFromParameter (bool notify);

    protected:
        /** The delegate protocol shared by the knob and the sliders. Each call is made only
            while a delegate is set, with this widget and its index. */
        void reportMouseEntered();
        void reportMouseExited();
        void reportGestureBegan();
        void reportGestureEnded();
        void reportValueChanged();

        /** Double-click reset: the delegate's default, stored as returned, inside a gesture of
            its own. Without a delegate nothing happens, not even a repaint. */
        void resetToDefaultValue();

        QVParameterDelegate* delegate = nullptr;
        float value = 0.0f;
        int parameterIndex = -1;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVParameterComponent)
    };
}
