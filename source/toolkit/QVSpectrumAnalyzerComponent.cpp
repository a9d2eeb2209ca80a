/*
 * Drives the live spectrum display. pushSamples keeps a sliding window of the newest fftSize
 * samples and hands it to the FFT engine, which queues spectrum frames. update drains those frames
 * into the path generator, takes its points and rebuilds the path that paint fills or strokes.
 * setDecibelRange gives the floor to the engine and the range to the generator. The sample rate
 * reaches the generator only as a bin width.
 */
#include "toolkit/QVSpectrumAnalyzerComponent.h"

#include <algorithm>
#include <cmath>

namespace torvek
{
    QVSpectrumAnalyzerComponent::QVSpectrumAnalyzerComponent (int frameCount, int order)
        : engine (frameCount)
        , generator (frameCount)
    {
        // The order must be set before fftSize is read, since fftSize sizes the bins, the window
        // and the bin width. Order 11 gives 2048 points, 1024 bins and 44100 / 2048 ≈ 21.5 Hz per
        // bin.
        engine.setOrder (order);
        fftSize = engine.getFftSize();
        generator.setNumBins (fftSize / 2);
        // The engine's floor and the display's bottom start equal, as setDecibelRange keeps them.
        engine.setFloor (-78.0f);
        generator.setDecibelRange (-78.0f, -18.0f);
        generator.setFrequencyRange (20.0f, 20000.0f);
        // The window starts silent, so until it has filled, the older part of each analysis is
        // zeros.
        sampleWindow.assign ((size_t) fftSize, 0.0f);
        generator.setBinWidth ((float) (sampleRate / fftSize));
    }

    QVSpectrumAnalyzerComponent::~QVSpectrumAnalyzerComponent() = default;

    void QVSpectrumAnalyzerComponent::setDecibelRange (juce::Range<float> rangeDb)
    {
        engine.setFloor (rangeDb.getStart());
        generator.setDecibelRange (rangeDb.getStart(), rangeDb.getEnd());
    }

    bool QVSpectrumAnalyzerComponent::setFrequencyRange (juce::Range<float> rangeHz)
    {
        return generator.setFrequencyRange (rangeHz.getStart(), rangeHz.getEnd());
    }

    void QVSpectrumAnalyzerComponent::setSampleRate (double newSampleRate)
    {
        // At 48000 Hz and fftSize 2048, the bin width becomes about 23.4 Hz.
        if (newSampleRate > 0.0 && newSampleRate != sampleRate)
        {
            sampleRate = newSampleRate;
            generator.setBinWidth ((float) (sampleRate / fftSize));
        }
    }

    void QVSpectrumAnalyzerComponent::pushSamples (const float* samples, int n)
    {
        if (samples == nullptr || n <= 0)
            return;

        if (n >= fftSize)
        {
            // n = 5000 with fftSize 2048 keeps samples 2952..4999.
            std::copy_n (samples + (n - fftSize), fftSize, sampleWindow.data());
        }
        else
        {
            // fftSize 2048 and n 512: the old samples 512..2047 move to 0..1535, and the new block
            // fills 1536..2047.
            std::copy (sampleWindow.begin() + n, sampleWindow.end(), sampleWindow.begin());
            std::copy_n (samples, n, sampleWindow.data() + (fftSize - n));
        }

        // The whole window is analysed on every push, whatever the block size.
        engine.process (sampleWindow.data());
    }

    void QVSpectrumAnalyzerComponent::update()
    {
        // Frames stay queued until an update with a real height.
        if (getHeight() <= 0)
            return;

        const auto width = (float) getWidth();
        const auto height = (float) getHeight();

        while (engine.getNumReadyFrames() > 0)
        {
            int length = 0;

            if (const float* frame = engine.readFrame (&length))
                generator.addFrame (frame, length, width, height);
        }

        // An empty result keeps the previous points, so the curve does not vanish.
        auto list = generator.generatePoints (width, height);

        if (! list.empty())
            points = std::move (list);

        // Without points, the last path stays painted.
        if (! points.empty())
            path = createPath (filled);

        repaint();
    }

    juce::Path QVSpectrumAnalyzerComponent::createPath (bool closeAlongBottom)
    {
        juce::Path p;

        if (points.empty())
            return p;

        p.startNewSubPath (points.front());

        for (size_t i = 1; i < points.size(); ++i)
            p.lineTo (points[i]);

        if (closeAlongBottom)
        {
            const auto width = (float) getWidth();
            const auto height = (float) getHeight();
            // Runs down to the bottom-right corner and across to the bottom-left, then closes back
            // to the first point, so the fill covers the area between the curve and the bottom
            // edge.
            p.lineTo (width, height);
            p.lineTo (0.0f, height);
            p.closeSubPath();
        }

        // The rounding also applies to the closing edges, so the bottom corners are rounded too.
        if (cornerRadius > 0.0f)
            return p.createPathWithRoundedCorners (cornerRadius);

        return p;
    }

    void QVSpectrumAnalyzerComponent::decay()
    {
        const auto height = (float) getHeight();

        for (auto& point : points)
            point.y = point.y > height - 0.5f ? height : point.y + height * 0.01f;
    }

    float QVSpectrumAnalyzerComponent::frequencyToX (float hz) const
    {
        const auto logRange = generator.getLogFrequencyRange();
        // Places log10(hz) linearly between the two ends of the generator's log range.
        return (std::log10 (hz) - logRange.getStart()) / (logRange.getEnd() - logRange.getStart()) * (float) getWidth();
    }

    void QVSpectrumAnalyzerComponent::paint (juce::Graphics& g)
    {
        g.setColour (colour);

        if (filled)
            g.fillPath (path);
        else
            g.strokePath (path, stroke, juce::AffineTransform());
    }

    void QVSpectrumAnalyzerComponent::resized()
    {
        generator.resetPoints (getHeight());
    }
}
