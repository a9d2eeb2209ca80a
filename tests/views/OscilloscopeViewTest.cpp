/*
 * Checks the oscilloscope view at 180 x 335. It draws a line of dots shaped by amplitudeRamp,
 * frequencyRamp and noiseRamp, and each ramp steps toward its target on every paint. Tests read
 * the dots back column by column with inkRows and inkCentre. They check the resting line, noise
 * scatter that grows from the left edge, the wave's period and its height across the width,
 * clipping at the edges, scatter that differs between views and between paints, full click
 * pass-through, and recovery from non-finite targets and empty sizes.
 */
#include "ViewProbe.h"

#include "editor/views/OscilloscopeView.h"

#include <cmath>
#include <limits>

using namespace torvek;
using namespace torvek::test;

namespace
{
    const juce::Colour blue (0xff1b698c);

    class OscilloscopeViewTest : public GuiTest
    {
    protected:
        OscilloscopeViewTest()
        {
            scope.setSize (180, 335);
        }

        /** Paints n times and returns the last picture. */
        juce::Image paintTimes (int n)
        {
            // If n is 0 the loop never runs and a null image comes back.
            juce::Image image;

            for (int i = 0; i < n; ++i)
                image = snapshot (scope);

            return image;
        }

        /** Mean distance in pixels between the wave's upward crossings of the middle in the
            right half, where the wave has its full height. */
        static float period (const juce::Image& image)
        {
            // For 335 rows the middle is 167.5.
            const auto middle = (float) image.getHeight() / 2.0f;
            std::vector<float> crossings;
            // Only columns from 90 on are used, the right half where the fade has reached full
            // height.
            auto previous = inkCentre (image, 90) - middle;

            for (int x = 91; x < image.getWidth(); ++x)
            {
                // offset is negative above the middle. A change from negative to non-negative
                // marks a crossing, placed by linear interpolation; for example, previous -2 and
                // offset 1 at x put it at x - 1 + 2/3.
                const auto offset = inkCentre (image, x) - middle;

                // Positive sine values go downward, so the sine rises through 0 where the dots
                // cross the middle going down.
                if (previous < 0.0f && offset >= 0.0f)
                    crossings.push_back ((float) (x - 1) + previous / (previous - offset));

                previous = offset;
            }

            // With fewer than two crossings there is no gap to average, so a flat line reads as
            // period 0.
            if (crossings.size() < 2)
                return 0.0f;

            // For example, crossings at 100.2, 130.1 and 160.3 give (160.3 - 100.2) / 2 ≈ 30.05.
            return (crossings.back() - crossings.front()) / (float) (crossings.size() - 1);
        }

        OscilloscopeView scope;
    };

    TEST_F (OscilloscopeViewTest, AtRestAStraightLineOfSmallDotsAlongTheMiddle)
    {
        const auto image = snapshot (scope);

        for (int x = 0; x < 180; ++x)
        {
            const auto rows = inkRows (image, x);
            ASSERT_FALSE (rows.empty()) << "column " << x;
            // Rows 166 to 168 are the pixels around the middle at 167.5.
            EXPECT_GE (rows.front(), 166) << "column " << x;
            EXPECT_LE (rows.back(), 168) << "column " << x;
        }

        EXPECT_LE (colourDistance (image.getPixelAt (90, 167).withAlpha (1.0f), blue), 2);
        EXPECT_GT (alphaAt (image, 90, 167), 0.7f) << "a dot of 1 pixel";
    }

    TEST_F (OscilloscopeViewTest, NoiseScattersTheDotsMoreTowardsTheMiddle)
    {
        scope.noiseRamp.setTarget (0.5f);

        // At full fade the scatter reaches n H / 2 = 0.25 * 335 / 2 = 42 pixels each way.
        float leftSpread = 0.0f;
        float rightSpread = 0.0f;

        for (int paint = 0; paint < 20; ++paint)
        {
            const auto image = snapshot (scope);

            for (int x = 0; x < 180; ++x)
            {
                const auto rows = inkRows (image, x);
                ASSERT_FALSE (rows.empty());
                // This takes the farther of the top and bottom ink from the middle. back + 1
                // measures to the far edge of the last inked pixel.
                const auto spread = std::max (167.5f - (float) rows.front(), (float) rows.back() + 1.0f - 167.5f);
                EXPECT_LE (spread, 42.0f + 2.0f) << "column " << x;

                // Columns 0 to 19 form the left edge, and columns 90 and up the full-height half.
                if (x < 20)
                    leftSpread = std::max (leftSpread, spread);
                else if (x >= 90)
                    rightSpread = std::max (rightSpread, spread);
            }
        }

        EXPECT_LT (leftSpread, 13.0f) << "the scatter grows from the left edge";
        EXPECT_GT (rightSpread, 30.0f);
    }

    TEST_F (OscilloscopeViewTest, AFrequencyStepShowsOverThreePaintsAndSettlesOnTheFourth)
    {
        scope.amplitudeRamp.setTarget (0.5f);
        // Five paints are enough for the amplitude ramp to land before the period is measured.
        EXPECT_NEAR (period (paintTimes (5)), 30.0f, 0.5f) << "one period per 3000 / 100 Hz pixels";

        // At 200 Hz, 3000 / 200 gives a 15-pixel period.
        scope.frequencyRamp.setTarget (200.0f);

        // During paints 1 to 3 the period sits strictly between the old 30 and the new 15 pixels.
        for (int paint = 1; paint <= 3; ++paint)
        {
            const auto p = period (snapshot (scope));
            EXPECT_GT (p, 15.5f) << "paint " << paint;
            EXPECT_LT (p, 29.5f) << "paint " << paint;
        }

        EXPECT_NEAR (period (snapshot (scope)), 15.0f, 0.5f);
    }

    TEST_F (OscilloscopeViewTest, TheWaveGrowsToFullHeightAtMidWidthAndPositiveValuesGoDown)
    {
        scope.amplitudeRamp.setTarget (1.0f);
        scope.frequencyRamp.setTarget (50.0f);
        const auto image = paintTimes (5);

        // A 60-pixel period starting at phase 0; past mid-width the fade is 1: the negative peak
        // at x 105 touches the top, the positive one at x 135 the bottom.
        EXPECT_NEAR (inkCentre (image, 105), 0.0f, 1.5f);
        EXPECT_NEAR (inkCentre (image, 135), 335.0f, 1.5f);
        // At x 15 the fade is only 16/180 * 2 of the way.
        EXPECT_NEAR (inkCentre (image, 15), 167.5f + 167.5f * 32.0f / 180.0f, 2.0f);
    }

    TEST_F (OscilloscopeViewTest, LevelsAboveFullScaleFlattenAtBothEdges)
    {
        scope.amplitudeRamp.setTarget (4.0f);
        // At 50 Hz the period is 60 pixels, and amplitude 4 pushes the peaks past both edges.
        scope.frequencyRamp.setTarget (50.0f);
        const auto image = paintTimes (5);

        for (int x = 0; x < 180; ++x)
        {
            const auto rows = inkRows (image, x);
            ASSERT_FALSE (rows.empty());
            EXPECT_GE (inkCentre (image, x), 0.0f);
            EXPECT_LE (inkCentre (image, x), 335.0f);
        }

        // x 110 and x 130 lie inside the flattened top and bottom runs of the 60-pixel wave.
        EXPECT_NEAR (inkCentre (image, 110), 0.5f, 1.0f) << "flat along the top";
        EXPECT_NEAR (inkCentre (image, 130), 334.5f, 1.0f) << "flat along the bottom";
    }

    TEST_F (OscilloscopeViewTest, TwoViewsScatterDifferentlyAndEveryPaintChanges)
    {
        OscilloscopeView other;
        other.setSize (180, 335);
        scope.noiseRamp.setTarget (0.5f);
        other.noiseRamp.setTarget (0.5f);

        const auto a = paintTimes (3);
        // a is the third paint and b the fourth paint of the same view; c is the fourth paint of
        // the second view.
        const auto b = paintTimes (1);

        for (int i = 0; i < 3; ++i)
            snapshot (other);

        const auto c = snapshot (other);
        int differentAb = 0;
        int differentAc = 0;

        // Only the right half is compared, where the scatter is at full height.
        for (int x = 90; x < 180; ++x)
        {
            differentAb += std::abs (inkCentre (a, x) - inkCentre (b, x)) > 1.0f ? 1 : 0;
            differentAc += std::abs (inkCentre (a, x) - inkCentre (c, x)) > 1.0f ? 1 : 0;
        }

        // More than half of the 90 compared columns must move by more than a pixel.
        EXPECT_GT (differentAb, 45);
        EXPECT_GT (differentAc, 45);
    }

    TEST_F (OscilloscopeViewTest, LetsEveryClickThroughToTheComponentsBelow)
    {
        struct ClickTarget : juce::Component
        {
            void mouseDown (const juce::MouseEvent&) override { ++clicks; }
            int clicks = 0;
        };

        juce::Component parent;
        ClickTarget below;
        parent.setSize (400, 335);
        parent.setVisible (true);
        below.setBounds (200, 50, 150, 40);
        scope.setTopLeftPosition (180, 0);
        parent.addAndMakeVisible (below);
        parent.addAndMakeVisible (scope);

        // Both flags start true, so false results can only come from the view.
        bool clicks = true;
        bool childClicks = true;
        scope.getInterceptsMouseClicks (clicks, childClicks);
        EXPECT_FALSE (clicks);
        EXPECT_FALSE (childClicks);
        // (250, 60) is inside both the scope (x 180 to 360) and below, yet below receives it.
        // (250, 200) is inside the scope only and falls through to parent.
        EXPECT_EQ (parent.getComponentAt (juce::Point<int> (250, 60)), &below);
        EXPECT_EQ (parent.getComponentAt (juce::Point<int> (250, 200)), &parent);

        // This samples a grid of points to check that hitTest refuses every point.
        for (int y = 0; y < 335; y += 17)
            for (int x = 0; x < 180; x += 13)
                EXPECT_FALSE (scope.hitTest (x, y));
    }

    TEST_F (OscilloscopeViewTest, NonFiniteTargetsAndEmptySizesDrawSanely)
    {
        const auto nan = std::numeric_limits<float>::quiet_NaN();
        const auto inf = std::numeric_limits<float>::infinity();

        // An infinite level with a NaN frequency: a flat line, as at 0 Hz.
        scope.amplitudeRamp.setTarget (inf);
        // A NaN frequency gives a flat line, as at 0 Hz, even with an infinite level.
        scope.frequencyRamp.setTarget (nan);

        for (int paint = 0; paint < 5; ++paint)
            EXPECT_FALSE (isBlank (snapshot (scope)));

        // Infinite noise scatters the dots far outside the view, which clips them.
        scope.frequencyRamp.setTarget (inf);
        scope.amplitudeRamp.setTarget (nan);
        scope.noiseRamp.setTarget (inf);
        // The image is not checked; painting just has to go ahead with these targets.
        paintTimes (5);

        // Back to finite targets: the ramps recover and the picture comes to rest.
        scope.amplitudeRamp.setTarget (0.0f);
        scope.noiseRamp.setTarget (0.0f);
        // 100 Hz is the frequency used at the start of the period test.
        scope.frequencyRamp.setTarget (100.0f);
        const auto image = paintTimes (5);

        // Every seventh column sits back on the middle once the ramps have landed.
        for (int x = 0; x < 180; x += 7)
            EXPECT_NEAR (inkCentre (image, x), 167.5f, 1.0f) << "column " << x;

        // A view with no width or height advances its ramps and draws nothing.
        scope.amplitudeRamp.setTarget (1.0f);

        // The view has zero width in one case and zero height in the other.
        for (const auto size : { juce::Point<int> (0, 335), juce::Point<int> (180, 0) })
        {
            scope.setSize (size.x, size.y);
            EXPECT_TRUE (isBlank (paintInto (scope, 180, 335)));
        }

        // Each of the two paints moved the amplitude ramp a quarter of the way from 0 to 1, ending
        // at 0.5, although nothing was drawn.
        EXPECT_EQ (scope.amplitudeRamp.getCurrent(), 0.5f);
    }
}
