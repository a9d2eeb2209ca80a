#pragma once

#include "toolkit/QVBackgroundElement.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace torvek
{
    /** A two-state image button: a press shows it pressed, a release inside it toggles its state
        and reports the new state to its delegate, then to onToggle. Without both state images it
        draws a plain "On"/"Off" box. The owner reads and sets the fields directly (repainting
        after setting on). */
    class QVSwitchButton : public juce::Component
                         , public QVBackgroundElement
    {
    public:
        class Delegate
        {
        public:
            virtual ~Delegate() = default;

            /** After a release inside has toggled the switch. */
            virtual void switchChanged (QVSwitchButton* button, bool isOn);
            virtual void switchMouseEntered (QVSwitchButton* button);
            virtual void switchMouseExited (QVSwitchButton* button);
        };

        QVSwitchButton() = default;
        ~QVSwitchButton() override = default;

        /** The look used unless both the on and the off image are set. */
        virtual void drawDefault (juce::Graphics& g);

        void mouseEnter (const juce::MouseEvent& e) override;
        void mouseExit (const juce::MouseEvent& e) override;
        void mouseDown (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;

        /** Called after a toggle (and after the delegate) with the new state. */
        std::function<void (juce::Component*, bool)> onToggle;
        bool on = false;
        bool pressed = false;
        juce::Image onImage;
        juce::Image offImage;
        juce::Image pressedImage;

        /** Not owned. */
        Delegate* switchDelegate = nullptr;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVSwitchButton)
    };
}
