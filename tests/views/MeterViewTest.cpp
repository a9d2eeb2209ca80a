/*
 * Checks a level meter view 12 pixels wide and 133 high by painting it and reading pixel colours
 * in its middle column. A blue marker area fills from markerY to the bottom. A cream level bar is
 * drawn over it, and its height comes from levelRamp's decibel level through the fixture's cube
 * position function. showPeak turns linear gain into a decibel target for levelRamp, which reaches
 * that target over four paints. sliderValue fades the whole view. Further tests cover a linear
 * fallback, non-finite input and a translucent level colour.
 */
#include "ViewProbe.h"

#include "editor/views/MeterView.h"
#include "engine/ParameterSpecs.h"

#include <limits>

using namespace torvek;
using namespace torvek::test;

namespace
{
    const juce::Colour cream (0xffede6d9);
    const juce::Colour blue (0xff1b698c);

    class MeterViewTest : public GuiTest
    {
    protected:
        MeterViewTest()
        {
            // cubeTo0To1 is called below as (minimum, maximum, level) with -80 and 6 dB, so levels
            // from -80 to 6 dB cover the view's full height.
            meter.positionFunction = cubeTo0To1;
            meter.setSize (12, 133);
        }

        /** Rows of the level bar: cream pixels in the middle column. */
        static int barHeight (const juce::Image& image)
        {
            // This counts every cream row whether or not the rows are contiguous, within a colour
            // distance of 2.
            int rows = 0;

            for (int y = 0; y < image.getHeight(); ++y)
                if (colourDistance (image.getPixelAt (6, y), cream) <= 2)
                    ++rows;

            return rows;
        }

        MeterView meter;
    };

    TEST_F (MeterViewTest, AtRestTheMarkerAreaFillsBelowTheThumbAndNoLevelShows)
    {
        // Nothing is drawn above row 40, and rows 40 to 132 are blue across the full width.
        meter.markerY = 40.0f;
        const auto image = snapshot (meter);

        EXPECT_EQ (alphaAt (image, 6, 39), 0.0f);
        EXPECT_EQ (image.getPixelAt (0, 40), blue);
        EXPECT_EQ (image.getPixelAt (11, 132), blue);
        EXPECT_EQ (barHeight (image), 0) << "-80 dB has no height";
    }

    // From -80 to 6 dB in four 21.5 dB steps, (level + 80) / 86 is 1/4, 1/2, 3/4 and 1 before
    // cubing. For example, 133 * 27/64 ≈ 56.1 rows.
    TEST_F (MeterViewTest, LevelRisesOverFourPaintsOnTheSlidersCubeScale)
    {
        meter.markerY = 40.0f;
        meter.levelRamp.setTarget (6.0f);

        // -58.5, -37, -15.5 and 6 dB: positions 1/64, 1/8, 27/64 and 1 of 133 rows.
        for (const auto rows : { 2.08f, 16.6f, 56.1f, 133.0f })
            EXPECT_NEAR ((float) barHeight (snapshot (meter)), rows, 1.0f);

        const auto image = snapshot (meter);
        EXPECT_EQ (image.getPixelAt (6, 0), cream) << "the bar is drawn over the marker area";
        EXPECT_EQ (image.getPixelAt (6, 132), cream);

        // The same target is set twice, and the ramp still lands on 0 dB after four paints: 133 *
        // (80/86)^3 ≈ 107 rows.
        meter.levelRamp.setTarget (0.0f);
        meter.levelRamp.setTarget (0.0f);

        for (int paint = 0; paint < 4; ++paint)
            snapshot (meter);

        EXPECT_NEAR ((float) barHeight (snapshot (meter)), 133.0f * std::pow (80.0f / 86.0f, 3.0f), 1.0f);
    }

    TEST_F (MeterViewTest, LevelFallsOneDecibelPerTickAndRestartsItsRamp)
    {
        meter.showPeak (1.0f);
        EXPECT_EQ (meter.levelRamp.getTarget(), 0.0f);

        for (int tick = 1; tick <= 10; ++tick)
        {
            meter.showPeak (0.0f);
            EXPECT_EQ (meter.levelRamp.getTarget(), (float) -tick);
            // Each showPeak restarts levelRamp toward the new target.
            EXPECT_TRUE (meter.levelRamp.isRunning());
        }

        meter.showPeak (0.25f);
        // 0.25 is about -12.04 dB, below the -11 dB that the fall reaches.
        EXPECT_EQ (meter.levelRamp.getTarget(), -11.0f) << "-12 dB is below the fall";
        meter.showPeak (0.5f);
        EXPECT_NEAR (meter.levelRamp.getTarget(), -6.0206f, 1.0e-4f);

        meter.levelRamp.setTarget (-99.5f);
        // A 1 dB fall from -99.5 would give -100.5, yet the target stops at -100.
        meter.showPeak (0.0f);
        EXPECT_EQ (meter.levelRamp.getTarget(), -100.0f) << "1e-5 or less reads -100 dB";
    }

    TEST_F (MeterViewTest, FadesOutAsTheSliderGoesBelowItsMinusThirtyDecibelPosition)
    {
        // (50 / 86)^3 ≈ 0.1965 is where -30 dB sits on the slider.
        const auto p30 = cubeTo0To1 (-80.0f, 6.0f, -30.0f);
        EXPECT_NEAR (p30, 0.19652356f, 1.0e-7f);

        meter.markerY = 0.0f;

        struct Case
        {
            float sliderValue;
            float alpha;
        };

        // At or above p30 the view is opaque, a quarter of p30 gives half alpha, and 0 gives none.
        for (const auto c : { Case { 1.0f, 1.0f }, Case { p30, 1.0f }, Case { p30 / 4.0f, 0.5f }, Case { 0.0f, 0.0f } })
        {
            meter.sliderValue = c.sliderValue;
            EXPECT_NEAR (alphaAt (snapshot (meter), 6, 60), c.alpha, 2.0f / 255.0f) << c.sliderValue;
        }
    }

    TEST_F (MeterViewTest, MarkerBelowTheViewIsPulledBackAndAboveItFillsFromTheTop)
    {
        // Drawing pulls markerY back to 133, leaving no marker area.
        meter.markerY = 200.0f;
        EXPECT_TRUE (isBlank (snapshot (meter)));
        EXPECT_EQ (meter.markerY, 133.0f);

        meter.markerY = -10.0f;
        EXPECT_EQ (inkRows (snapshot (meter), 6).size(), 133u);
    }

    TEST_F (MeterViewTest, WithoutAPositionFunctionTheBarIsLinear)
    {
        meter.positionFunction = nullptr;
        // This leaves the bar on its own: -37 dB is halfway through -80 to 6 dB, so it fills 0.5 *
        // 133 = 66.5 rows.
        meter.markerY = 133.0f;
        meter.levelRamp.setTarget (-37.0f);

        for (int paint = 0; paint < 4; ++paint)
            snapshot (meter);

        EXPECT_NEAR ((float) barHeight (snapshot (meter)), 66.5f, 1.0f);
    }

    TEST_F (MeterViewTest, NonFiniteInputsDrawSanely)
    {
        const auto nan = std::numeric_limits<float>::quiet_NaN();
        const auto inf = std::numeric_limits<float>::infinity();

        meter.markerY = nan;
        meter.sliderValue = nan;
        EXPECT_TRUE (isBlank (snapshot (meter))) << "no marker area, no fade";

        meter.markerY = -inf;
        meter.sliderValue = 1.0f;
        // A marker at -inf fills all 133 rows, as a negative marker does.
        EXPECT_EQ (inkRows (snapshot (meter), 6).size(), 133u);

        meter.sliderValue = -0.5f;
        EXPECT_TRUE (isBlank (snapshot (meter))) << "a slider below 0 fades the view out";

        // An infinite peak fills the bar, and once it is gone the level drops back to silence
        // within the ramp's four paints instead of sticking or turning into NaN.
        meter.sliderValue = 1.0f;
        meter.markerY = 133.0f;
        meter.showPeak (inf);

        for (int paint = 0; paint < 4; ++paint)
            snapshot (meter);

        EXPECT_EQ (barHeight (snapshot (meter)), 133);

        // A silent peak after the infinite one sets a target below -80 dB, so the bar empties.
        meter.showPeak (0.0f);

        for (int paint = 0; paint < 4; ++paint)
            snapshot (meter);

        EXPECT_EQ (barHeight (snapshot (meter)), 0);

        meter.levelRamp.setTarget (nan);
        EXPECT_EQ (barHeight (snapshot (meter)), 0) << "NaN level shows as -80 dB";

        meter.setSize (0, 0);
        EXPECT_TRUE (isBlank (paintInto (meter, 20, 20)));
    }

    TEST_F (MeterViewTest, SoloLevelColourShowsTheBarAtHalfAlpha)
    {
        meter.markerY = 133.0f;
        meter.levelColour = juce::Colour (0x80ede6d9);
        meter.levelRamp.setTarget (6.0f);

        for (int paint = 0; paint < 4; ++paint)
            snapshot (meter);

        // Row 66 is near the middle of the full-height bar.
        const auto pixel = snapshot (meter).getPixelAt (6, 66);
        EXPECT_NEAR ((int) pixel.getAlpha(), 0x80, 1);
        EXPECT_LE (colourDistance (pixel.withAlpha ((juce::uint8) 0xff), cream), 2);
    }
}
