#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace torvek
{
    /** Recent history of a level in dB as a filled trace scrolling from right to left: the newest
        value at the right, 0 dB at the top and -range at the bottom. Every layout clears the
        history. */
    class TorvekHistograph : public juce::Component
    {
    public:
        /** How much the trace falls per tick in dB once no higher peak arrives. */
        static constexpr float fallFactor = 1.3f;
        /** Where the fall starts from a value at 0 dB or above. */
        static constexpr float fallStart = -0.013f;

        TorvekHistograph();
        ~TorvekHistograph() override = default;

        /** One tick: scrolls the history by one value and appends the linear peak in dB when it is
            above the newest value; otherwise the newest value falls (×1.3 per tick, from -0.013 dB
            at 0 dB) down to -range. Repaints. Does nothing before the first layout. */
        void pushPeak (float linearPeak);

        /** The history in dB, oldest first; empty before the first layout. */
        const std::vector<float>& getValues() const noexcept { return values; }
        int getCount() const noexcept { return (int) values.size(); }

        void resized() override;
        void paint (juce::Graphics& g) override;

        /** Fill colour of the trace. */
        juce::Colour colour;
        /** Values per pixel of width. */
        float samplesPerPixel = 0.5f;
        /** dB span: values run from -range (bottom) to 0 (top). */
        float range = 80.0f;

    private:
        std::vector<float> values;
        juce::Path trace;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorvekHistograph)
    };
}
