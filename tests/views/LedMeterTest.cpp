/*
 * Checks two LED meters: a horizontal width meter with seven LEDs and a vertical output meter with
 * six. Each test paints a meter into an image and reads the opacity and colour at pixels where
 * each LED must sit. The fixture gives both meters solid-colour LED images and fixed sizes. The
 * parameterised suites map input values to per-LED opacities after the three paints the LEDs need
 * to settle. Other tests cover the ramp steps, placement, the disabled state, decibel peaks,
 * non-finite input, click pass-through, empty sizes and the unlit LEDs in the editor's
 * pre-rendered background. Probe coordinates follow an 11-pixel LED spacing at normal scale and a
 * 22-pixel spacing in doubled artwork.
 */
#include "ViewProbe.h"

#include "editor/views/MiniMeter.h"
#include "editor/views/WidthMeter.h"
#include "toolkit/QVBackground.h"

#include <cmath>
#include <limits>

using namespace torvek;
using namespace torvek::test;

namespace
{
    // Each LED image is a single solid colour, so tests can compare pixels exactly. Grey is always
    // the unlit image; the others are lit images.
    const juce::Colour green (0xff20c040);
    const juce::Colour orange (0xffff8000);
    const juce::Colour red (0xffe02020);
    const juce::Colour grey (0xff606060);

    // An LED image of 8 x 8 pixels is drawn at 4 x 4.
    constexpr int ledPixels = 8;

    class LedMeterTest : public GuiTest
    {
    protected:
        LedMeterTest()
        {
            // At 86 x 18 the seven width LEDs have centres at x 11 to 77, and the middle rows are
            // 8 and 9.
            widthMeter.setLedImages (solidImage (ledPixels, ledPixels, green), solidImage (ledPixels, ledPixels, grey));
            widthMeter.setSize (86, 18);
            // The output meter takes three lit images and one unlit image. The colour test below
            // shows LEDs 0 to 3 use the first, LED 4 the second and LED 5 the third.
            outputMeter.setLedImages (solidImage (ledPixels, ledPixels, green),
                solidImage (ledPixels, ledPixels, orange),
                solidImage (ledPixels, ledPixels, red),
                solidImage (ledPixels, ledPixels, grey));
            // At 73 rows high, the bottom LED covers rows 69 to 72, ending on the meter's last
            // row.
            outputMeter.setSize (18, 73);
        }

        /** Paints n times and returns the last picture. */
        static juce::Image paintTimes (juce::Component& meter, int n)
        {
            // If n is 0 the loop never runs and a null image comes back.
            juce::Image image;

            // Each snapshot moves the LED ramps one step, so n chooses how far the animation has
            // gone.
            for (int i = 0; i < n; ++i)
                image = snapshot (meter);

            return image;
        }

        /** Opacity of width-meter LED k (0 = left): a pixel inside the LED, centred at
            x 11 (k + 1) and on the meter's middle row. */
        static float widthLed (const juce::Image& image, int k) { return alphaAt (image, 11 * (k + 1) - 1, 8); }

        /** Opacity of output-meter LED k (0 = bottom), centred horizontally, its bottom edge
            11 k pixels above the meter's bottom. */
        static float outputLed (const juce::Image& image, int k) { return alphaAt (image, 9, 71 - 11 * k); }

        /** The background artwork of a meter at its doubled size. */
        static juce::Image background (LEDMeter& meter)
        {
            // The image starts cleared and transparent, so any ink in it comes from the meter's
            // artwork.
            juce::Image image (juce::Image::ARGB, meter.getWidth() * 2, meter.getHeight() * 2, true);
            juce::Graphics g (image);
            // The meter's bounds are doubled, so the artwork lands at the image origin only while
            // the meter sits at (0, 0), as in this fixture.
            meter.drawBackgroundImage (g, meter.getBounds().toFloat() * 2.0f, { 0.0f, 0.0f });
            return image;
        }

        // Google Test builds a new fixture for each test, so each test starts with fresh meters.
        WidthMeter widthMeter;
        MiniMeter outputMeter;
    };

    // The width meter is symmetric, so four opacities describe all seven LEDs.
    struct WidthCase
    {
        float value;
        // Outer pair, next pair, pair beside the centre, centre.
        float outer, second, inner, centre;
    };

    class WidthMeterOpacity : public LedMeterTest, public ::testing::WithParamInterface<WidthCase>
    {
    };

    // The square root of how far the value is into each LED's range, after the 3 paints the
    // LEDs take to settle. 0.1 is 0.1 / 0.249 of the way into the centre LED's range.
    INSTANTIATE_TEST_SUITE_P (Values,
        WidthMeterOpacity,
        ::testing::Values (WidthCase { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f },
            WidthCase { 0.1f, 0.0f, 0.0f, 0.0f, 0.634f },
            WidthCase { 0.25f, 0.0f, 0.0f, 0.0f, 1.0f },
            WidthCase { 0.5f, 0.0f, 0.0f, 1.0f, 1.0f },
            WidthCase { 0.6f, 0.0f, 0.634f, 1.0f, 1.0f },
            WidthCase { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f }),
        [] (const auto& testInfo)
        { return "Width" + juce::String (juce::roundToInt (testInfo.param.value * 100.0f)).toStdString(); });

    // Worked example for 0.1: sqrt (0.1 / 0.249) = sqrt (0.402) ≈ 0.634 for the centre LED, with
    // the outer LEDs still dark.
    TEST_P (WidthMeterOpacity, LedsAfterThreePaints)
    {
        const auto c = GetParam();
        widthMeter.value = c.value;
        const auto image = paintTimes (widthMeter, 3);

        // LEDs k and 6 - k share a value, mirrored around LED 3 at the centre.
        const float expected[] = { c.outer, c.second, c.inner, c.centre, c.inner, c.second, c.outer };

        // A tolerance of 2/255 allows for 8-bit alpha rounding.
        for (int k = 0; k < 7; ++k)
            EXPECT_NEAR (widthLed (image, k), expected[k], 2.0f / 255.0f) << "LED " << k;

        if (c.centre > 0.5f)
        {
            // This checks colour only, with alpha forced to 1, at x 43, inside LED 3 (centred at x
            // 44).
            EXPECT_LE (colourDistance (image.getPixelAt (11 * 4 - 1, 8).withAlpha (1.0f), green), 2) << "lit LEDs show their image";
        }
        // By the third paint the ramp has landed, so nothing is left to animate.
        EXPECT_FALSE (widthMeter.isAnimating());
    }

    // On each paint an LED moves a third of the gap between where it stood when it took the new
    // value and its target.
    TEST_F (LedMeterTest, NewValueReachesFullOpacityOnTheThirdPaint)
    {
        widthMeter.value = 1.0f;

        // Setting value starts no animation by itself; the next paint picks it up.
        EXPECT_FALSE (widthMeter.isAnimating()) << "the LEDs take their new value when painted";
        int paint = 0;

        for (const auto expected : { 1.0f / 3.0f, 2.0f / 3.0f, 1.0f, 1.0f })
        {
            EXPECT_NEAR (widthLed (snapshot (widthMeter), 0), expected, 2.0f / 255.0f);
            // The ++ runs before the comparison, so paint counts 1 to 4. The meter reports
            // animating only after paints 1 and 2.
            EXPECT_EQ (widthMeter.isAnimating(), ++paint < 3) << "after paint " << paint;
        }

        // And back down from wherever it is.
        widthMeter.value = 0.0f;
        // From full, one step toward 0 removes a third: 1 - 1/3.
        EXPECT_NEAR (widthLed (snapshot (widthMeter), 0), 2.0f / 3.0f, 2.0f / 255.0f);
        widthMeter.value = 1.0f;
        // The ramp restarts at 2/3, so each step is (1 - 2/3) / 3 = 1/9.
        EXPECT_NEAR (widthLed (snapshot (widthMeter), 0), 2.0f / 3.0f + 1.0f / 9.0f, 2.0f / 255.0f);
    }

    TEST_F (LedMeterTest, WidthLedsSitElevenPixelsApartCentredVertically)
    {
        widthMeter.value = 1.0f;
        const auto image = paintTimes (widthMeter, 3);

        for (int k = 0; k < 7; ++k)
        {
            // The centres are 11, 22, …, 77.
            const auto centre = 11 * (k + 1);
            // A 4-row LED on an 18-row meter starts at (18 - 4) / 2 = 7.
            EXPECT_EQ (inkRows (image, centre), (std::vector<int> { 7, 8, 9, 10 })) << "LED " << k;
            // The ink runs from centre - 2 to centre + 1, 4 columns wide, so centre - 3 and centre
            // + 2 stay empty.
            EXPECT_GT (alphaAt (image, centre - 2, 8), 0.9f);
            EXPECT_EQ (alphaAt (image, centre - 3, 8), 0.0f);
            EXPECT_EQ (alphaAt (image, centre + 2, 8), 0.0f);
        }
    }

    TEST_F (LedMeterTest, DisabledWidthMeterShowsNoLitLedsAndDimmedArtwork)
    {
        widthMeter.value = 1.0f;
        widthMeter.setEnabled (false);
        // Even with value 1 and three paints, a disabled meter paints nothing.
        EXPECT_TRUE (isBlank (paintTimes (widthMeter, 3)));

        // Unlit LEDs at twice the scale: 8-pixel images centred at x 22 k, centred vertically.
        const auto dimmed = background (widthMeter);
        // The artwork is captured while disabled, then again after enabling, so the only
        // difference is the enabled state.
        widthMeter.setEnabled (true);
        const auto normal = background (widthMeter);

        for (int k = 1; k <= 7; ++k)
        {
            // Row 18 is the middle of the doubled 36-row artwork.
            EXPECT_EQ (normal.getPixelAt (22 * k, 18), grey) << "LED " << k;
            // The disabled artwork draws the unlit LEDs at 0.4 opacity.
            EXPECT_NEAR (alphaAt (dimmed, 22 * k, 18), 0.4f, 2.0f / 255.0f);
            // x 22 k + 11 lies halfway between two LEDs, where nothing is drawn.
            EXPECT_EQ (alphaAt (normal, 22 * k + 11, 18), 0.0f);
            // An 8-row image centred on 36 rows starts at (36 - 8) / 2 = 14.
            EXPECT_EQ (inkRows (normal, 22 * k), (std::vector<int> { 14, 15, 16, 17, 18, 19, 20, 21 }));
        }
    }

    struct OutputCase
    {
        float decibels;
        // Opacities run from the bottom LED to the top.
        float expected[6];
    };

    class OutputMeterOpacity : public LedMeterTest, public ::testing::WithParamInterface<OutputCase>
    {
    };

    // -30 dB is 9.378 of the 13.614 dB of the third LED's range in; 0 dB 4.149 of the top
    // LED's 4.639.
    INSTANTIATE_TEST_SUITE_P (Levels,
        OutputMeterOpacity,
        ::testing::Values (OutputCase { -100.0f, { 0, 0, 0, 0, 0, 0 } },
            OutputCase { -80.0f, { 0, 0, 0, 0, 0, 0 } },
            OutputCase { -30.0f, { 1, 1, 0.830f, 0, 0, 0 } },
            OutputCase { 0.0f, { 1, 1, 1, 1, 1, 0.9457f } },
            OutputCase { 0.49f, { 1, 1, 1, 1, 1, 1 } },
            OutputCase { 12.0f, { 1, 1, 1, 1, 1, 1 } }),
        [] (const auto& testInfo)
        { return "Level" + juce::String (juce::roundToInt (testInfo.param.decibels * 100.0f)).replace ("-", "Minus").toStdString(); });

    // Traced: -30 dB gives sqrt (9.378 / 13.614) ≈ 0.830, and 0 dB gives sqrt (4.149 / 4.639) ≈
    // 0.9457. 4.639 - 4.149 = 0.49, so the top LED's range ends at 0.49 dB, which is why 0.49 dB
    // lights all six.
    TEST_P (OutputMeterOpacity, LedsAfterThreePaints)
    {
        const auto c = GetParam();
        outputMeter.value = c.decibels;
        const auto image = paintTimes (outputMeter, 3);

        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR (outputLed (image, k), c.expected[k], 2.0f / 255.0f) << "LED " << k;
    }

    TEST_F (LedMeterTest, OutputLedsAreGreenThenOrangeThenRedFromTheBottom)
    {
        // 6 dB is past the top LED's range, so every LED is fully lit and shows its own colour.
        outputMeter.value = 6.0f;
        const auto image = paintTimes (outputMeter, 3);
        const juce::Colour colours[] = { green, green, green, green, orange, red };

        for (int k = 0; k < 6; ++k)
        {
            // Exact equality also means the pixel is fully opaque.
            EXPECT_EQ (image.getPixelAt (9, 71 - 11 * k), colours[k]) << "LED " << k;
            // Row 68 is just above the 4 rows 69 to 72 of LED 0, and likewise for each LED 11 rows
            // up.
            EXPECT_EQ (alphaAt (image, 9, 68 - 11 * k), 0.0f) << "LEDs 11 pixels apart, 4 high";
        }

        // Horizontally centred: 4 pixels from x 7.
        EXPECT_EQ (alphaAt (image, 6, 71), 0.0f);
        // (18 - 4) / 2 = 7, so columns 7 to 10 are lit.
        EXPECT_EQ (alphaAt (image, 7, 71), 1.0f);
        EXPECT_EQ (alphaAt (image, 10, 71), 1.0f);
        EXPECT_EQ (alphaAt (image, 11, 71), 0.0f);
        EXPECT_EQ (inkRows (image, 9).back(), 72) << "LED 0 on the bottom edge";
    }

    TEST_F (LedMeterTest, OutputMeterArtworkColumnFromEighteenPixelsAboveTheBottom)
    {
        // Doubled: 36 x 146; LED k centred at x 18 and at y 146 - 18 - 22 k.
        const auto image = background (outputMeter);

        for (int k = 0; k < 6; ++k)
        {
            // 146 - 18 = 128 is the centre of LED 0.
            const auto centre = 128 - 22 * k;
            EXPECT_EQ (image.getPixelAt (18, centre), grey) << "LED " << k;
            // An 8-row image centred at 128 covers rows 124 to 131, so rows centre - 5 and centre
            // + 4 are empty.
            EXPECT_EQ (alphaAt (image, 18, centre - 5), 0.0f);
            EXPECT_EQ (alphaAt (image, 18, centre + 4), 0.0f);
        }

        EXPECT_EQ (alphaAt (image, 13, 128), 0.0f);
        // It covers columns 14 to 21, 8 wide around x 18.
        EXPECT_EQ (alphaAt (image, 14, 128), 1.0f);
        EXPECT_EQ (alphaAt (image, 21, 128), 1.0f);
        EXPECT_EQ (alphaAt (image, 22, 128), 0.0f);
    }

    TEST_F (LedMeterTest, OutputMeterReadsPeaksInDecibelsAndFallsOneDecibelPerTick)
    {
        EXPECT_EQ (outputMeter.value, -100.0f) << "set up at -100 dB";

        // showPeak takes linear gain: 20 log10 (1) = 0 dB.
        outputMeter.showPeak (1.0f);
        EXPECT_EQ (outputMeter.value, 0.0f);

        for (int tick = 1; tick <= 20; ++tick)
        {
            // A silent peak lowers the reading by 1 dB per call.
            outputMeter.showPeak (0.0f);
            EXPECT_EQ (outputMeter.value, (float) -tick);
        }

        // 20 log10 (0.5) ≈ -6.02 dB is above the fallen -20 dB, so the reading jumps straight up
        // to it.
        outputMeter.showPeak (0.5f);
        EXPECT_NEAR (outputMeter.value, -6.0206f, 1.0e-4f) << "a louder peak shows at once";

        outputMeter.value = -99.5f;
        // Falling from -99.5 would give -100.5, yet the reading stops at -100.
        outputMeter.showPeak (1.0e-5f);
        EXPECT_EQ (outputMeter.value, -100.0f) << "1e-5 or less reads -100 dB";
    }

    TEST_F (LedMeterTest, NonFiniteValuesDrawSanely)
    {
        const auto nan = std::numeric_limits<float>::quiet_NaN();
        const auto inf = std::numeric_limits<float>::infinity();

        struct Case
        {
            float value;
            float lit;
        };

        // Per case: NaN lights no LED, +inf lights all of them, and -inf lights none.
        for (const auto c : { Case { nan, 0.0f }, Case { inf, 1.0f }, Case { -inf, 0.0f } })
        {
            widthMeter.value = c.value;
            outputMeter.value = c.value;
            const auto width = paintTimes (widthMeter, 3);
            const auto output = paintTimes (outputMeter, 3);

            for (int k = 0; k < 6; ++k)
            {
                EXPECT_EQ (widthLed (width, k), c.lit) << c.value << " LED " << k;
                EXPECT_EQ (outputLed (output, k), c.lit) << c.value << " LED " << k;
            }
        }

        // A NaN peak reads as silence; an infinite one lights everything for one tick and is not
        // held on to afterwards.
        outputMeter.value = -20.0f;
        outputMeter.showPeak (nan);
        // The NaN is treated as silence, so the 1 dB fall from -20 still applies.
        EXPECT_EQ (outputMeter.value, -21.0f);
        outputMeter.showPeak (inf);
        EXPECT_EQ (outputLed (paintTimes (outputMeter, 3), 5), 1.0f);
        outputMeter.showPeak (0.0f);
        // The next silent tick reads -100 rather than falling from infinity.
        EXPECT_EQ (outputMeter.value, -100.0f);
        EXPECT_TRUE (isBlank (paintTimes (outputMeter, 3)));
    }

    TEST_F (LedMeterTest, MetersLetClicksThroughToWhatLiesBelow)
    {
        juce::Component parent, below;
        parent.setSize (200, 100);
        parent.setVisible (true);
        below.setBounds (parent.getLocalBounds());
        parent.addAndMakeVisible (below);
        widthMeter.setTopLeftPosition (10, 10);
        outputMeter.setTopLeftPosition (120, 10);
        parent.addAndMakeVisible (widthMeter);
        parent.addAndMakeVisible (outputMeter);

        // (30, 18) is inside the width meter's bounds (x 10 to 96, y 10 to 28), and (128, 40) is
        // inside the output meter's.
        EXPECT_EQ (parent.getComponentAt (juce::Point<int> (30, 18)), &below);
        EXPECT_EQ (parent.getComponentAt (juce::Point<int> (128, 40)), &below);
    }

    TEST_F (LedMeterTest, ZeroSizedMetersAndMissingImagesDrawNothing)
    {
        WidthMeter bare;
        bare.value = 1.0f;
        bare.setSize (86, 18);
        // With no LED images set, neither the LEDs nor the artwork show.
        EXPECT_TRUE (isBlank (paintTimes (bare, 3))) << "no images set";
        EXPECT_TRUE (isBlank (background (bare)));

        widthMeter.value = 1.0f;
        widthMeter.setSize (0, 0);
        outputMeter.value = 1.0f;
        outputMeter.setSize (0, 0);
        // A zero-sized meter draws nothing, even into a 100 x 100 image.
        EXPECT_TRUE (isBlank (paintInto (widthMeter, 100, 100)));
        EXPECT_TRUE (isBlank (paintInto (outputMeter, 100, 100)));
    }

    TEST_F (LedMeterTest, UnlitLedsReachTheEditorsPreRenderedBackground)
    {
        juce::Component container;
        container.setSize (200, 120);
        widthMeter.setTopLeftPosition (20, 30);
        outputMeter.setTopLeftPosition (150, 40);
        container.addAndMakeVisible (widthMeter);
        container.addAndMakeVisible (outputMeter);

        QVBackground background;
        // The rendered image comes out at twice the container's size, as the probe coordinates
        // below assume.
        background.renderBackgroundImage (container, 200.0f, 120.0f);
        const auto* image = background.getRenderedImage();
        // The loops dereference image, so the test stops here if there is none.
        ASSERT_NE (image, nullptr);

        // At twice the scale, from the meters' doubled places.
        for (int k = 1; k <= 7; ++k)
            EXPECT_EQ (image->getPixelAt (40 + 22 * k, 60 + 18), grey) << "width LED " << k;

        // The output meter at (150, 40) doubles to (300, 80). Its LEDs sit at x + 18 and y + 128 -
        // 22 k, as in the artwork test.
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ (image->getPixelAt (300 + 18, 80 + 128 - 22 * k), grey) << "output LED " << k;

        // x 51 lies between the width meter's doubled left edge at x 40 and its first LED at x 62,
        // where no LED is drawn.
        EXPECT_NE (image->getPixelAt (40 + 11, 78), grey);
    }
}
