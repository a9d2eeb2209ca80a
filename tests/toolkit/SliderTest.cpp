/*
 * Tests the input handling, painting and hit testing of QVSlider, TorvekSlider and
 * TorvekTriangleSlider, using the support helpers to send mouse and wheel events, record delegate
 * calls and take snapshots. The drag, wheel, double-click and disabled tests compare the value
 * change with the kinds of delegate call reported. The painting tests give a slider a solid thumb
 * image and count its pixels in a snapshot. The TorvekSlider tests check that hitTest and the
 * parent's getComponentAt accept only a square around the cap, and that dimming blends the cap but
 * not its shadow.
 */
#include "ToolkitTestSupport.h"

#include "toolkit/QVSlider.h"
#include "toolkit/TorvekSlider.h"
#include "toolkit/TorvekTriangleSlider.h"

using namespace torvek;
using namespace torvek::test;

namespace
{
    // One drag: component size, orientation, offset from the centre, whether Alt is held, and the
    // value change expected from the starting 0.5.
    struct DragCase
    {
        int width;
        int height;
        bool horizontal;
        int dx;
        int dy;
        bool alt;
        float expectedChange;
    };

    // Gives each parameter a readable name in test output, such as 98x145_d0_-10.
    void PrintTo (const DragCase& c, std::ostream* os)
    {
        *os << c.width << "x" << c.height << (c.horizontal ? "_horizontal" : "") << "_d" << c.dx << "_" << c.dy << (c.alt ? "_alt" : "");
    }

    class SliderDragTest : public GuiTest
                         , public ::testing::WithParamInterface<DragCase>
    {
    };

    // Counts the pixels in area whose colourDistance to colour is below 8.
    int countColour (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
    {
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (colourDistance (image.getPixelAt (x, y), colour) < 8)
                    ++count;

        return count;
    }
}

TEST_P (SliderDragTest, MovesOnePixelPerDivisorAlongItsAxis)
{
    const auto& param = GetParam();
    RecordingDelegate delegate;
    QVSlider slider;
    slider.setParameterIndex (5);
    slider.setDelegate (&delegate);
    slider.setBounds (0, 0, param.width, param.height);
    slider.horizontal = param.horizontal;

    // A new QVSlider starts at 0.5.
    EXPECT_EQ (slider.getValue(), 0.5f);

    const juce::Point<int> press (param.width / 2, param.height / 2);
    // Press at the centre, move once by (dx, dy), then release.
    pressDragRelease (slider, press, { press + juce::Point<int> (param.dx, param.dy) }, param.alt ? altKey() : juce::ModifierKeys());

    EXPECT_NEAR (slider.getValue() - 0.5f, param.expectedChange, 1.0e-6f);
    // Each drag reports began, one changed and ended, even when an off-axis move leaves the value
    // as it was.
    ASSERT_EQ (delegate.kinds(), (std::vector<Kind> { Kind::began, Kind::changed, Kind::ended }));
    // The changed call carries the final value.
    EXPECT_EQ (delegate.calls[1].value, slider.getValue());
}

// The change is the on-axis move divided by the length along the axis: moving up 10 on a 145-high
// slider gives +10/145. A 40-pixel length divides by 60 instead in both orientations, Alt makes
// the change ten times smaller, and moves across the axis change nothing.
INSTANTIATE_TEST_SUITE_P (Slider,
    SliderDragTest,
    ::testing::Values (DragCase { 98, 145, false, 0, -10, false, 10.0f / 145.0f },
        DragCase { 98, 124, false, 0, -10, false, 10.0f / 124.0f },
        DragCase { 36, 149, false, 0, 10, false, -10.0f / 149.0f },
        DragCase { 36, 40, false, 0, -10, false, 10.0f / 60.0f },
        DragCase { 98, 145, false, 0, -10, true, 1.0f / 145.0f },
        DragCase { 98, 145, false, 25, 0, false, 0.0f },
        DragCase { 200, 30, true, 10, 0, false, 10.0f / 200.0f },
        DragCase { 200, 30, true, -10, 0, true, -1.0f / 200.0f },
        DragCase { 40, 30, true, 10, 0, false, 10.0f / 60.0f },
        DragCase { 200, 30, true, 0, -20, false, 0.0f }));

TEST_F (GuiTest, SliderClampsAtBothEndsAndStillReports)
{
    RecordingDelegate delegate;
    QVSlider slider;
    slider.setDelegate (&delegate);
    slider.setBounds (0, 0, 36, 149);

    // Two moves past the top both report changed, although the second leaves the value at 1.
    pressDragRelease (slider, { 18, 70 }, { { 18, -300 }, { 18, -310 } });
    EXPECT_EQ (slider.getValue(), 1.0f);
    // A new gesture past the bottom clamps to 0.
    pressDragRelease (slider, { 18, 70 }, { { 18, 600 } });
    EXPECT_EQ (slider.getValue(), 0.0f);

    EXPECT_EQ (delegate.kinds(), (std::vector<Kind> { Kind::began, Kind::changed, Kind::changed, Kind::ended, Kind::began, Kind::changed, Kind::ended }));
}

TEST_F (GuiTest, SliderWheelAddsAFifthOfTheDeltaInEitherOrientation)
{
    for (const auto horizontal : { false, true })
    {
        RecordingDelegate delegate;
        QVSlider slider;
        slider.setDelegate (&delegate);
        slider.setBounds (0, 0, 60, 60);
        slider.horizontal = horizontal;

        // A wheel delta of 0.25 adds 0.25 / 5 = 0.05 in either orientation.
        slider.mouseWheelMove (mouseAt (slider, { 5, 5 }), wheel (0.25f, 3.0f));
        EXPECT_NEAR (slider.getValue(), 0.55f, 1.0e-6f);
        // With Alt it adds a tenth of that: -0.25 / 5 / 10 = -0.005, giving 0.545.
        slider.mouseWheelMove (mouseAt (slider, { 5, 5 }, altKey()), wheel (-0.25f));
        EXPECT_NEAR (slider.getValue(), 0.545f, 1.0e-6f);
        // -10 / 5 = -2, clamped at 0.
        slider.mouseWheelMove (mouseAt (slider, { 5, 5 }), wheel (-10.0f));
        EXPECT_EQ (slider.getValue(), 0.0f);

        // Wheel steps report only changed, with no began or ended.
        EXPECT_EQ (delegate.kinds(), (std::vector<Kind> (3, Kind::changed)));
    }
}

TEST_F (GuiTest, SliderDoubleClickAndDisabledSlider)
{
    RecordingDelegate delegate;
    // The delegate supplies the value a double click restores.
    delegate.defaultValue = 0.2f;
    TorvekTriangleSlider slider;
    slider.setParameterIndex (3);
    slider.setDelegate (&delegate);
    slider.setBounds (0, 0, 36, 149);

    // A double click sets the delegate's default as one began, changed, ended gesture.
    slider.mouseDoubleClick (mouseAt (slider, { 5, 5 }));
    EXPECT_EQ (slider.getValue(), 0.2f);
    EXPECT_EQ (delegate.kinds(), (std::vector<Kind> { Kind::began, Kind::changed, Kind::ended }));

    delegate.calls.clear();
    // While disabled, only entering and leaving are reported, and the value stays at 0.2.
    slider.setEnabled (false);
    slider.mouseEnter (mouseAt (slider, { 5, 5 }));
    pressDragRelease (slider, { 5, 70 }, { { 5, 10 } });
    slider.mouseWheelMove (mouseAt (slider, { 5, 5 }), wheel (1.0f));
    slider.mouseDoubleClick (mouseAt (slider, { 5, 5 }));
    slider.mouseExit (mouseAt (slider, { 5, 5 }));

    EXPECT_EQ (slider.getValue(), 0.2f);
    EXPECT_EQ (delegate.kinds(), (std::vector<Kind> { Kind::entered, Kind::exited }));
}

TEST_F (GuiTest, SliderThumbRunsFromBottomToTop)
{
    QVSlider slider;
    slider.setBounds (0, 0, 36, 100);
    // A 20 × 10 image gives a 10 × 5 thumb, half its size each way.
    slider.setThumbImage (solidImage (20, 10, juce::Colours::red));
    EXPECT_EQ (slider.thumbWidth, 10.0f);
    EXPECT_EQ (slider.thumbHeight, 5.0f);

    // Value 1: the thumb's top edge at y = 0, centred across (x 13 to 23).
    slider.setValue (1.0f);
    auto image = snapshot (slider);
    EXPECT_EQ (countColour (image, { 13, 0, 10, 5 }, juce::Colours::red), 50);
    EXPECT_EQ (countColour (image, { 0, 5, 36, 95 }, juce::Colours::red), 0);

    // Value 0: its bottom edge at the bottom.
    slider.setValue (0.0f);
    image = snapshot (slider);
    EXPECT_EQ (countColour (image, { 13, 95, 10, 5 }, juce::Colours::red), 50);
    EXPECT_EQ (countColour (image, { 0, 0, 36, 95 }, juce::Colours::red), 0);
}

TEST_F (GuiTest, HorizontalSliderThumbRunsFromLeftToRight)
{
    QVSlider slider;
    slider.setBounds (0, 0, 100, 30);
    // A 20 × 12 image gives a 10 × 6 thumb.
    slider.setThumbImage (solidImage (20, 12, juce::Colours::red));
    slider.horizontal = true;

    slider.setValue (1.0f);
    const auto image = snapshot (slider);
    // Value 1 puts the thumb at the right end, x 90 to 99, centred down at y (30 - 6) / 2 = 12: 60
    // red pixels.
    EXPECT_EQ (countColour (image, { 90, 12, 10, 6 }, juce::Colours::red), 60);
    EXPECT_EQ (countColour (image, { 0, 0, 90, 30 }, juce::Colours::red), 0);
}

TEST_F (GuiTest, SlidersWithoutThumbImage)
{
    // The plain slider shows its grey track (its thumb has no size).
    QVSlider slider;
    slider.setBounds (0, 0, 36, 100);
    auto image = snapshot (slider);
    // Column 17, the middle of 36, shows the grey track, while column 5 beside it stays empty.
    EXPECT_LT (colourDistance (image.getPixelAt (17, 50), juce::Colour (0xff333333)), 8);
    EXPECT_EQ (image.getPixelAt (5, 50).getAlpha(), 0);

    // So does the product's slider without its cap, rather than vanishing.
    TorvekSlider torvekSlider;
    torvekSlider.setBounds (0, 0, 98, 145);
    image = snapshot (torvekSlider);
    EXPECT_LT (colourDistance (image.getPixelAt (48, 70), juce::Colour (0xff333333)), 8);

    // The triangle slider draws nothing at all.
    TorvekTriangleSlider triangle;
    triangle.setBounds (0, 0, 36, 100);
    image = snapshot (triangle);
    // 36 × 100 = 3600, so every pixel is transparent.
    EXPECT_EQ (countColour (image, image.getBounds(), juce::Colours::transparentBlack), 3600);
}

TEST_F (GuiTest, TriangleThumbSitsAtTheLeftEdge)
{
    TorvekTriangleSlider slider;
    slider.setBounds (0, 0, 36, 149);
    // A 16 × 18 image gives an 8 × 9 thumb.
    slider.setThumbImage (solidImage (16, 18, juce::Colours::blue));
    slider.setValue (1.0f);

    const auto image = snapshot (slider);
    // At value 1 the thumb fills x 0 to 7 and y 0 to 8, 72 pixels, with none further right.
    EXPECT_EQ (countColour (image, { 0, 0, 8, 9 }, juce::Colours::blue), 72);
    EXPECT_EQ (countColour (image, { 8, 0, 28, 149 }, juce::Colours::blue), 0);
}

TEST_F (GuiTest, TorvekSliderTakesClicksOnlyInTheSquareAroundItsCap)
{
    TorvekSlider slider;
    slider.setBounds (0, 0, 98, 145);
    slider.setThumbImage (solidImage (60, 40, juce::Colours::red)); // cap 30 x 20

    // The value to set, the point to test, and whether hitTest should accept it.
    struct Case
    {
        float value;
        int x;
        int y;
        bool hit;
    };

    // left = (98 - 52) / 2 = 23; top = (1 - v) x (145 - 20) - 17, never above 0.
    for (const auto& c : { Case { 1.0f, 23, 0, true },
             Case { 1.0f, 22, 0, false },
             Case { 1.0f, 74, 51, true },
             Case { 1.0f, 75, 10, false },
             Case { 1.0f, 40, 52, false },
             Case { 0.0f, 50, 108, true },
             Case { 0.0f, 50, 107, false },
             Case { 0.0f, 50, 144, true },
             Case { 0.5f, 50, 46, true },
             Case { 0.5f, 50, 45, false } })
    {
        // Worked from the formula: value 1 gives -17, held at 0, so rows 0 to 51 and columns 23 to
        // 74 hit. Value 0 gives 108, so rows 108 to the bottom hit. Value 0.5 gives 45.5, where
        // row 45 misses and row 46 hits.
        slider.setValue (c.value);
        EXPECT_EQ (slider.hitTest (c.x, c.y), c.hit) << "value " << c.value << " at " << c.x << ", " << c.y;
    }
}

TEST_F (GuiTest, OverlappingTorvekSlidersEachTakeClicksOnTheirOwnCap)
{
    juce::Component parent;
    parent.setSize (200, 200);
    parent.setVisible (true);
    TorvekSlider lower, upper;

    for (auto* s : { &lower, &upper })
    {
        s->setThumbImage (solidImage (60, 40, juce::Colours::red));
        parent.addAndMakeVisible (s);
    }

    lower.setBounds (0, 0, 98, 145);
    // upper starts 56 pixels to the right, so the two rectangles overlap from x 56 to 97.
    upper.setBounds (56, 0, 98, 145);
    // lower's cap square covers x 23 to 74 and y 0 to 51; upper's covers x 79 to 130 from y 108
    // down.
    lower.setValue (1.0f);
    upper.setValue (0.0f);

    // Inside both rectangles: near the top only the lower slider's cap square is there.
    EXPECT_EQ (parent.getComponentAt (70, 10), &lower);
    // Near the bottom only the upper one's.
    EXPECT_EQ (parent.getComponentAt (90, 120), &upper);
    // Neither square: the click goes through to the parent.
    EXPECT_EQ (parent.getComponentAt (70, 80), &parent);
}

TEST_F (GuiTest, TorvekSliderDimsItsCapButNotItsShadow)
{
    TorvekSlider slider;
    slider.setBounds (0, 0, 98, 145);
    slider.setThumbImage (solidImage (60, 40, juce::Colours::red));
    // A blue shadow of the same size, over which the cap is drawn.
    slider.shadowImage = solidImage (60, 40, juce::Colours::blue);
    slider.setValue (1.0f);

    // The cap hangs at the left edge.
    auto image = snapshot (slider);
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colours::red);
    // x 35 lies outside both the cap and its shadow.
    EXPECT_EQ (image.getPixelAt (35, 5).getAlpha(), 0);

    slider.setDimmed (true);
    EXPECT_TRUE (slider.isDimmed());
    image = snapshot (slider);
    const auto blended = image.getPixelAt (5, 5);
    // Dimming draws the cap at 60% over the undimmed blue shadow: red 255 × 0.6 = 153 and blue 255
    // × 0.4 = 102, still opaque.
    EXPECT_NEAR (blended.getRed(), 153, 2);
    EXPECT_NEAR (blended.getBlue(), 102, 2);
    EXPECT_EQ (blended.getAlpha(), 255);
}
