#pragma once

#include "toolkit/QVSpectrumAnalyzerComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace torvek
{
    /** The live spectrum of the input with the trigger band marked on it: a light strip behind the
        analyser's curve and a translucent one in front of it. The strips cover the whole
        component; the curve starts 19 pixels below its top. */
    class TorvekSpectrum : public juce::Component
    {
    public:
        /** One strip of the trigger band, from startX to endX in this view's own x coordinates
            (which are the analyser's). It never draws past either edge. */
        class FreqTargetView : public juce::Component
        {
        public:
            FreqTargetView();
            ~FreqTargetView() override = default;

            void paint (juce::Graphics& g) override;

            float startX = 0.0f;
            float endX = 0.0f;
            juce::Colour colour;

        private:
            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FreqTargetView)
        };

        /** numBlocks is the number of blocks of the sample FIFO that feeds the analyser. */
        explicit TorvekSpectrum (int numBlocks);
        ~TorvekSpectrum() override = default;

        /** Places both strips on the band of the given width in cents around the given
            frequency in Hz, on the analyser's frequency scale, and repaints them. The band's low
            edge never goes left of x 0. */
        void setTriggerBand (float frequencyHz, float widthCents);

        void resized() override;

        QVSpectrumAnalyzerComponent analyser;
        FreqTargetView behindView;
        FreqTargetView frontView;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorvekSpectrum)
    };
}
