#pragma once

#include "toolkit/QVSlider.h"

namespace torvek
{
    /** The product's tall slider: a cap at the left edge with an optional shadow under it, a
        dimmed look, and mouse sensitivity only in a 52 x 52 square around the cap, so that
        neighbouring sliders whose rectangles overlap each take the clicks on their own cap. */
    class TorvekSlider : public QVSlider
    {
    public:
        TorvekSlider() = default;
        ~TorvekSlider() override = default;

        /** Stores a changed flag and repaints; an equal flag does nothing. */
        void setDimmed (bool shouldBeDimmed);
        bool isDimmed() const noexcept { return dimmed; }

        bool hitTest (int x, int y) override;
        void paint (juce::Graphics& g) override;

        /** The track hangs from the top, centred across; dimmed with the slider. */
        void drawBackgroundImage (juce::Graphics& g, const juce::Rectangle<float>& bounds, const juce::Point<float>& position) override;

        /** Drawn under the cap, never dimmed. */
        juce::Image shadowImage;
        float dimmedOpacity = 0.6f;

    private:
        bool dimmed = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorvekSlider)
    };
}
