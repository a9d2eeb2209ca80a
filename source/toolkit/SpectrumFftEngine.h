#pragma once

#include <juce_core/juce_core.h>
#include <juce_dsp/juce_dsp.h>

#include <functional>
#include <memory>
#include <vector>

namespace torvek
{
    /** Turns a window of audio samples into one frame of per-bin levels in decibels and queues
        the frames for the drawing side.

        A frame is the whole work buffer after processing (2 x fftSize floats): its first
        fftSize / 2 values are the levels of bins 0 to fftSize / 2 - 1, the rest is whatever the
        transform left there. One writer (process) and one reader (readFrame) may run on
        different threads; every block is allocated in setOrder, so processing never allocates. */
    class SpectrumFftEngine
    {
    public:
        /** frameCount slots: at most frameCount - 1 frames wait at once. Call setOrder before
            the first process. */
        explicit SpectrumFftEngine (int frameCount);
        ~SpectrumFftEngine();

        /** Makes the transform and window for 2^newOrder points and grows the frame blocks
            (keeping their contents) when they are too small. Not while frames are processed. */
        void setOrder (int newOrder);

        int getFftSize() const noexcept { return 1 << order; }

        void setFloor (float newFloorDb) noexcept { floorDb = newFloorDb; }

        /** Transforms fftSize samples and queues the frame; a full queue drops it. */
        void process (const float* samples) noexcept;

        int getNumReadyFrames() const noexcept { return frameFifo.getNumReady(); }

        /** The oldest waiting frame (its length in floats goes to *length), or nullptr and 0
            when none waits. The slot goes back to the writer at once, but it is the one slot
            the queue keeps free, so the frame stays intact until the next readFrame. */
        const float* readFrame (int* length) noexcept;

        /** Replaces the decibel formula when set: called with the magnitude scaled to 1 for a
            full-scale sine on a bin (0 for a non-finite one) and the floor. */
        std::function<float (float magnitude, float floorDb)> binFunction;

    private:
        int order = 12;
        std::vector<std::vector<float>> frames;
        int frameSize = 0;
        std::vector<float> workBuffer;
        float floorDb = -80.0f;
        std::unique_ptr<juce::dsp::FFT> fft;
        juce::dsp::WindowingFunction<float>::WindowingMethod windowType = juce::dsp::WindowingFunction<float>::blackmanHarris;
        std::unique_ptr<juce::dsp::WindowingFunction<float>> window;
        juce::AbstractFifo frameFifo;

        JUCE_DECLARE_NON_COPYABLE (SpectrumFftEngine)
    };
}
