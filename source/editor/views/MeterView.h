#pragma once

#include "editor/views/ViewRamp.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace torvek
{
    /** A thin level bar beside a gain slider, on the slider's own scale: the layer's level in
        dB (-80 to 6) rises from the bottom over the area below the slider's thumb. As the slider
        goes below its -30 dB position the whole view fades out. Passive: the editor writes its
        fields and repaints; the level ramp advances once per paint. */
    class MeterView : public juce::Component
    {
    public:
        static constexpr float minimumDb = -80.0f;
        static constexpr float maximumDb = 6.0f;

        MeterView();
        ~MeterView() override = default;

        /** One tick of the meter: the linear peak in dB (-100 dB at 1e-5 or less), or the level
            ramp's target less 1 dB when that is higher, becomes the ramp's target. Does not
            repaint. */
        void showPeak (float linearPeak);

        void paint (juce::Graphics& g) override;

        /** Colour of the level bar. */
        juce::Colour levelColour { 0xffede6d9 };
        /** Colour of the area below the marker. */
        juce::Colour markerColour { 0xff1b698c };
        /** The level in dB, ramped over 4 paints. */
        ViewRamp levelRamp { minimumDb, 4 };
        /** y of the slider thumb's centre in this view; pulled back to the height when below it. */
        float markerY = 0.0f;
        /** Normalised value of the slider beside the view. */
        float sliderValue = 1.0f;
        /** Maps (minimum dB, maximum dB, level dB) to a position 0..1; linear when empty. */
        std::function<float (float, float, float)> positionFunction;

    private:
        float position (float levelDb) const;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterView)
    };
}
