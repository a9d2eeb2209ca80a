#pragma once

#include "toolkit/QVSwitchButton.h"

namespace torvek
{
    /** The trigger-lock switch: no parameter, it shows and sets a flag through onToggle. While
        on it shows its LED image; its label is background artwork, drawn from its left edge and
        centred vertically. */
    class TrigLockButton : public QVSwitchButton
    {
    public:
        TrigLockButton() = default;
        ~TrigLockButton() override = default;

        void paint (juce::Graphics& g) override;
        void drawBackgroundImage (juce::Graphics& g, const juce::Rectangle<float>& bounds, const juce::Point<float>& position) override;

        /** The LED shown while the lock is on. */
        juce::Image indicatorImage;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrigLockButton)
    };
}
