/*
 * Runs SpectrumFftEngine's frame queue across two threads. A writer thread processes 1500 unit
 * sines, window i on bin 20 + i, while this thread polls readFrame until the writer is done and
 * nothing is left. Every frame read must be whole and newer than the last. Frames dropped while
 * the queue is full are allowed; torn or reordered ones are not.
 */
#include "toolkit/SpectrumFftEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace torvek;

// One thread analyses while another reads: every frame read must be one whole frame (a single
// peak with its window's side levels), in the order written, however the two threads interleave.
TEST (SpectrumFftEngineStress, FramesCrossThreadsWholeAndInOrder)
{
    constexpr int fftSize = 4096;
    constexpr int numWindows = 1500;

    SpectrumFftEngine engine (30);
    engine.setOrder (12);

    std::atomic<bool> writerDone { false };

    std::thread writer ([&]
    {
        std::vector<float> window ((size_t) fftSize);

        for (int i = 0; i < numWindows; ++i)
        {
            // The bin rises with each window, so peak order reveals the write order.
            const double bin = 20.0 + i;
            const double twoPi = 6.283185307179586;

            for (int n = 0; n < fftSize; ++n)
                window[(size_t) n] = (float) std::sin (twoPi * bin * n / fftSize);

            engine.process (window.data());
        }

        writerDone = true;
    });

    int framesRead = 0;
    int previousPeak = -1;
    bool intact = true;

    while (intact)
    {
        // Loaded before the read: if the writer had already finished, a null frame means nothing
        // is left to read.
        const bool finished = writerDone.load();
        int length = 0;
        const float* frame = engine.readFrame (&length);

        if (frame == nullptr)
        {
            if (finished)
                break;

            std::this_thread::yield();
            continue;
        }

        int peak = 0;

        for (int k = 1; k < fftSize / 2; ++k)
            if (frame[k] > frame[peak])
                peak = k;

        int loudBins = 0;

        for (int k = 0; k < fftSize / 2; ++k)
            if (frame[k] > -40.0f)
                ++loudBins;

        // A whole frame has 8192 floats and a peak past the previous one, at 0 dB with equal
        // levels either side. Seven bins lie above -40 dB: the peak plus three on each side, the
        // third at about -35.8 dB.
        intact = length == 2 * fftSize && peak > previousPeak && std::abs (frame[peak]) < 0.01f
                 && std::abs (frame[peak + 1] - frame[peak - 1]) < 0.01f && loudBins == 7;

        EXPECT_TRUE (intact) << "frame " << framesRead << ": peak " << peak << " at " << frame[peak] << " dB after peak " << previousPeak
                             << ", " << loudBins << " bins above -40 dB";
        previousPeak = peak;
        ++framesRead;
    }

    writer.join();
    EXPECT_GT (framesRead, 0);
    // Fewer than 1500 frames is allowed, since windows processed while the queue is full are
    // dropped.
    EXPECT_LE (framesRead, numWindows);
}
