/*
 * Tests SpectrumFftEngine one window at a time. analyse() runs a window through a fresh order-12
 * engine and copies the frame it queues; the first 2048 values of that frame are the per-bin
 * levels checked here. Levels are dB relative to full scale, held at a floor below which nothing
 * reads, and the bins beside a sine follow the Blackman-Harris window's spectrum. Other tests
 * drive one engine directly to cover the frame queue, a custom binFunction and changes of order.
 */
#include "toolkit/SpectrumFftEngine.h"

#include "toolkit/SpectrumSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace torvek;
using torvek::test::makeBinSine;

namespace
{
    constexpr int fftSize = 4096;
    constexpr int numBins = fftSize / 2;

    /** Runs one window through a fresh order-12 engine and returns a copy of its frame. */
    std::vector<float> analyse (const std::vector<float>& window, float floorDb = -80.0f)
    {
        SpectrumFftEngine engine (30);
        engine.setOrder (12);
        engine.setFloor (floorDb);
        engine.process (window.data());

        int length = 0;
        const float* frame = engine.readFrame (&length);

        // No frame queued: an empty vector, which callers assert against.
        if (frame == nullptr)
            return {};

        return std::vector<float> (frame, frame + length);
    }

    /** The level in dB, relative to the centre bin, of the four-term Blackman-Harris window's
        spectrum `offset` bins away from a sine centred on a bin. */
    double blackmanHarrisSideLevel (int offset)
    {
        // A sine on a bin meets the window's spectrum at offset k at a_k / 2 against a_0. Offset 1
        // gives 20 log10 (0.48829 / 0.7175) ≈ -3.3 dB, offset 2 ≈ -14.1 dB and offset 3 ≈ -35.8
        // dB; only offsets 0 to 3 are valid.
        const double coefficients[] = { 0.35875, 0.48829, 0.14128, 0.01168 };
        return 20.0 * std::log10 (coefficients[offset] / (2.0 * coefficients[0]));
    }
}

TEST (SpectrumFftEngine, UnitSineOnABinReadsZeroDbThereAndTheWindowsSideLevelsBesideIt)
{
    const auto frame = analyse (makeBinSine (fftSize, 100.0, fftSize, 1.0));
    // A frame holds 2 × fftSize floats, of which bins 0 to 2047 are checked.
    ASSERT_EQ (frame.size(), (size_t) (2 * fftSize));

    // Levels are scaled so a unit sine on its bin reads 0 dB.
    EXPECT_NEAR (frame[100], 0.0f, 0.01f);

    for (int offset = 1; offset <= 3; ++offset)
    {
        SCOPED_TRACE (offset);
        EXPECT_NEAR (frame[(size_t) (100 + offset)], blackmanHarrisSideLevel (offset), 0.05);
        EXPECT_NEAR (frame[(size_t) (100 - offset)], blackmanHarrisSideLevel (offset), 0.05);
    }

    // Past the main lobe the window leaks less than the floor.
    for (int k = 0; k < numBins; ++k)
    {
        // Offset 4 is skipped; from offset 5 on, every bin equals the floor exactly.
        if (std::abs (k - 100) > 4)
        {
            ASSERT_EQ (frame[(size_t) k], -80.0f) << "bin " << k;
        }
    }
}

TEST (SpectrumFftEngine, LevelFollowsAmplitudeDownToTheFloor)
{
    struct Case
    {
        double amplitude;
        float floorDb;
        float expectedDb;
    };

    // The expected level is 20 log10 (amplitude), so 0.5 gives -6.0206, unless the floor is
    // higher; a floor of +6 dB lifts even a full-scale sine to 6.
    const Case cases[] = {
        { 1.0, -80.0f, 0.0f },
        { 0.5, -80.0f, -6.0206f },
        { 0.1, -80.0f, -20.0f },
        { 0.01, -80.0f, -40.0f },
        { 1.0e-3, -80.0f, -60.0f },
        // -100 dB is computed, and the floor holds it.
        { 1.0e-5, -80.0f, -80.0f },
        { 1.0e-5, -120.0f, -100.0f },
        { 1.0, 6.0f, 6.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "amplitude " << c.amplitude << ", floor " << c.floorDb);
        const auto frame = analyse (makeBinSine (fftSize, 512.0, fftSize, c.amplitude), c.floorDb);
        ASSERT_FALSE (frame.empty());
        EXPECT_NEAR (frame[512], c.expectedDb, 0.01f);
    }
}

TEST (SpectrumFftEngine, SilenceAndNonFiniteInputReadTheFloorInEveryBin)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    std::vector<float> withNaN = makeBinSine (fftSize, 100.0, fftSize, 1.0);
    withNaN[1000] = nan;
    std::vector<float> withInf = makeBinSine (fftSize, 100.0, fftSize, 1.0);
    withInf[3000] = -inf;

    // Silence, and a full-scale sine with one NaN or one -inf sample.
    const std::vector<float> windows[] = { std::vector<float> ((size_t) fftSize, 0.0f), withNaN, withInf };

    // Every bin reads the floor, -140 dB included, and a single bad sample floors the whole frame,
    // not just some bins.
    for (const float floorDb : { -80.0f, -78.0f, -140.0f })
    {
        for (size_t w = 0; w < std::size (windows); ++w)
        {
            SCOPED_TRACE (::testing::Message() << "window " << w << ", floor " << floorDb);
            const auto frame = analyse (windows[w], floorDb);
            ASSERT_EQ (frame.size(), (size_t) (2 * fftSize));

            for (int k = 0; k < numBins; ++k)
                ASSERT_EQ (frame[(size_t) k], floorDb) << "bin " << k;
        }
    }
}

TEST (SpectrumFftEngine, QueueHoldsTwentyNineFramesAndDropsTheNewest)
{
    // A capacity of 30 holds 29 ready frames.
    SpectrumFftEngine engine (30);
    engine.setOrder (12);

    int length = -1;
    // An empty queue returns nullptr and sets length to 0, overwriting -1.
    EXPECT_EQ (engine.readFrame (&length), nullptr);
    EXPECT_EQ (length, 0);

    // Frame i reads -i dB on its bin: the level tells which frame was kept.
    auto levelOfFrame = [] (int i) { return -(float) i; };

    for (int i = 0; i < 30; ++i)
    {
        const auto window = makeBinSine (fftSize, 300.0, fftSize, std::pow (10.0, (double) levelOfFrame (i) / 20.0));
        engine.process (window.data());
    }

    // The 30th window is the one dropped, not the oldest.
    EXPECT_EQ (engine.getNumReadyFrames(), 29);

    for (int i = 0; i < 29; ++i)
    {
        const float* frame = engine.readFrame (&length);
        ASSERT_NE (frame, nullptr);
        EXPECT_EQ (length, 2 * fftSize);
        // Frames come out oldest first: frame i reads -i dB.
        EXPECT_NEAR (frame[300], levelOfFrame (i), 0.01f) << "frame " << i;
    }

    EXPECT_EQ (engine.getNumReadyFrames(), 0);
    EXPECT_EQ (engine.readFrame (&length), nullptr);
    EXPECT_EQ (length, 0);

    // Reading made room again.
    const auto loud = makeBinSine (fftSize, 300.0, fftSize, 1.0);
    engine.process (loud.data());
    // After draining, a new window is queued and read at 0 dB.
    const float* frame = engine.readFrame (&length);
    ASSERT_NE (frame, nullptr);
    EXPECT_NEAR (frame[300], 0.0f, 0.01f);
}

TEST (SpectrumFftEngine, BinFunctionSeesMagnitudeScaledToOneForAFullScaleSine)
{
    SpectrumFftEngine engine (4);
    engine.setOrder (12);
    engine.setFloor (-50.0f);

    float floorSeen = 0.0f;
    // binFunction replaces the dB conversion. It receives each bin's magnitude and the floor, and
    // its result is stored as the bin's value.
    engine.binFunction = [&floorSeen] (float magnitude, float floorDb)
    {
        floorSeen = floorDb;
        return magnitude;
    };

    // Amplitude 0.25 reaches the function as 0.25 on bin 700; bin 100, 600 bins away, reaches it
    // as about 0.
    auto window = makeBinSine (fftSize, 700.0, fftSize, 0.25);
    engine.process (window.data());

    // A second window with one NaN sample.
    window[17] = std::numeric_limits<float>::quiet_NaN();
    engine.process (window.data());

    int length = 0;
    const float* frame = engine.readFrame (&length);
    ASSERT_NE (frame, nullptr);
    EXPECT_NEAR (frame[700], 0.25f, 1.0e-4f);
    EXPECT_NEAR (frame[100], 0.0f, 1.0e-5f);
    EXPECT_EQ (floorSeen, -50.0f);

    // Non-finite magnitudes reach the function as 0.
    frame = engine.readFrame (&length);
    ASSERT_NE (frame, nullptr);

    for (int k = 0; k < numBins; ++k)
        ASSERT_EQ (frame[(size_t) k], 0.0f) << "bin " << k;
}

TEST (SpectrumFftEngine, EveryOrderPutsAFullScaleSineAtZeroDbOnItsBin)
{
    // A three-frame queue; each order's frame is read before the next process call, so the queue
    // never fills.
    SpectrumFftEngine engine (3);

    // Growing, shrinking and growing again re-uses or grows the same blocks.
    for (const int order : { 8, 12, 10, 13, 12 })
    {
        SCOPED_TRACE (order);
        // Orders 8, 12, 10, 13 and 12 give sizes 256, 4096, 1024, 8192 and 4096.
        engine.setOrder (order);
        const int size = engine.getFftSize();
        ASSERT_EQ (size, 1 << order);

        // The sine sits on bin size / 8, bin 32 for order 8. bin / 2 is far from it and must read
        // -80 dB, although setFloor is never called.
        const int bin = size / 8;
        const auto window = makeBinSine (size, (double) bin, size, 1.0);
        engine.process (window.data());

        int length = 0;
        const float* frame = engine.readFrame (&length);
        ASSERT_NE (frame, nullptr);
        // The frame length follows the order: 2 × size.
        EXPECT_EQ (length, 2 * size);
        EXPECT_NEAR (frame[bin], 0.0f, 0.01f);
        EXPECT_EQ (frame[bin / 2], -80.0f);
    }
}
