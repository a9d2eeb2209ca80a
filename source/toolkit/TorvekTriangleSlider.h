#pragma once

#include "toolkit/QVSlider.h"

namespace torvek
{
    /** A narrow slider whose triangle thumb sits at its left edge. Without a thumb image it
        draws nothing. */
    class TorvekTriangleSlider : public QVSlider
    {
    public:
        TorvekTriangleSlider() = default;

        void paint (juce::Graphics& g) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorvekTriangleSlider)
    };
}
