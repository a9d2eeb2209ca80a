#pragma once

#include "toolkit/AnalyzerPathGenerator.h"
#include "toolkit/SpectrumFftEngine.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace torvek
{
    /** Live spectrum drawn as one filled (or stroked) curve over a logarithmic frequency axis.

        The owner pushes sample blocks and calls update about 60 times a second; each update
        folds the waiting spectrum frames into the held levels, rebuilds the curve and
        repaints. Message thread only. */
    class QVSpectrumAnalyzerComponent : public juce::Component
    {
    public:
        /** Up to frameCount - 1 pushed blocks are kept between updates (later ones are
            dropped); the transform has 2^order points. */
        QVSpectrumAnalyzerComponent (int frameCount, int order);
        ~QVSpectrumAnalyzerComponent() override;

        /** Bottom and top of the display in dB; the bottom is also the spectrum's floor. */
        void setDecibelRange (juce::Range<float> rangeDb);

        /** Left and right edge in Hz; refused (false) unless the start is above 0 and below
            the end. */
        bool setFrequencyRange (juce::Range<float> rangeHz);

        /** Ignored unless above 0 and different from the current rate. */
        void setSampleRate (double newSampleRate);

        void setCornerRadius (float radius) noexcept { cornerRadius = radius; }
        void setFilled (bool shouldBeFilled) noexcept { filled = shouldBeFilled; }

        using juce::Component::setColour;
        void setColour (juce::Colour newColour) noexcept { colour = newColour; }
        juce::Colour getCurveColour() const noexcept { return colour; }

        /** Slides the newest n samples into the analysis window and analyses it. More samples
            than the window holds keep only the newest; a count of 0 or less does nothing. */
        void pushSamples (const float* samples, int n);

        /** Turns the waiting frames into the curve and repaints; skipped at zero height. */
        void update();

        /** A path through the latest points, closed along the bottom when filled, with its
            corners rounded by the corner radius. */
        virtual juce::Path createPath (bool closeAlongBottom);

        /** Moves every point of the latest curve down. */
        virtual void decay();

        /** x of a frequency on the curve's scale, in this component's coordinates. */
        float frequencyToX (float hz) const;

        /** The latest points of the curve. */
        const std::vector<juce::Point<float>>& getPoints() const noexcept { return points; }

        void paint (juce::Graphics& g) override;
        void resized() override;

    private:
        SpectrumFftEngine engine;
        AnalyzerPathGenerator generator;
        juce::Path path;
        std::vector<juce::Point<float>> points;
        std::vector<float> sampleWindow;
        int fftSize;
        double sampleRate = 44100.0;
        float cornerRadius = 0.0f;
        bool filled = true;
        juce::Colour colour { 0x88000000 };
        juce::PathStrokeType stroke { 1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt };

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVSpectrumAnalyzerComponent)
    };
}
