#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace torvek
{
    /** Marker: a component deriving from this receives the tooltips of the components below
        it. */
    class QVTooltipParent
    {
    public:
        virtual ~QVTooltipParent() = default;
    };

    /** A small box of text shown beside a widget during a gesture, fading in at once and out
        after the owner clears showing. It never takes mouse clicks and stays in its container
        with alpha 0 after fading out.

        The owner writes the text, the colours, the font and the corner radius directly. */
    class QVTooltip : public juce::Component
                    , private juce::Timer
    {
    public:
        enum Placement
        {
            above = 0,
            right,
            below,
            left,
            aboveLeft,
            aboveRight,
            belowLeft,
            belowRight
        };

        QVTooltip();
        ~QVTooltip() override = default;

        void paint (juce::Graphics& g) override;

        virtual void paintBackground (juce::Graphics& g);
        virtual void paintText (juce::Graphics& g);

        /** Shows the tooltip, width x height, beside component (placement as above, any other
            value centres it on the component), margin away from it, its centre moved by offset.
            Clears the text and starts fading in from the current level. A null component only
            clears the text and starts the fade. */
        virtual void showFor (juce::Component* component, int width, int height, int placement, int justification, float margin, juce::Point<float> offset);

        /** One fade step, run at 60 Hz while the tooltip fades or shows. */
        virtual void timerStep();

        /** The fade level, 0 to 1.5; the alpha is its part up to 1. */
        float getLevel() const noexcept { return level; }
        bool isFadeTimerRunning() const noexcept { return isTimerRunning(); }

        float borderThickness = 0.5f;

        /** true: fade in (or stay); false: fade out. */
        bool showing = false;
        juce::String text;
        juce::Colour textColour { 0xa0000000 };
        juce::Colour fillColour { 0xd0ffffe0 };
        juce::Colour outlineColour { 0xa0000000 };
        juce::Font font;
        float step = 0.1f;
        float cornerRadius = 2.0f;
        int justification = juce::Justification::centred;

    private:
        void timerCallback() override;

        float level = 0.0f;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVTooltip)
    };
}
