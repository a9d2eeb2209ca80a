#pragma once

#include "editor/views/ViewRamp.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace torvek
{
    /** A synthetic picture of the synthesized layers, not a trace of samples: dot by dot, a sine
        at a scaled-down version of the oscillator's current frequency and at its level, scattered
        vertically by the noise amplitude. The editor sets the three ramps' targets every tick and
        repaints; each paint advances them once. It lies over other widgets and lets every mouse
        click through to them. */
    class OscilloscopeView : public juce::Component
    {
    public:
        OscilloscopeView();
        ~OscilloscopeView() override = default;

        void paint (juce::Graphics& g) override;

        /** Never hit: clicks go to whatever lies below. */
        bool hitTest (int x, int y) override;

        /** Peak level of the oscillator layer, ramped over 4 paints. */
        ViewRamp amplitudeRamp { 0.0f, 4 };
        /** The oscillator's current frequency in Hz, ramped over 4 paints. */
        ViewRamp frequencyRamp { 100.0f, 4 };
        /** The noise layer's amplitude, ramped over 2 paints. */
        ViewRamp noiseRamp { 0.0f, 2 };

    private:
        juce::Random random;
        /** Every dot of a paint in one path, filled at once; kept to reuse its storage. */
        juce::Path dots;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OscilloscopeView)
    };
}
