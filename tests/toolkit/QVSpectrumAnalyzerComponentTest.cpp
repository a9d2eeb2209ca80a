/*
 * Checks QVSpectrumAnalyzerComponent end to end inside a GUI-initialised fixture. makeAnalyzer
 * builds it with the editor's settings. Each test pushes sine, noise or broken samples, calls
 * update() or decay(), then inspects getPoints(), createPath() or a rendered snapshot. Positions
 * are checked against two scales the helpers encode: x from frequencyToX, logarithmic from 12.45
 * Hz to 20 kHz across 322 pixels, and y linear in dB, with -25 dB at the top and -80 dB at the
 * bottom of 158 pixels. An update that finds no new frame lets the held curve fall 0.8 dB, and one
 * test rebuilds the expected points from SpectrumFftEngine and AnalyzerPathGenerator for an exact
 * comparison.
 */
#include "toolkit/QVSpectrumAnalyzerComponent.h"

#include "toolkit/SpectrumSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using namespace torvek;
using torvek::test::makeBinSine;

namespace
{
    constexpr int fftSize = 4096;
    constexpr int width = 322;
    constexpr int height = 158;
    // Spacing between FFT bins at 44.1 kHz with 4096 points, about 10.77 Hz; bin 94 therefore lies
    // near 1012 Hz.
    constexpr float binWidth44k = 44100.0f / 4096.0f;
    const juce::Colour curveColour { 0xff1b698c };

    /** Full scale reads 0 dB, so these amplitudes read -25, -40 and -60 dB. */
    constexpr double topAmplitude = 0.0562341325;
    constexpr double minus40Amplitude = 0.01;

    // Holds a ScopedJuceInitialiser_GUI for the whole of each test, so components can be created,
    // sized and snapshotted.
    class SpectrumAnalyzer : public ::testing::Test
    {
    protected:
        /** Set up as the editor's spectrum panel sets up its analyser. */
        std::unique_ptr<QVSpectrumAnalyzerComponent> makeAnalyzer (int w = width, int h = height)
        {
            // The arguments match the reference built in PushedSamplesSlideThroughTheNewestWindow:
            // SpectrumFftEngine (30) at order 12 and AnalyzerPathGenerator (30).
            auto analyzer = std::make_unique<QVSpectrumAnalyzerComponent> (30, 12);
            analyzer->setFilled (true);
            analyzer->setColour (curveColour);
            // A 55 dB span over the height; yOfLevel depends on these two bounds and on height
            // staying 158.
            analyzer->setDecibelRange ({ -80.0f, -25.0f });
            // Checked because a refused range would leave the scale unchanged and every x
            // expectation would then be off.
            EXPECT_TRUE (analyzer->setFrequencyRange ({ 12.45f, 20000.0f }));
            analyzer->setSampleRate (44100.0);
            analyzer->setSize (w, h);
            return analyzer;
        }

        static void push (QVSpectrumAnalyzerComponent& analyzer, const std::vector<float>& samples)
        {
            analyzer.pushSamples (samples.data(), (int) samples.size());
        }

        /** y of the point of an even bin. With the editor's range every even bin is on
            screen, so bin k is point k / 2; its x is checked against the frequency scale. */
        static float yAtBin (const QVSpectrumAnalyzerComponent& analyzer, int bin, float binWidth = binWidth44k)
        {
            const auto& points = analyzer.getPoints();

            // The editor's range keeps 1024 of the 2048 bins. Any other count fails the test and
            // returns -1, a y outside 0 to height.
            if (points.size() != 1024u)
            {
                ADD_FAILURE() << points.size() << " points";
                return -1.0f;
            }

            // Bin k is point k / 2, so bin 94 is point 47; the x check guards that mapping.
            const auto point = points[(size_t) bin / 2];
            // The point's x is the floored frequencyToX of the bin's frequency; for bin 94 that is
            // 94 × 10.77 ≈ 1012 Hz.
            EXPECT_EQ (point.x, std::floor (analyzer.frequencyToX ((float) bin * binWidth))) << "bin " << bin;
            return point.y;
        }

        // Maps -25 dB to y 0 and -80 dB to y 158 linearly; -40 dB gives -40 × 158 / 55 + 158 ≈
        // 43.1.
        static float yOfLevel (float db) { return (-80.0f - db) * (float) height / 55.0f + (float) height; }

        static juce::Point<float> highestPoint (const QVSpectrumAnalyzerComponent& analyzer)
        {
            const auto& points = analyzer.getPoints();
            // The smallest y is the highest point, since y grows downwards; among equal minima the
            // first one is returned.
            return *std::min_element (points.begin(), points.end(), [] (auto a, auto b) { return a.y < b.y; });
        }

        juce::ScopedJuceInitialiser_GUI gui;
    };
}

TEST_F (SpectrumAnalyzer, FrequencyToXSpansTheWidthLogarithmically)
{
    auto analyzer = makeAnalyzer();

    EXPECT_NEAR (analyzer->frequencyToX (12.45f), 0.0f, 1.0e-4f);
    // For 1000 Hz: 322 × log10 (1000 / 12.45) / log10 (20000 / 12.45) ≈ 322 × 1.905 / 3.206 ≈
    // 191.3.
    EXPECT_NEAR (analyzer->frequencyToX (1000.0f), 191.3f, 0.05f);
    EXPECT_NEAR (analyzer->frequencyToX (20000.0f), 322.0f, 1.0e-3f);
    EXPECT_NEAR (analyzer->frequencyToX (100.0f), 322.0f * std::log10 (100.0f / 12.45f) / std::log10 (20000.0f / 12.45f), 1.0e-3f);

    // The curve uses the same scale: a tone's peak sits where frequencyToX puts its frequency.
    push (*analyzer, makeBinSine (fftSize, 94.0, fftSize, minus40Amplitude));
    analyzer->update();
    const auto peak = highestPoint (*analyzer);
    // The tone's peak takes the floored x of bin 94's frequency, about 1012 Hz, at y ≈ 43.1 for
    // -40 dB.
    EXPECT_EQ (peak.x, std::floor (analyzer->frequencyToX (94.0f * binWidth44k)));
    EXPECT_NEAR (peak.y, yOfLevel (-40.0f), 0.01f);

    // A refused range leaves the scale alone.
    EXPECT_FALSE (analyzer->setFrequencyRange ({ 0.0f, 20000.0f }));
    // Like the zero lower bound before it, a pair of equal bounds is refused.
    EXPECT_FALSE (analyzer->setFrequencyRange ({ 500.0f, 500.0f }));
    // After both refusals, 1000 Hz still lands at 191.3.
    EXPECT_NEAR (analyzer->frequencyToX (1000.0f), 191.3f, 0.05f);
}

TEST_F (SpectrumAnalyzer, FilledCurveCoversTheAreaUnderThePeakAndClosesAlongTheBottom)
{
    // Both the straight and the rounded filled path must cover the same pixels in the peak column
    // and in the floor column.
    for (const float radius : { 0.0f, 8.0f })
    {
        SCOPED_TRACE (radius);
        auto analyzer = makeAnalyzer();
        analyzer->setCornerRadius (radius);
        push (*analyzer, makeBinSine (fftSize, 10.0, fftSize, minus40Amplitude));
        analyzer->update();

        // Scale 1 and clipping to the component make pixel coordinates equal component
        // coordinates.
        const auto image = analyzer->createComponentSnapshot (analyzer->getLocalBounds(), true, 1.0f);
        ASSERT_EQ (image.getWidth(), width);
        const int peakX = (int) std::floor (analyzer->frequencyToX (10.0f * binWidth44k));
        // 5000 Hz is near bin 464, far from the tone, so the spectrum in that column lies at the
        // -80 dB floor.
        const int quietX = (int) analyzer->frequencyToX (5000.0f);
        // -40 dB is y ≈ 43.1, so peakY is 43 and the fill check starts at row 51, leaving room for
        // the spike's sloping sides.
        const int peakY = (int) yOfLevel (-40.0f);

        // Bin 10 (108 Hz) lies 8 pixels from its even neighbours, so the peak is a wide spike.
        // Below the -40 dB peak the area is filled to the bottom, above it nothing is drawn.
        for (int y = peakY + 8; y < height; ++y)
            ASSERT_EQ (image.getPixelAt (peakX, y), curveColour) << "y " << y;

        // Rows 0 to 40 must stay fully transparent; the two rows just above the peak may carry
        // anti-aliased edge pixels.
        for (int y = 0; y < peakY - 2; ++y)
            ASSERT_EQ (image.getPixelAt (peakX, y).getAlpha(), 0) << "y " << y;

        // Where the spectrum lies on the floor there is nothing to fill.
        for (int y = 0; y < height; ++y)
            ASSERT_EQ (image.getPixelAt (quietX, y).getAlpha(), 0) << "y " << y;
    }
}

TEST_F (SpectrumAnalyzer, StrokedCurveDrawsOnlyTheLine)
{
    auto analyzer = makeAnalyzer();
    // Same settings, but stroked only, so nothing under the line is filled.
    analyzer->setFilled (false);
    push (*analyzer, makeBinSine (fftSize, 10.0, fftSize, minus40Amplitude));
    analyzer->update();

    const auto image = analyzer->createComponentSnapshot (analyzer->getLocalBounds(), true, 1.0f);
    const int peakX = (int) std::floor (analyzer->frequencyToX (10.0f * binWidth44k));
    const int peakY = (int) yOfLevel (-40.0f);

    // Counts the drawn pixels in the peak column. Each one must lie within 20 rows of the -40 dB
    // level, which shows the area below is not filled.
    int drawnInColumn = 0;

    for (int y = 0; y < height; ++y)
        if (image.getPixelAt (peakX, y).getAlpha() > 0)
        {
            ++drawnInColumn;
            EXPECT_LT (std::abs (y - peakY), 20) << "y " << y;
        }

    EXPECT_GT (drawnInColumn, 0);

    // Along the floor the one-pixel line runs on the bottom edge, half of it inside.
    const int quietX = (int) analyzer->frequencyToX (5000.0f);
    // At 5000 Hz the curve lies on y = height. The bottom row shows part of the stroke, while row
    // 155 is two rows clear of it and stays empty.
    EXPECT_GT (image.getPixelAt (quietX, height - 1).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (quietX, height - 3).getAlpha(), 0);
}

TEST_F (SpectrumAnalyzer, CornerRadiusRoundsThePathOtherwiseItIsAPolyline)
{
    auto analyzer = makeAnalyzer();
    push (*analyzer, makeBinSine (fftSize, 94.0, fftSize, minus40Amplitude));
    analyzer->update();

    // Counts lineTo, curve and closePath elements; the startNewSubPath element that opens each
    // path is not counted.
    auto countSegments = [] (const juce::Path& path)
    {
        int lines = 0, curves = 0, closes = 0;

        for (juce::Path::Iterator it (path); it.next();)
        {
            if (it.elementType == juce::Path::Iterator::lineTo)
                ++lines;
            else if (it.elementType == juce::Path::Iterator::quadraticTo || it.elementType == juce::Path::Iterator::cubicTo)
                ++curves;
            else if (it.elementType == juce::Path::Iterator::closePath)
                ++closes;
        }

        return std::array<int, 3> { lines, curves, closes };
    };

    const size_t numPoints = analyzer->getPoints().size();
    ASSERT_EQ (numPoints, 1024u);

    const auto open = countSegments (analyzer->createPath (false));
    // Open path: a start point plus one line to each further point, 1023 lines.
    EXPECT_EQ (open, (std::array<int, 3> { (int) numPoints - 1, 0, 0 }));

    const auto closedPath = analyzer->createPath (true);
    // Closed path: two lines more than the open path, plus one closePath. Its bounds show it
    // reaches down to y = height and out to x = 0.
    EXPECT_EQ (countSegments (closedPath), (std::array<int, 3> { (int) numPoints + 1, 0, 1 }));
    EXPECT_EQ (closedPath.getBounds().getBottom(), (float) height);
    EXPECT_EQ (closedPath.getBounds().getX(), 0.0f);

    analyzer->setCornerRadius (8.0f);
    const auto rounded = countSegments (analyzer->createPath (true));
    // A radius of 8 turns some joins into quadratic or cubic segments, and the path still closes
    // exactly once.
    EXPECT_GT (rounded[1], 0);
    EXPECT_EQ (rounded[2], 1);
}

TEST_F (SpectrumAnalyzer, HeldPeakFallsToTheFloorAfterSixtyNineUpdates)
{
    auto analyzer = makeAnalyzer();
    push (*analyzer, makeBinSine (fftSize, 500.0, fftSize, 1.0));
    analyzer->update();
    // A unit sine reads 0 dB, above the -25 dB top, so the point is pinned to y 0.
    EXPECT_EQ (yAtBin (*analyzer, 500), 0.0f);

    // 55 dB at 0.8 dB per update: 68 updates leave it just above the floor, the 69th lands.
    for (int update = 1; update <= 68; ++update)
    {
        analyzer->update();
        // The fall counts from -25 dB, not from 0 dB. Update 1 reads -25.8 dB at y ≈ 2.30, since
        // 0.8 dB is 0.8 × 158 / 55 ≈ 2.30 pixels.
        ASSERT_NEAR (yAtBin (*analyzer, 500), yOfLevel (-25.0f - 0.8f * (float) update), 0.01f) << "update " << update;
    }

    EXPECT_LT (yAtBin (*analyzer, 500), (float) height);
    analyzer->update();
    // The 69th step reaches -80.2 dB, which is clamped to the floor at y = height, as is every
    // other point.
    EXPECT_EQ (yAtBin (*analyzer, 500), (float) height);

    for (const auto& point : analyzer->getPoints())
        ASSERT_EQ (point.y, (float) height);
}

TEST_F (SpectrumAnalyzer, UpdateAtZeroHeightLeavesTheFramesWaiting)
{
    auto analyzer = makeAnalyzer (width, 0);
    push (*analyzer, makeBinSine (fftSize, 500.0, fftSize, 1.0));

    analyzer->update();
    // At zero height no points are made, and the pushed frame stays queued instead of being
    // consumed.
    EXPECT_TRUE (analyzer->getPoints().empty());

    // Had the frame been used, the peak would have fallen one step by now.
    analyzer->setSize (width, height);
    analyzer->update();
    // y 0 shows the waiting frame was read now; a peak that had already fallen one step would be
    // at y ≈ 2.30.
    EXPECT_EQ (yAtBin (*analyzer, 500), 0.0f);
}

TEST_F (SpectrumAnalyzer, PushedSamplesSlideThroughTheNewestWindow)
{
    // Each step: the block sizes pushed, then one update.
    const std::vector<std::vector<int>> sequences[] = {
        { { 1024 }, { 1024 }, { 1024 }, { 1024 }, { 1024 }, { 1024 } },
        { { 1 }, { 4095 }, { 4096 }, { 4097 }, { 10000 }, { 3 } },
        { { 0 }, { 700, -5, 333 }, { 5000, 1 }, { -1 }, { 2048, 2048, 2048 } },
        { { 3000, 3000, 3000, 100, 7 }, { 1500 } },
    };

    // A fixed seed, so every run pushes the same noise and a failing step repeats.
    juce::Random random (42);

    for (size_t s = 0; s < std::size (sequences); ++s)
    {
        SCOPED_TRACE (::testing::Message() << "sequence " << s);
        auto analyzer = makeAnalyzer();

        // The reference analyses the newest 4096 samples of the stream, cut out afresh.
        SpectrumFftEngine engine (30);
        engine.setOrder (12);
        engine.setFloor (-80.0f);
        AnalyzerPathGenerator generator (30);
        generator.setNumBins (2048);
        generator.setDecibelRange (-80.0f, -25.0f);
        generator.setFrequencyRange (12.45f, 20000.0f);
        generator.setBinWidth (binWidth44k);

        // The stream starts with 4096 zeros, standing for the analyser's silent history, so the
        // first windows are mostly silence ahead of the pushed samples.
        std::vector<float> stream ((size_t) fftSize, 0.0f);

        for (size_t step = 0; step < sequences[s].size(); ++step)
        {
            for (const int n : sequences[s][step])
            {
                // Zero and negative counts still get a one-sample buffer, so the pointer is valid.
                // The analyser is handed n as is, while the reference skips them, so such pushes
                // must change nothing.
                std::vector<float> block ((size_t) std::max (n, 1));

                for (auto& sample : block)
                    sample = (random.nextFloat() * 2.0f - 1.0f) * (float) std::exp (-0.0005 * (double) stream.size());

                // Sample amplitude falls with stream length: with the first 4096 zeros already in
                // the stream it is scaled by exp (-2.048) ≈ 0.13, and later blocks are quieter
                // still.
                analyzer->pushSamples (block.data(), n);

                if (n > 0)
                {
                    stream.insert (stream.end(), block.begin(), block.end());
                    // One reference frame per non-empty push, cut from the newest 4096 samples; a
                    // 10000-sample block therefore yields a single window of its last 4096.
                    engine.process (stream.data() + (stream.size() - (size_t) fftSize));
                }
            }

            analyzer->update();

            // Drains every frame the pushes made, in order, into the reference generator at the
            // component's size.
            while (engine.getNumReadyFrames() > 0)
            {
                int length = 0;
                const float* frame = engine.readFrame (&length);
                generator.addFrame (frame, length, (float) width, (float) height);
            }

            // Points must match exactly, not merely closely, after every step.
            const auto expected = generator.generatePoints ((float) width, (float) height);
            const auto& actual = analyzer->getPoints();
            ASSERT_EQ (actual.size(), expected.size()) << "step " << step;

            for (size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ (actual[i], expected[i]) << "step " << step << ", point " << i;
        }
    }
}

TEST_F (SpectrumAnalyzer, OversizedBlockKeepsItsNewestSamplesAndEmptyPushesDoNothing)
{
    auto analyzer = makeAnalyzer();

    // 904 samples of a loud tone on bin 300, then a full window of a -40 dB tone on bin 94.
    auto block = makeBinSine (904, 300.0, fftSize, 1.0);
    const auto newest = makeBinSine (fftSize, 94.0, fftSize, minus40Amplitude);
    block.insert (block.end(), newest.begin(), newest.end());

    // One push of 5000 samples. Only its newest 4096, the bin 94 tone, are analysed, so bin 300
    // reads the floor.
    push (*analyzer, block);
    analyzer->update();
    EXPECT_NEAR (yAtBin (*analyzer, 94), yOfLevel (-40.0f), 0.01f);
    EXPECT_EQ (yAtBin (*analyzer, 300), (float) height);

    // Nothing to analyse: the next update finds no frame and the peak falls one step.
    analyzer->pushSamples (block.data(), 0);
    // Like the zero count before it, a negative count and a null pointer are ignored.
    analyzer->pushSamples (block.data(), -4096);
    analyzer->pushSamples (nullptr, 512);
    analyzer->update();
    // -40.8 dB is one 0.8 dB fall from -40 dB, y ≈ 43.1 + 2.30 ≈ 45.4.
    EXPECT_NEAR (yAtBin (*analyzer, 94), yOfLevel (-40.8f), 0.01f);
}

TEST_F (SpectrumAnalyzer, SampleRateMovesTheBinsAndUnusableRatesAreIgnored)
{
    auto analyzer = makeAnalyzer();
    const auto tone = makeBinSine (fftSize, 200.0, fftSize, minus40Amplitude);

    // Zero, a negative rate and NaN are ignored. 44100 is the rate already set, so bins stay 10.77
    // Hz wide.
    for (const double ignored : { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(), 44100.0 })
        analyzer->setSampleRate (ignored);

    push (*analyzer, tone);
    analyzer->update();
    EXPECT_EQ (highestPoint (*analyzer).x, std::floor (analyzer->frequencyToX (200.0f * binWidth44k)));

    // 96000 / 4096 ≈ 23.44 Hz, so bin 200 moves from about 2153 Hz to about 4688 Hz.
    const float binWidth96k = (float) (96000.0 / 4096);
    analyzer->setSampleRate (96000.0);
    push (*analyzer, tone);
    analyzer->update();
    EXPECT_EQ (highestPoint (*analyzer).x, std::floor (analyzer->frequencyToX (200.0f * binWidth96k)));
    // yAtBin checks bin 200's x against the 96 kHz bin width.
    EXPECT_NEAR (yAtBin (*analyzer, 200, binWidth96k), yOfLevel (-40.0f), 0.01f);
}

TEST_F (SpectrumAnalyzer, NonFiniteAudioReadsAsTheFloorAndTheCurveRecovers)
{
    auto analyzer = makeAnalyzer();
    push (*analyzer, makeBinSine (fftSize, 94.0, fftSize, minus40Amplitude));
    analyzer->update();

    // 1024 samples holding a NaN and an infinity; the window becomes 3072 tone samples followed by
    // these 1024.
    std::vector<float> broken ((size_t) 1024, 0.1f);
    broken[10] = std::numeric_limits<float>::quiet_NaN();
    broken[20] = std::numeric_limits<float>::infinity();
    push (*analyzer, broken);
    analyzer->update();

    for (const auto& point : analyzer->getPoints())
    {
        // Every point stays finite and within 0 to height.
        ASSERT_TRUE (std::isfinite (point.x) && std::isfinite (point.y));
        ASSERT_GE (point.y, 0.0f);
        ASSERT_LE (point.y, (float) height);
    }

    // The frame with bad samples adds no level, so the held peak only falls 0.8 dB.
    EXPECT_NEAR (yAtBin (*analyzer, 94), yOfLevel (-40.8f), 0.01f);

    // Once the bad samples have slid out of the window the tone shows again.
    push (*analyzer, makeBinSine (fftSize, 94.0, fftSize, topAmplitude));
    analyzer->update();
    // A full 4096-sample push replaces every bad sample, and -25 dB is the top, y 0.
    EXPECT_NEAR (yAtBin (*analyzer, 94), 0.0f, 0.01f);
}

TEST_F (SpectrumAnalyzer, DecayMovesTheCurveDownByOnePercentOfTheHeight)
{
    auto analyzer = makeAnalyzer();
    push (*analyzer, makeBinSine (fftSize, 94.0, fftSize, minus40Amplitude));
    analyzer->update();

    const auto before = analyzer->getPoints();
    analyzer->decay();
    const auto& after = analyzer->getPoints();
    ASSERT_EQ (after.size(), before.size());

    for (size_t i = 0; i < before.size(); ++i)
    {
        // 1% of 158 is 1.58 pixels. Points within half a pixel of the floor go to exactly height
        // instead, and x never changes.
        const float expected = before[i].y > (float) height - 0.5f ? (float) height : before[i].y + 1.58f;
        ASSERT_NEAR (after[i].y, expected, 1.0e-4f) << "point " << i;
        ASSERT_EQ (after[i].x, before[i].x);
    }
}
