/*
 * Checks the spectrum view, the histograph and the scale label by painting them into images and
 * testing single pixels, counts of inked columns, or whether an image is blank, against positions
 * and colours worked out by hand. Each fixture sizes its view before the test body runs, so every
 * expected x, value count and row follows from those sizes: 322 x 167 for the spectrum on a 12.45
 * Hz to 20 kHz log axis, 300 x 116 for the histograph. Many checks feed zero, NaN, infinite or
 * inverted input and expect no ink instead of a failure.
 */
#include "ViewProbe.h"

#include "editor/views/SpectrumScaleLabelView.h"
#include "editor/views/TorvekHistograph.h"
#include "editor/views/TorvekSpectrum.h"

#include <cmath>
#include <limits>

using namespace torvek;
using namespace torvek::test;

namespace
{
    // Reference colours compared with painted pixels; the band strips and the histograph trace are
    // expected to come out in exactly these.
    const juce::Colour cream (0xffede6d9);
    const juce::Colour blue (0xff1b698c);
    // NaN and infinity are fed to the views as frequencies, band edges, peaks and layout factors,
    // to check that none of them leaves a partial or undefined drawing.
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();

    class SpectrumTest : public GuiTest
    {
    protected:
        SpectrumTest()
        {
            // The frequency range set here is the one expectedX assumes; changing either means
            // changing both.
            spectrum.analyser.setFrequencyRange ({ 12.45f, 20000.0f });
            spectrum.setSize (322, 167);
        }

        /** x of a frequency on the 12.45 Hz to 20 kHz axis across 322 pixels. */
        static float expectedX (double hz)
        {
            // Log-scale mapping: the share of the log span from 12.45 Hz up to hz, times the
            // width. For 317.48 Hz: (2.5017 - 1.0952) / (4.3010 - 1.0952) = 0.4387, and 0.4387
            // times 322 gives 141.3.
            return (float) ((std::log10 (hz) - std::log10 (12.45)) / (std::log10 (20000.0) - std::log10 (12.45)) * 322.0);
        }

        TorvekSpectrum spectrum { 30 };
    };

    TEST_F (SpectrumTest, AnalyserSitsBetweenTheTwoBandStrips)
    {
        // The analyser is expected 19 pixels down and across the full width, while both band
        // strips cover the whole spectrum.
        EXPECT_EQ (spectrum.analyser.getBounds(), juce::Rectangle<int> (0, 19, 322, 158));
        EXPECT_EQ (spectrum.behindView.getBounds(), spectrum.getLocalBounds());
        EXPECT_EQ (spectrum.frontView.getBounds(), spectrum.getLocalBounds());

        // Child order sets paint order: the behind strip is under the analyser and the front strip
        // is over it.
        EXPECT_EQ (spectrum.getIndexOfChildComponent (&spectrum.behindView), 0);
        EXPECT_EQ (spectrum.getIndexOfChildComponent (&spectrum.analyser), 1);
        EXPECT_EQ (spectrum.getIndexOfChildComponent (&spectrum.frontView), 2);
        EXPECT_EQ (spectrum.behindView.colour, cream);
        // The front strip uses the cream colour at a lower alpha, so the analyser shows through
        // it.
        EXPECT_EQ (spectrum.frontView.colour, juce::Colour (0x99ede6d9));
    }

    TEST_F (SpectrumTest, BandMarkersAtTheDefaultTriggerSettings)
    {
        // 400 Hz, 800 cents wide: from 400 / 2^(1/3) to 400 * 2^(1/3).
        spectrum.setTriggerBand (400.0f, 800.0f);

        // These are the band edges 400 / 2^(1/3) and 400 * 2^(1/3) in Hz, since 800 cents is two
        // thirds of an octave, split evenly about the centre.
        const auto low = expectedX (317.480210);
        const auto high = expectedX (503.968420);
        EXPECT_NEAR (low, 141.3f, 0.1f);
        EXPECT_NEAR (high, 161.4f, 0.1f);

        for (const auto* view : { &spectrum.behindView, &spectrum.frontView })
        {
            // Both strips get the same start and end x from setTriggerBand.
            EXPECT_NEAR (view->startX, low, 0.01f);
            EXPECT_NEAR (view->endX, high, 0.01f);
        }

        // Above the analyser only the strips show: cream across the band, nothing beside it.
        const auto image = snapshot (spectrum);
        // x 150 lies inside the band from 141.3 to 161.4, while x 140 and x 162 lie just outside
        // it.
        EXPECT_LE (colourDistance (image.getPixelAt (150, 5), cream), 2);
        EXPECT_EQ (alphaAt (image, 140, 5), 0.0f);
        EXPECT_EQ (alphaAt (image, 162, 5), 0.0f);
    }

    TEST_F (SpectrumTest, BandPastTheRightEdgeIsCutThereAndAnInvertedBandDrawsNothing)
    {
        // 12000 cents is ten octaves, so the band reaches five octaves above 10 kHz, about 320
        // kHz, far past 20 kHz; the end x falls past 322, and the strip must still ink up to the
        // last column.
        spectrum.setTriggerBand (10000.0f, 12000.0f);
        EXPECT_GT (spectrum.frontView.endX, 322.0f);
        auto image = snapshot (spectrum.behindView);
        EXPECT_EQ (image.getPixelAt (321, 5), cream);

        // An end left of the start is an empty band, not a band drawn backwards.
        spectrum.behindView.startX = 100.0f;
        spectrum.behindView.endX = 90.0f;
        EXPECT_TRUE (isBlank (snapshot (spectrum.behindView)));

        // A band from 10 to 20 inks columns 10 to 19 over the full height, rows 0 to 166; the end
        // column itself stays clear.
        spectrum.behindView.startX = 10.0f;
        spectrum.behindView.endX = 20.0f;
        image = snapshot (spectrum.behindView);
        EXPECT_EQ (alphaAt (image, 9, 80), 0.0f);
        EXPECT_EQ (image.getPixelAt (10, 80), cream);
        EXPECT_EQ (image.getPixelAt (19, 166), cream);
        EXPECT_EQ (alphaAt (image, 20, 80), 0.0f);
    }

    TEST_F (SpectrumTest, BandFromUnplaceableFrequenciesDrawsSanely)
    {
        struct Case
        {
            float start, end;
            int inkedColumns;
        };

        // NaN lands on the right edge; an infinite low edge starts at 0.
        for (const auto c : { Case { nan, 50.0f, 0 }, Case { 10.0f, nan, 312 }, Case { -inf, 50.0f, 50 }, Case { -inf, inf, 322 }, Case { inf, inf, 0 } })
        {
            // The x values are set on the strip directly, bypassing setTriggerBand, to test the
            // strip's own handling of values that cannot be placed. For example, 10 to NaN inks
            // columns 10 to 321, which is 312 columns, because NaN counts as the right edge; -inf
            // to inf covers all 322.
            spectrum.frontView.startX = c.start;
            spectrum.frontView.endX = c.end;
            const auto image = snapshot (spectrum.frontView);
            int inked = 0;

            // Row 80 is mid-height, so each inked column of the strip counts once.
            for (int x = 0; x < 322; ++x)
                inked += alphaAt (image, x, 80) > 0.0f ? 1 : 0;

            EXPECT_EQ (inked, c.inkedColumns) << c.start << " " << c.end;
        }

        // A frequency of 0 or less, or not finite, has no place on a log axis: no band.
        for (const auto hz : { 0.0f, -50.0f, nan, inf })
        {
            // None of these centres has a position on a log axis, so setTriggerBand must leave
            // both strips blank.
            spectrum.setTriggerBand (hz, 800.0f);
            EXPECT_TRUE (isBlank (snapshot (spectrum.behindView))) << hz;
            EXPECT_TRUE (isBlank (snapshot (spectrum.frontView))) << hz;
        }

        // A NaN width also gives no band.
        spectrum.setTriggerBand (400.0f, nan);
        EXPECT_TRUE (isBlank (snapshot (spectrum.frontView)));
    }

    class HistographTest : public GuiTest
    {
    protected:
        HistographTest()
        {
            // The trace colour is set here so that pixel tests can compare against blue.
            histograph.colour = blue;
            histograph.setSize (300, 116);
        }

        TorvekHistograph histograph;
    };

    TEST_F (HistographTest, HoldsOneValuePerTwoPixelsClearedToTheFloor)
    {
        // 300 pixels hold 150 values, one per two pixels, and each starts at -80 dB, the floor.
        EXPECT_EQ (histograph.getCount(), 150);

        for (const auto v : histograph.getValues())
            EXPECT_EQ (v, -80.0f);

        EXPECT_TRUE (isBlank (snapshot (histograph))) << "a trace on the floor has no area";

        // The peak is pushed before the resize so that the check below can show the new size drops
        // it.
        histograph.pushPeak (1.0f);
        histograph.setSize (200, 116);
        EXPECT_EQ (histograph.getCount(), 100);
        EXPECT_EQ (histograph.getValues().back(), -80.0f) << "a new layout clears the history";
    }

    TEST_F (HistographTest, FallsGeometricallyAfterAPeakDownToTheFloorOnThe35thTick)
    {
        // A linear peak of 1.0 is 0 dB.
        histograph.pushPeak (1.0f);
        EXPECT_EQ (histograph.getValues().back(), 0.0f);

        // After a peak, the newest value starts at -0.013 dB and grows by a factor of 1.3 on each
        // silent tick. At tick 34 it is -0.013 * 1.3^33, about -74.8 dB; the next step, about -97
        // dB, would pass the floor, so tick 35 reads -80.
        auto expected = -0.013f;

        for (int tick = 1; tick <= 40; ++tick)
        {
            histograph.pushPeak (0.0f);
            const auto newest = histograph.getValues().back();

            if (tick < 35)
            {
                // The tolerance is relative because expected grows from hundredths of a dB to tens
                // of dB.
                EXPECT_NEAR (newest, expected, std::abs (expected) * 1.0e-5f) << "tick " << tick;
                EXPECT_GT (newest, -80.0f);
                expected *= 1.3f;
            }
            else
            {
                EXPECT_EQ (newest, -80.0f) << "tick " << tick;
            }
        }

        // The peak itself scrolled left by one value per tick.
        EXPECT_EQ (histograph.getValues()[(size_t) (149 - 40)], 0.0f);
    }

    TEST_F (HistographTest, ANewPeakEntersOnlyAboveTheNewestValue)
    {
        // 0.1 is -20 dB. The next peak, 0.01 or -40 dB, is lower than the fall from -20 dB, which
        // is -20 * 1.3 = -26, so the fall wins.
        histograph.pushPeak (0.1f);
        EXPECT_NEAR (histograph.getValues().back(), -20.0f, 1.0e-4f);
        histograph.pushPeak (0.01f);
        EXPECT_NEAR (histograph.getValues().back(), -26.0f, 1.0e-3f) << "-40 dB is below the fall";
        histograph.pushPeak (10.0f);
        EXPECT_EQ (histograph.getValues().back(), 0.0f) << "above 0 dB reads 0 dB";
        // NaN counts as no peak, so the value falls from 0 dB to its first step, -0.013.
        histograph.pushPeak (nan);
        EXPECT_EQ (histograph.getValues().back(), -0.013f);
        histograph.pushPeak (inf);
        EXPECT_EQ (histograph.getValues().back(), 0.0f);
        // 1e-9 is -180 dB, which is clamped to the floor and is still below the fall from 0 dB, so
        // the fall gives -0.013 again.
        histograph.pushPeak (1.0e-9f);
        EXPECT_EQ (histograph.getValues().back(), -0.013f) << "a peak below -80 dB reads -80 dB";
    }

    TEST_F (HistographTest, TraceFillsFromTheBottomUpToEachValueAndClosesAtTheRightEdge)
    {
        // Alternating 0 dB and -0.013 dB: the whole history at the top.
        for (int tick = 0; tick < 150; ++tick)
            histograph.pushPeak (tick % 2 == 0 ? 1.0f : 0.0f);

        // Every value is 0 or -0.013 dB, so the trace runs along the top and the area below it is
        // filled down to row 115.
        const auto image = snapshot (histograph);
        EXPECT_EQ (image.getPixelAt (150, 1), blue);
        EXPECT_EQ (image.getPixelAt (2, 115), blue);
        EXPECT_EQ (image.getPixelAt (297, 60), blue);
        // The last value sits at x 298; from there the trace drops to (300, 116).
        EXPECT_GT (alphaAt (image, 299, 100), 0.5f);
        // Value 149 sits at x 298. The edge from there to (300, 116) crosses x 299 near
        // mid-height, so row 100 is inside the fill and row 20 is above it.
        EXPECT_EQ (alphaAt (image, 299, 20), 0.0f);

        // -40 dB is half the height.
        histograph.setSize (300, 116);

        // The pushes alternate between -40 dB and its fall, -52 dB. With -40 dB at half of 116
        // rows, which is row 58, row 56 stays clear and row 80, below both levels, is filled.
        for (int tick = 0; tick < 150; ++tick)
            histograph.pushPeak (tick % 2 == 0 ? 0.01f : 0.0f);

        const auto half = snapshot (histograph);
        EXPECT_EQ (alphaAt (half, 150, 56), 0.0f);
        EXPECT_EQ (half.getPixelAt (150, 80), blue);
    }

    TEST_F (HistographTest, DegenerateLayoutsDrawNothing)
    {
        // paintInto gives a 300 x 116 image even for a zero-sized view, so a blank result means
        // the view drew nothing, not that the image was empty.
        histograph.setSize (0, 116);
        EXPECT_EQ (histograph.getCount(), 0);
        histograph.pushPeak (1.0f);
        EXPECT_TRUE (isBlank (paintInto (histograph, 300, 116)));

        histograph.setSize (300, 0);
        histograph.pushPeak (1.0f);
        EXPECT_TRUE (isBlank (paintInto (histograph, 300, 116)));

        histograph.setSize (300, 116);
        histograph.pushPeak (1.0f);
        // A zero value spacing or a zero range must also leave nothing drawn, even though values
        // are held.
        histograph.samplesPerPixel = 0.0f;
        EXPECT_TRUE (isBlank (snapshot (histograph)));
        histograph.samplesPerPixel = 0.5f;
        histograph.range = 0.0f;
        histograph.pushPeak (1.0f);
        EXPECT_TRUE (isBlank (snapshot (histograph)));

        // A NaN spacing gives no values at the next layout, and an infinite one gives a bounded
        // count. The new widths, 301 and 302, make each setSize a real change of size, so each one
        // is a new layout.
        histograph.samplesPerPixel = nan;
        histograph.setSize (301, 116);
        EXPECT_EQ (histograph.getCount(), 0);
        histograph.samplesPerPixel = inf;
        histograph.setSize (302, 116);
        EXPECT_GT (histograph.getCount(), 0) << "limited, not undefined";
    }

    TEST_F (SpectrumTest, ScaleLabelStretchesItsImageOverItsBounds)
    {
        // The label starts with no image and must draw nothing.
        SpectrumScaleLabelView label;
        label.setSize (10, 5);
        EXPECT_TRUE (isBlank (snapshot (label))) << "no image, nothing drawn";

        // A 20 x 10 image drawn into 10 x 5 fills the label, so both its corner and its interior
        // read blue.
        label.setImage (solidImage (20, 10, blue));
        const auto image = snapshot (label);
        EXPECT_EQ (image.getPixelAt (0, 0), blue);
        EXPECT_EQ (image.getPixelAt (8, 3), blue);
    }

    TEST_F (SpectrumTest, LaidOutTooSmallItDrawsNothingAndNeverFails)
    {
        // 1024 samples of constant 0.5 give the analyser something to process at each degenerate
        // size.
        std::vector<float> block (1024, 0.5f);

        // The sizes are: both zero, zero height, zero width, and a height of 5, which is smaller
        // than the analyser's 19-pixel offset.
        for (const auto size : { juce::Point<int> (0, 0), juce::Point<int> (322, 0), juce::Point<int> (0, 167), juce::Point<int> (322, 5) })
        {
            spectrum.setSize (size.x, size.y);
            // The analyser's height must not go negative, even when the spectrum is shorter than
            // its top offset.
            EXPECT_GE (spectrum.analyser.getHeight(), 0);
            spectrum.analyser.pushSamples (block.data(), (int) block.size());
            spectrum.analyser.update();
            spectrum.setTriggerBand (400.0f, 800.0f);

            for (auto* view : std::initializer_list<juce::Component*> { &spectrum.behindView, &spectrum.frontView })
            {
                // Only views left at zero size are checked. Each is painted into a full-size image
                // so that any stray ink would show.
                if (view->getWidth() == 0 || view->getHeight() == 0)
                {
                    EXPECT_TRUE (isBlank (paintInto (*view, 322, 167))) << size.x << " x " << size.y;
                }
            }
        }
    }

    TEST_F (HistographTest, SoloColourShowsTheTraceAtQuarterAlpha)
    {
        // The colour's alpha is 0x40, a quarter. A pixel inside the filled trace should carry that
        // alpha, within rounding.
        histograph.colour = juce::Colour (0x401b698c);

        for (int tick = 0; tick < 150; ++tick)
            histograph.pushPeak (tick % 2 == 0 ? 1.0f : 0.0f);

        EXPECT_NEAR ((int) snapshot (histograph).getPixelAt (150, 60).getAlpha(), 0x40, 1);
    }
}
