#include "toolkit/SpectrumFftEngine.h"

#include <algorithm>
#include <cmath>

namespace torvek
{
    SpectrumFftEngine::SpectrumFftEngine (int numberOfFrames)
        : frames ((size_t) juce::jmax (0, numberOfFrames))
        , frameFifo (numberOfFrames)
    {
    }

    SpectrumFftEngine::~SpectrumFftEngine() = default;

    void SpectrumFftEngine::setOrder (int newOrder)
    {
        order = newOrder;
        const int fftSize = getFftSize();

        fft = std::make_unique<juce::dsp::FFT> (order);
        window = std::make_unique<juce::dsp::WindowingFunction<float>> ((size_t) fftSize, windowType, true, 0.0f);

        const int newSize = 2 * fftSize;

        if (newSize > frameSize)
        {
            // Truncating to the old frame size first makes the grown block hold the old frame
            // followed by zeros, even where an earlier, larger order left more behind.
            auto grow = [this, newSize] (std::vector<float>& block)
            {
                block.resize ((size_t) frameSize);
                block.resize ((size_t) newSize, 0.0f);
            };

            grow (workBuffer);

            for (auto& frame : frames)
                grow (frame);
        }

        frameSize = newSize;
    }

    void SpectrumFftEngine::process (const float* samples) noexcept
    {
        // Without a transform there is nothing to run, and the buffers are not allocated yet.
        if (fft == nullptr || samples == nullptr)
        {
            jassertfalse;
            return;
        }

        const int fftSize = getFftSize();
        float* work = workBuffer.data();

        std::fill_n (work, frameSize, 0.0f);
        std::copy_n (samples, fftSize, work);
        window->multiplyWithWindowingTable (work, (size_t) fftSize);
        fft->performFrequencyOnlyForwardTransform (work);

        // The window has a mean of 1, so a full-scale sine centred on a bin has a magnitude of
        // half the transform size there: that reads 0 dB.
        const int half = fftSize / 2;
        const float scale = (float) half;

        if (binFunction)
        {
            for (int k = 0; k < half; ++k)
            {
                const float m = work[k];
                work[k] = binFunction (std::isfinite (m) ? m / scale : 0.0f, floorDb);
            }
        }
        else
        {
            for (int k = 0; k < half; ++k)
            {
                const float m = work[k];

                if (m > 0.0f && std::isfinite (m))
                    work[k] = std::max (20.0f * std::log10 (m / scale), floorDb);
                else
                    work[k] = floorDb;
            }
        }

        const auto scope = frameFifo.write (1);

        if (scope.blockSize1 > 0)
            std::copy_n (work, frameSize, frames[(size_t) scope.startIndex1].data());
    }

    const float* SpectrumFftEngine::readFrame (int* length) noexcept
    {
        const auto scope = frameFifo.read (1);
        const bool available = scope.blockSize1 > 0;

        if (length != nullptr)
            *length = available ? frameSize : 0;

        return available ? frames[(size_t) scope.startIndex1].data() : nullptr;
    }
}
