#include "toolkit/AnalyzerPathGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace torvek;

namespace
{
    constexpr int numBins = 2048;
    constexpr float width = 322.0f;
    constexpr float height = 158.0f;
    constexpr float binWidth44k = 44100.0f / 4096.0f;

    /** A generator set up as the editor's spectrum panel uses it. */
    std::unique_ptr<AnalyzerPathGenerator> makeGenerator (int slots = 30, float minDb = -80.0f, float maxDb = -25.0f)
    {
        auto generator = std::make_unique<AnalyzerPathGenerator> (slots);
        generator->setNumBins (numBins);
        generator->setDecibelRange (minDb, maxDb);
        EXPECT_TRUE (generator->setFrequencyRange (12.45f, 20000.0f));
        generator->setBinWidth (binWidth44k);
        return generator;
    }

    std::vector<float> frameAt (float levelDb, int length = numBins)
    {
        return std::vector<float> ((size_t) length, levelDb);
    }

    /** The y of the point at bin `bin` (even bins only; the range must place every even bin
        on screen). */
    float yOfBin (const std::vector<juce::Point<float>>& points, int bin)
    {
        return points.at ((size_t) bin / 2).y;
    }
}

TEST (AnalyzerPathGenerator, EvenBinsOnALogarithmicAxis)
{
    auto generator = makeGenerator();
    const auto frame = frameAt (-80.0f);
    generator->addFrame (frame.data(), numBins, width, height);
    const auto points = generator->generatePoints (width, height);

    // 12.45 Hz lies below bin 2 (21.5 Hz): every even bin is on screen, bin 0 at the left edge.
    ASSERT_EQ (points.size(), (size_t) numBins / 2);
    EXPECT_EQ (points[0].x, 0.0f);
    EXPECT_EQ (points[1].x, std::floor ((std::log10 (2.0f * binWidth44k) - std::log10 (12.45f)) / (std::log10 (20000.0f) - std::log10 (12.45f)) * width));

    for (size_t i = 1; i < points.size(); ++i)
        ASSERT_LE (points[i - 1].x, points[i].x) << "point " << i;

    // Bins above 20 kHz are not cut off: they lie past the right edge.
    EXPECT_GT (points.back().x, width);

    // With 10 Hz bins, bin 100 is 1 kHz: 59.4 % of the way from 12.45 Hz to 20 kHz.
    generator->setBinWidth (10.0f);
    const auto tenHz = generator->generatePoints (width, height);
    EXPECT_EQ (tenHz.at (50).x, 191.0f);
}

TEST (AnalyzerPathGenerator, BinsBelowTheLowestFrequencyGiveNoPoint)
{
    auto generator = makeGenerator();
    ASSERT_TRUE (generator->setFrequencyRange (100.0f, 20000.0f));

    const auto points = generator->generatePoints (width, height);

    // Bins 2, 4, 6 and 8 (21.5 to 86.1 Hz) drop out; bin 0 always sits at x = 0.
    ASSERT_EQ (points.size(), (size_t) numBins / 2 - 4);
    EXPECT_EQ (points[0].x, 0.0f);
    EXPECT_EQ (points[1].x, std::floor ((std::log10 (10.0f * binWidth44k) - 2.0f) / (std::log10 (20000.0f) - 2.0f) * width));

    // A negative bin width puts every bin at the left edge.
    generator->setBinWidth (-1.0f);

    for (const auto& point : generator->generatePoints (width, height))
        ASSERT_EQ (point.x, 0.0f);
}

TEST (AnalyzerPathGenerator, LevelsMapLinearlyBetweenBottomAndTopAndClampOutside)
{
    struct Case
    {
        float levelDb;
        float expectedY;
    };

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        { -25.0f, 0.0f },
        { -10.0f, 0.0f }, // louder than the top: pinned there
        { -52.5f, height / 2.0f },
        { -80.0f, height },
        { -200.0f, height },
        { nan, height },
        { std::numeric_limits<float>::infinity(), 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.levelDb);
        auto generator = makeGenerator();
        auto frame = frameAt (-80.0f);
        frame[400] = c.levelDb;
        generator->addFrame (frame.data(), numBins, width, height);
        const auto points = generator->generatePoints (width, height);
        EXPECT_NEAR (yOfBin (points, 400), c.expectedY, 1.0e-3f);
        EXPECT_EQ (yOfBin (points, 402), height);
    }
}

TEST (AnalyzerPathGenerator, HeldPeakFallsToTheBottomAfterTheRangeOverTheFallStep)
{
    struct Case
    {
        float minDb, maxDb;
        int stepsToBottom;
    };

    // (max - min) / 0.8, rounded up.
    const Case cases[] = { { -80.0f, -25.0f, 69 }, { -96.0f, -6.0f, 113 }, { -50.0f, -49.0f, 2 } };

    for (const auto& c : cases)
    {
        for (const bool silentFrames : { false, true })
        {
            SCOPED_TRACE (::testing::Message() << c.minDb << " to " << c.maxDb << (silentFrames ? ", silent frames" : ", empty updates"));
            auto generator = makeGenerator (30, c.minDb, c.maxDb);

            auto loud = frameAt (c.minDb);
            loud[1000] = 0.0f;
            generator->addFrame (loud.data(), numBins, width, height);
            ASSERT_EQ (yOfBin (generator->generatePoints (width, height), 1000), 0.0f);

            // Silent frames and updates without a frame both count as one step of the fall.
            const auto silence = frameAt (-200.0f);
            int steps = 0;
            float y = 0.0f;

            while (y < height && steps < 1000)
            {
                if (silentFrames)
                    generator->addFrame (silence.data(), numBins, width, height);

                y = yOfBin (generator->generatePoints (width, height), 1000);
                ++steps;
                ASSERT_GE (y, 0.0f);
            }

            EXPECT_EQ (steps, c.stepsToBottom);
        }
    }
}

TEST (AnalyzerPathGenerator, AFullPointQueueIgnoresTheFrameEntirely)
{
    // Three slots: two lists wait at most.
    auto generator = makeGenerator (3);

    auto quiet = frameAt (-80.0f);
    quiet[200] = -60.0f;
    auto loud = frameAt (-25.0f);

    generator->addFrame (quiet.data(), numBins, width, height);
    generator->addFrame (quiet.data(), numBins, width, height);
    generator->addFrame (loud.data(), numBins, width, height);

    // The newest queued list is the second quiet one; the loud frame left no trace, not even
    // in the held levels, which now fall from the quiet peak.
    const float expectedQuiet = (-80.0f - -60.0f) * height / 55.0f + height;
    EXPECT_NEAR (yOfBin (generator->generatePoints (width, height), 200), expectedQuiet, 1.0e-3f);

    const auto fallen = generator->generatePoints (width, height);
    EXPECT_NEAR (yOfBin (fallen, 200), (-80.0f - -60.8f) * height / 55.0f + height, 1.0e-3f);
    EXPECT_EQ (yOfBin (fallen, 100), height);
}

TEST (AnalyzerPathGenerator, AShortFrameIsReadOnlyAsFarAsItGoes)
{
    auto generator = makeGenerator();

    // Exactly ten values on the heap, so that reading past them is caught.
    auto shortFrame = std::make_unique<float[]> (10);

    for (int i = 0; i < 10; ++i)
        shortFrame[(size_t) i] = -25.0f;

    auto full = frameAt (-40.0f);
    generator->addFrame (full.data(), numBins, width, height);
    generator->generatePoints (width, height);

    generator->addFrame (shortFrame.get(), 10, width, height);
    auto points = generator->generatePoints (width, height);
    EXPECT_EQ (yOfBin (points, 8), 0.0f);
    EXPECT_NEAR (yOfBin (points, 10), (-80.0f - -40.8f) * height / 55.0f + height, 1.0e-3f);

    // No frame at all, or a negative length, only lets every bin fall.
    generator->addFrame (nullptr, numBins, width, height);
    generator->addFrame (shortFrame.get(), -5, width, height);
    points = generator->generatePoints (width, height);
    EXPECT_NEAR (yOfBin (points, 8), (-80.0f - -26.6f) * height / 55.0f + height, 1.0e-3f);
    EXPECT_NEAR (yOfBin (points, 10), (-80.0f - -42.4f) * height / 55.0f + height, 1.0e-3f);
}

TEST (AnalyzerPathGenerator, UnusableFrequencyRangesAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    const std::pair<float, float> refused[] = {
        { 0.0f, 20000.0f },
        { -20.0f, 20000.0f },
        { 1000.0f, 1000.0f },
        { 20000.0f, 20.0f },
        { 1000.0f, std::nextafter (1000.0f, 2000.0f) }, // same logarithm
        { nan, 20000.0f },
        { 20.0f, nan },
        { 20.0f, inf },
        { -inf, 20000.0f },
    };

    auto generator = makeGenerator();
    const auto before = generator->generatePoints (width, height);
    const auto logRange = generator->getLogFrequencyRange();

    for (const auto& [lo, hi] : refused)
    {
        SCOPED_TRACE (::testing::Message() << lo << " to " << hi);
        EXPECT_FALSE (generator->setFrequencyRange (lo, hi));
        EXPECT_EQ (generator->getLogFrequencyRange(), logRange);

        const auto points = generator->generatePoints (width, height);
        ASSERT_EQ (points.size(), before.size());

        for (size_t i = 0; i < points.size(); ++i)
            ASSERT_EQ (points[i].x, before[i].x) << "point " << i;
    }

    EXPECT_TRUE (generator->setFrequencyRange (20.0f, 20000.0f));
    EXPECT_EQ (generator->getLogFrequencyRange(), juce::Range<float> (std::log10 (20.0f), std::log10 (20000.0f)));
}

TEST (AnalyzerPathGenerator, GrowingTheBinCountKeepsHeldLevelsAndStartsNewBinsAtTheBottom)
{
    auto generator = makeGenerator();
    generator->setNumBins (1024);

    auto frame = frameAt (-25.0f, 1024);
    generator->addFrame (frame.data(), 1024, width, height);
    EXPECT_EQ (generator->generatePoints (width, height).size(), 512u);

    generator->setNumBins (numBins);
    EXPECT_EQ (generator->getNumBins(), numBins);
    const auto points = generator->generatePoints (width, height);
    ASSERT_EQ (points.size(), (size_t) numBins / 2);

    const float fallenOnce = (-80.0f - -25.8f) * height / 55.0f + height;
    EXPECT_NEAR (yOfBin (points, 1022), fallenOnce, 1.0e-3f);
    EXPECT_EQ (yOfBin (points, 1024), height);

    // No bins: no points and no frames used.
    generator->setNumBins (0);
    generator->addFrame (frame.data(), 1024, width, height);
    EXPECT_TRUE (generator->generatePoints (width, height).empty());
    generator->setNumBins (-3);
    EXPECT_EQ (generator->getNumBins(), 0);
}

TEST (AnalyzerPathGenerator, ResetPointsMovesTheFirstPointOfEveryQueuedList)
{
    auto generator = makeGenerator();
    const auto frame = frameAt (-25.0f);
    generator->addFrame (frame.data(), numBins, width, height);
    generator->resetPoints (77);

    const auto points = generator->generatePoints (width, height);
    ASSERT_FALSE (points.empty());
    EXPECT_EQ (points[0], juce::Point<float> (0.0f, 77.0f));
    EXPECT_EQ (points[1].y, 0.0f);
}
