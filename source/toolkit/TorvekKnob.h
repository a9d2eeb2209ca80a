#pragma once

#include "toolkit/QVImageKnob.h"

namespace torvek
{
    /** The product's knob. Its side artwork hangs from the knob's top-left corner, moved by the
        image offset, instead of being centred on it. */
    class TorvekKnob : public QVImageKnob
    {
    public:
        TorvekKnob() = default;

        void drawBackgroundImage (juce::Graphics& g, const juce::Rectangle<float>& bounds, const juce::Point<float>& position) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorvekKnob)
    };
}
