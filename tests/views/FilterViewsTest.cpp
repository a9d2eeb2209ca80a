/*
 * Checks DisplayBiquad's second-order low-pass and high-pass designs and their magnitude
 * evaluation, first against Butterworth expectations and then against zero, negative, NaN and
 * infinite inputs. It then checks that OscFilterView and NoiseFilterView draw their response
 * curves at the rows those magnitudes imply. The view tests read the stroked curve back with
 * inkCentre and inkRows and compare it with row(), which maps a dB level into the 70-pixel view.
 * The fixture gives the oscillator view a log-frequency range of 1.30103 to 3, that is 20 Hz to
 * 1000 Hz, and sets both views to 122 x 70.
 */
#include "ViewProbe.h"

#include "editor/views/DisplayBiquad.h"
#include "editor/views/NoiseFilterView.h"
#include "editor/views/OscFilterView.h"

#include <cmath>
#include <limits>

using namespace torvek;
using namespace torvek::test;

namespace
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto inf = std::numeric_limits<double>::infinity();

    // Used only with positive magnitudes; 0 would give minus infinity.
    double decibels (double magnitude)
    {
        return 20.0 * std::log10 (magnitude);
    }

    TEST (DisplayBiquad, ButterworthSectionsAtTheirCutOffAndFarFromIt)
    {
        EXPECT_EQ (DisplayBiquad().b0, 0.0f);
        EXPECT_EQ (DisplayBiquad().a2, 0.0f);

        for (const auto cutoff : { 20.0, 400.0, 1000.0, 20000.0 })
        {
            const auto low = DisplayBiquad::makeLowPass (44100.0, cutoff);
            const auto high = DisplayBiquad::makeHighPass (44100.0, cutoff);

            // -3.0103 dB is 20 log10 of 1 / sqrt 2, expected at the cut-off even at 20 kHz, close
            // to Nyquist.
            EXPECT_NEAR (decibels (low.getMagnitudeForFrequency (cutoff, 44100.0)), -3.0103, 0.01) << cutoff;
            EXPECT_NEAR (decibels (high.getMagnitudeForFrequency (cutoff, 44100.0)), -3.0103, 0.01) << cutoff;
        }

        // Second order: 40 dB per decade beyond the cut-off, flat well inside the pass band.
        const auto low = DisplayBiquad::makeLowPass (44100.0, 1000.0);
        const auto high = DisplayBiquad::makeHighPass (44100.0, 1000.0);
        EXPECT_NEAR (decibels (low.getMagnitudeForFrequency (10.0, 44100.0)), 0.0, 0.01);
        // 10 Hz lies two decades below 1000 Hz, so 40 dB per decade gives -80 dB.
        EXPECT_NEAR (decibels (high.getMagnitudeForFrequency (10.0, 44100.0)), -80.0, 0.1);
        EXPECT_NEAR (decibels (high.getMagnitudeForFrequency (15000.0, 44100.0)), 0.0, 0.01);

        DisplayBiquad copy;
        copy.setCoefficients (high);
        EXPECT_EQ (copy.b1, high.b1);
        EXPECT_EQ (copy.a1, high.a1);
    }

    TEST (DisplayBiquad, DesignsAtOrPastNyquistOrAtZeroStayFiniteAndStable)
    {
        // The frequencies cover zero, negative values, NaN, the infinities, just under, at and
        // past Nyquist (22050 Hz at 44100). Every design must keep finite coefficients and stable
        // poles and never gain more than 1, with 0.0001 of slack.
        for (const auto hz : { 0.0, -100.0, nan, 1.0, 22050.0, 22049.9, 30000.0, 44100.0, inf, -inf })
        {
            for (const auto& d : { DisplayBiquad::makeLowPass (44100.0, hz), DisplayBiquad::makeHighPass (44100.0, hz) })
            {
                for (const auto c : { d.b0, d.b1, d.b2, d.a1, d.a2 })
                    EXPECT_TRUE (std::isfinite (c)) << hz;

                // Both poles inside the unit circle: |a2| < 1 and |a1| < 1 + a2.
                EXPECT_LT (std::abs (d.a2), 1.0f) << hz;
                EXPECT_LT (std::abs (d.a1), 1.0f + d.a2) << hz;

                for (const auto f : { 20.0, 1000.0, 20000.0 })
                {
                    const auto m = d.getMagnitudeForFrequency (f, 44100.0);
                    EXPECT_TRUE (std::isfinite (m)) << hz << " at " << f;
                    EXPECT_LE (m, 1.0001) << hz << " at " << f;
                }
            }
        }

        // At Nyquist a low-pass passes everything and a high-pass nothing.
        EXPECT_NEAR (DisplayBiquad::makeLowPass (44100.0, 22050.0).getMagnitudeForFrequency (20000.0, 44100.0), 1.0, 0.01);
        EXPECT_LT (DisplayBiquad::makeHighPass (44100.0, 22050.0).getMagnitudeForFrequency (20000.0, 44100.0), 0.01);

        // An invalid design rate gives all-zero coefficients, checked through b0 and a1.
        for (const auto rate : { 0.0, -44100.0, nan, inf })
        {
            const auto d = DisplayBiquad::makeLowPass (rate, 1000.0);
            EXPECT_EQ (d.b0, 0.0f);
            EXPECT_EQ (d.a1, 0.0f);
        }

        // An invalid evaluation rate gives a magnitude of 0 rather than NaN.
        for (const auto rate : { 0.0, -44100.0, nan })
            EXPECT_EQ (DisplayBiquad::makeLowPass (44100.0, 1000.0).getMagnitudeForFrequency (100.0, rate), 0.0);
    }

    /** Centre row of the stroked curve in a column; NaN where the curve is outside the view. */
    class FilterViewTest : public GuiTest
    {
    protected:
        FilterViewTest()
        {
            oscFilterView.setLogFrequencyRange (1.30103f, 3.0f);
            oscFilterView.setSize (122, 70);
            noiseFilterView.setSize (122, 70);
        }

        /** Row of a level in a 70-pixel view with the given dB range: the top of the range on
            row 1, the bottom on row 69. */
        static float row (float db, float minimum, float maximum)
        {
            // The top of the range maps to row 1 and the bottom to row 69. For example, -3 dB in
            // -10 to 10 gives 69 - 7 / 20 * 68 = 45.2.
            return 69.0f - (db - minimum) / (maximum - minimum) * 68.0f;
        }

        OscFilterView oscFilterView;
        NoiseFilterView noiseFilterView;
    };

    TEST_F (FilterViewTest, OscillatorLowCutAtItsDefaultCutOff)
    {
        // The default cut-off equals the left edge, so column 0 sits near -3 dB. Column 120, near
        // 1000 Hz, sits near 0 dB, that is row 35.
        EXPECT_EQ (oscFilterView.cutoffFrequency, 20.0);
        const auto image = snapshot (oscFilterView);

        // About -3 dB at the left edge (20 Hz), close to 0 dB, the middle, towards 1000 Hz.
        EXPECT_NEAR (inkCentre (image, 0), row (-3.0f, -10.0f, 10.0f), 1.0f);
        EXPECT_NEAR (inkCentre (image, 120), row (0.0f, -10.0f, 10.0f), 1.0f);
        EXPECT_TRUE (std::isnan (inkCentre (image, 121))) << "the last point is at x 121";

        // Rising means the row number never grows by more than 0.2, which leaves room for
        // antialiasing.
        for (int x = 1; x < 121; ++x)
            EXPECT_LE (inkCentre (image, x), inkCentre (image, x - 1) + 0.2f) << "rises to the right, column " << x;
    }

    TEST_F (FilterViewTest, OscillatorLowCutFollowsItsFrequencyAtTheFixedDesignRate)
    {
        // The filter is redesigned at 44100 Hz, so its coefficients must equal a fresh
        // makeHighPass at that rate.
        oscFilterView.setCutoffFrequency (400.0);
        EXPECT_EQ (oscFilterView.cutoffFrequency, 400.0);
        const auto expected = DisplayBiquad::makeHighPass (44100.0, 400.0);
        EXPECT_EQ (oscFilterView.filter.b0, expected.b0);
        EXPECT_EQ (oscFilterView.filter.a1, expected.a1);

        const auto image = snapshot (oscFilterView);
        // 400 Hz lies 1.30103 / 1.69897 of the way across.
        EXPECT_NEAR (inkCentre (image, 93), row (-3.0f, -10.0f, 10.0f), 1.5f);
        EXPECT_TRUE (std::isnan (inkCentre (image, 10))) << "far below -10 dB: clipped";

        oscFilterView.setCutoffFrequency (std::numeric_limits<double>::quiet_NaN());
        EXPECT_FALSE (isBlank (snapshot (oscFilterView))) << "NaN designs the lowest cut: a flat 0 dB line";
        // A 0 dB line in a -10 to 10 range lies on row 35.
        EXPECT_NEAR (inkCentre (snapshot (oscFilterView), 60), 35.0f, 1.0f);
    }

    TEST_F (FilterViewTest, NoiseBandOverTheWholeRange)
    {
        EXPECT_EQ (noiseFilterView.getLowFrequency(), 20.0);
        EXPECT_EQ (noiseFilterView.getHighFrequency(), 20000.0);
        const auto image = snapshot (noiseFilterView);

        // About -3 dB at both edges, close to 0 dB (the middle row) between them.
        EXPECT_NEAR (inkCentre (image, 1), row (-3.0f, -60.0f, 60.0f), 1.0f);
        EXPECT_NEAR (inkCentre (image, 61), 35.0f, 1.0f);
        // The curve at column 120 must lie between row(-0.2), about 35.1, and row(-4), about 37.3.
        EXPECT_GT (inkCentre (image, 120), row (-0.2f, -60.0f, 60.0f)) << "falling towards 20 kHz";
        EXPECT_LT (inkCentre (image, 120), row (-4.0f, -60.0f, 60.0f));
    }

    TEST_F (FilterViewTest, NoiseBandWithItsLowCutAboveItsHighCutLiesOnTheBottomRow)
    {
        // The low cut at 5000 Hz lies above the high cut at 200 Hz, so the band passes almost
        // nothing. magnitudeDb floors the level at -100 dB.
        noiseFilterView.setBand (5000.0, 200.0);
        EXPECT_EQ (noiseFilterView.magnitudeDb (10.0f), -100.0f) << "1e-5 or less is -100 dB";
        EXPECT_NEAR (noiseFilterView.magnitudeDb (20.0f), -96.7f, 0.1f);
        const auto image = snapshot (noiseFilterView);

        for (const auto x : { 5, 30, 100, 115 })
        {
            const auto rows = inkRows (image, x, 20);
            ASSERT_FALSE (rows.empty()) << "column " << x;
            // Row 69 is -60 dB in this view, so ink at row 67 or below means the curve is clipped
            // to the bottom.
            EXPECT_GE (rows.front(), 67) << "column " << x;
        }

        // Where the two slopes cross (1000 Hz), the product rises above -60 dB: still below
        // the middle.
        const auto crossing = (int) (122.0 * (3.0 - 1.30103) / 3.0);
        EXPECT_GT (inkCentre (image, crossing), 50.0f);
    }

    TEST_F (FilterViewTest, ViewsWithoutWidthOrHeightDrawNothing)
    {
        // Zero width, zero height or both must give an empty path and nothing painted, even into a
        // full-size 122 x 70 image.
        for (const auto size : { juce::Point<int> (0, 70), juce::Point<int> (122, 0), juce::Point<int> (0, 0) })
        {
            oscFilterView.setSize (size.x, size.y);
            noiseFilterView.setSize (size.x, size.y);
            EXPECT_TRUE (oscFilterView.createPath().isEmpty());
            EXPECT_TRUE (noiseFilterView.createPath().isEmpty());
            EXPECT_TRUE (isBlank (paintInto (oscFilterView, 122, 70)));
            EXPECT_TRUE (isBlank (paintInto (noiseFilterView, 122, 70)));
        }

        oscFilterView.setSize (122, 70);
        // A level range whose ends are equal also yields an empty path.
        oscFilterView.setDecibelRange (0.0f, 0.0f);
        EXPECT_TRUE (oscFilterView.createPath().isEmpty()) << "an empty level range";
    }

    TEST_F (FilterViewTest, NoiseBandRedesignsOnlyWhenItChanges)
    {
        // setBand with the current band keeps the existing designs. A changed band redesigns both
        // sections at 44100 Hz, the low cut as a high-pass and the high cut as a low-pass.
        const auto before = noiseFilterView.lowCutFilter.b0;
        noiseFilterView.setBand (20.0, 20000.0);
        EXPECT_EQ (noiseFilterView.lowCutFilter.b0, before);

        noiseFilterView.setBand (1000.0, 20000.0);
        EXPECT_EQ (noiseFilterView.lowCutFilter.b0, DisplayBiquad::makeHighPass (44100.0, 1000.0).b0);
        EXPECT_EQ (noiseFilterView.highCutFilter.b0, DisplayBiquad::makeLowPass (44100.0, 20000.0).b0);
    }
}
