#pragma once

#include "toolkit/QVBackgroundElement.h"
#include "toolkit/QVParameterComponent.h"
#include "toolkit/QVSwitchButton.h"

namespace torvek
{
    /** The parameter widget for on/off parameters: a switch button covering it, whose toggles
        become parameter gestures. It draws nothing itself.

        The owner sets the switch up (images, on, the checkbox as its switchDelegate) and adds
        it as a visible child, then sets the index and the delegate as for any parameter widget. */
    class QVCheckbox : public QVParameterComponent
                     , public QVBackgroundElement
                     , public QVSwitchButton::Delegate
    {
    public:
        QVCheckbox() = default;
        ~QVCheckbox() override = default;

        void mouseEnter (const juce::MouseEvent& e) override;
        void mouseExit (const juce::MouseEvent& e) override;
        void resized() override;

        void setValue (float newValue) override;

        /** Stores only a changed value; with repaint, also shows it on the switch (on from 0.5). */
        void setValue (float newValue, bool shouldRepaint) override;
        void setDisplayValue (float newValue) override;

        /** The click path: gesture begin, the new value (1 or 0), gesture end. */
        void switchChanged (QVSwitchButton* button, bool isOn) override;
        void switchMouseEntered (QVSwitchButton* button) override;
        void switchMouseExited (QVSwitchButton* button) override;

        QVSwitchButton switchButton;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVCheckbox)
    };
}
