/*
 * Checks TorvekKnob's mouse handling and drawing against a RecordingDelegate that logs began,
 * changed, ended, entered and exited calls. A vertical drag changes the value by travel times 0.45
 * over the larger of the height and 60, a tenth of that with alt, measured step by step and
 * clamped to 0..1. A wheel step changes the value without a gesture, and a double-click sets the
 * delegate's default inside one. A disabled knob only reports enter and exit. The value turns the
 * image, or the fallback disc's dot, up to 3π/4 either side of straight up.
 */
#include "ToolkitTestSupport.h"

#include "toolkit/QVImageKnob.h"
#include "toolkit/TorvekKnob.h"

using namespace torvek;
using namespace torvek::test;

namespace
{
    class KnobTest : public GuiTest
    {
    protected:
        KnobTest()
        {
            // Every test starts from parameter 7, a 42-pixel knob and a value of 0.5, so that both
            // limits can be reached.
            knob.setParameterIndex (7);
            knob.setDelegate (&delegate);
            knob.setBounds (0, 0, 42, 42);
            knob.setValue (0.5f);
        }

        RecordingDelegate delegate;
        TorvekKnob knob;
    };

    struct DragCase
    {
        int height;
        int dx;
        int dy;
        bool alt;
        float expectedChange;
    };

    // Names each parameterised case after its height, movement and alt flag, as in
    // 42px_d0_-10_alt.
    void PrintTo (const DragCase& c, std::ostream* os)
    {
        *os << c.height << "px_d" << c.dx << "_" << c.dy << (c.alt ? "_alt" : "");
    }

    class KnobDragTest : public KnobTest
                       , public ::testing::WithParamInterface<DragCase>
    {
    };

    /** A knob image whose only mark is a bar from the centre straight up. */
    juce::Image pointerImage()
    {
        juce::Image image (juce::Image::ARGB, 84, 84, true);
        // The bar covers x 38 to 45 and y 0 to 39, running from the top edge to just short of the
        // centre at 42. At half size it covers x 19 to 22 and y 0 to 19 of the knob.
        image.clear ({ 38, 0, 8, 40 }, juce::Colours::red);
        return image;
    }

    bool isRed (juce::Colour c)
    {
        // The loose thresholds allow for antialiasing at the rotated bar's edges.
        return c.getRed() > 200 && c.getGreen() < 60 && c.getAlpha() > 200;
    }
}

TEST_P (KnobDragTest, MovesByVerticalTravelOverHeightAtLeastSixty)
{
    const auto& param = GetParam();
    knob.setSize (param.height, param.height);
    const juce::Point<int> press (10, param.height / 2);

    pressDragRelease (knob, press, { press + juce::Point<int> (param.dx, param.dy) }, param.alt ? altKey() : juce::ModifierKeys());

    // On a 42-pixel knob, 10 pixels up gives 10 × 0.45 / 60 = 0.075, because 60 replaces the
    // smaller height. A 200-pixel knob uses its own height, and a purely sideways drag changes
    // nothing.
    EXPECT_NEAR (knob.getValue() - 0.5f, param.expectedChange, 1.0e-6f);
    ASSERT_EQ (delegate.kinds(), (std::vector<Kind> { Kind::began, Kind::changed, Kind::ended }));
    EXPECT_EQ (delegate.calls[1].value, knob.getValue());
    EXPECT_EQ (delegate.calls[1].index, 7);
    EXPECT_EQ (delegate.calls[1].widget, &knob);
}

INSTANTIATE_TEST_SUITE_P (Knob,
    KnobDragTest,
    ::testing::Values (DragCase { 42, 0, -10, false, 0.075f },
        DragCase { 42, 0, -10, true, 0.0075f },
        DragCase { 42, 0, 10, false, -0.075f },
        DragCase { 200, 0, -10, false, 10.0f * 0.45f / 200.0f },
        DragCase { 42, 30, 0, false, 0.0f }));

TEST_F (KnobTest, EachDragStepMeasuresFromThePreviousOne)
{
    pressDragRelease (knob, { 21, 30 }, { { 21, 25 }, { 21, 20 }, { 21, 10 } });

    // 20 pixels upwards in all: 20 x 0.45 / 60.
    EXPECT_NEAR (knob.getValue(), 0.5f + 0.15f, 1.0e-6f);
    EXPECT_EQ (delegate.kinds(), (std::vector<Kind> { Kind::began, Kind::changed, Kind::changed, Kind::changed, Kind::ended }));
}

TEST_F (KnobTest, DraggingPastEitherEndHoldsTheLimitAndStillReports)
{
    // The first drag already passes the top limit. The second step adds nothing more, yet both
    // still report.
    pressDragRelease (knob, { 21, 21 }, { { 21, -200 }, { 21, -400 } });
    EXPECT_EQ (knob.getValue(), 1.0f);

    pressDragRelease (knob, { 21, 21 }, { { 21, 400 }, { 21, 800 } });
    EXPECT_EQ (knob.getValue(), 0.0f);

    std::vector<float> reported;

    for (const auto& call : delegate.calls)
        if (call.kind == Kind::changed)
            reported.push_back (call.value);

    // Each step past a limit reports changed with the clamped value, giving two 1s and then two
    // 0s.
    EXPECT_EQ (reported, (std::vector<float> { 1.0f, 1.0f, 0.0f, 0.0f }));
}

TEST_F (KnobTest, WheelStepsChangeTheValueWithoutAGesture)
{
    knob.mouseWheelMove (mouseAt (knob, { 21, 21 }), wheel (0.25f));
    // A wheel delta of 0.25 adds 0.05, and with alt 0.005.
    EXPECT_NEAR (knob.getValue(), 0.55f, 1.0e-6f);

    knob.mouseWheelMove (mouseAt (knob, { 21, 21 }, altKey()), wheel (0.25f));
    EXPECT_NEAR (knob.getValue(), 0.555f, 1.0e-6f);

    // The horizontal delta plays no part; the value stays inside 0..1.
    knob.mouseWheelMove (mouseAt (knob, { 21, 21 }), wheel (0.0f, 5.0f));
    EXPECT_NEAR (knob.getValue(), 0.555f, 1.0e-6f);
    knob.mouseWheelMove (mouseAt (knob, { 21, 21 }), wheel (40.0f));
    EXPECT_EQ (knob.getValue(), 1.0f);

    EXPECT_EQ (delegate.kinds(), (std::vector<Kind> (4, Kind::changed)));
}

TEST_F (KnobTest, DoubleClickResetsToTheDefaultInsideAGesture)
{
    delegate.defaultValue = 0.25f;
    knob.mouseDoubleClick (mouseAt (knob, { 21, 21 }));

    EXPECT_EQ (knob.getValue(), 0.25f);
    ASSERT_EQ (delegate.kinds(), (std::vector<Kind> { Kind::began, Kind::changed, Kind::ended }));
    EXPECT_EQ (delegate.calls[1].value, 0.25f);

    // The owner's default is stored as given, even outside 0..1.
    delegate.defaultValue = 1.75f;
    knob.mouseDoubleClick (mouseAt (knob, { 21, 21 }));
    EXPECT_EQ (knob.getValue(), 1.75f);

    // Without a delegate there is no default to ask for, so a double-click leaves the value as it
    // was.
    TorvekKnob orphan;
    orphan.setValue (0.3f);
    orphan.mouseDoubleClick (mouseAt (orphan, { 21, 21 }));
    EXPECT_EQ (orphan.getValue(), 0.3f);
}

TEST_F (KnobTest, DisabledKnobReportsOnlyEnterAndExit)
{
    knob.setEnabled (false);
    delegate.defaultValue = 0.9f;

    knob.mouseEnter (mouseAt (knob, { 21, 21 }));
    // The press, drag and release, the double-click and the wheel all leave the value and the log
    // untouched.
    pressDragRelease (knob, { 21, 21 }, { { 21, 0 } });
    knob.mouseDoubleClick (mouseAt (knob, { 21, 21 }));
    knob.mouseWheelMove (mouseAt (knob, { 21, 21 }), wheel (1.0f));
    knob.mouseExit (mouseAt (knob, { 21, 21 }));

    EXPECT_EQ (knob.getValue(), 0.5f);
    EXPECT_EQ (delegate.kinds(), (std::vector<Kind> { Kind::entered, Kind::exited }));
}

TEST_F (KnobTest, ImageTurnsAboutItsCentreWithTheValue)
{
    knob.knobImage = pointerImage();

    struct Case
    {
        float value;
        juce::Point<int> onPointer;
        juce::Point<int> offPointer;
    };

    // 135 degrees either side of straight up; the 84-pixel image shows at half size.
    for (const auto& c : { Case { 0.5f, { 21, 6 }, { 29, 29 } }, Case { 1.0f, { 29, 29 }, { 21, 6 } }, Case { 0.0f, { 13, 29 }, { 29, 29 } } })
    {
        knob.setValue (c.value);
        const auto image = snapshot (knob);
        EXPECT_TRUE (isRed (image.getPixelAt (c.onPointer.x, c.onPointer.y))) << "value " << c.value;
        EXPECT_FALSE (isRed (image.getPixelAt (c.offPointer.x, c.offPointer.y))) << "value " << c.value;
    }
}

TEST_F (KnobTest, WithoutImageDrawsADiscWithADot)
{
    knob.setValue (0.5f);
    auto image = snapshot (knob);
    EXPECT_GT (image.getPixelAt (21, 5).getBrightness(), 0.9f);   // dot straight up
    EXPECT_LT (image.getPixelAt (21, 21).getBrightness(), 0.2f);  // disc
    EXPECT_GT (image.getPixelAt (21, 21).getAlpha(), 100);
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);            // outside the disc

    knob.setValue (1.0f);
    image = snapshot (knob);
    EXPECT_LT (image.getPixelAt (21, 5).getBrightness(), 0.2f);
    EXPECT_GT (image.getPixelAt (32, 32).getBrightness(), 0.9f);  // turned 135 degrees clockwise
}

TEST_F (KnobTest, AngleSpansThreeQuartersOfPiEitherSide)
{
    // 2.3561945 is 3π/4, that is 135 degrees.
    EXPECT_FLOAT_EQ (knob.getAngle (0.0f), -2.3561945f);
    EXPECT_FLOAT_EQ (knob.getAngle (0.5f), 0.0f);
    EXPECT_FLOAT_EQ (knob.getAngle (1.0f), 2.3561945f);
}
