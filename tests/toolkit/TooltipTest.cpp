/*
 * Tests QVTooltip's placement, its choice of parent, its fade timing and its painting. The fixture
 * builds a host window, an editor, a container and a widget. steps() calls timerStep directly, so
 * fade times are counted in ticks rather than milliseconds. showFor is the entry point: it
 * reparents and positions the tooltip, clears its text, sets showing and starts the fade timer.
 * The tests then either tick the fade or read bounds and pixels.
 */
#include "ToolkitTestSupport.h"

#include "toolkit/QVTooltip.h"

using namespace torvek;
using namespace torvek::test;

namespace
{
    /** An editor-like tree: host window > editor > widget container > widget. */
    class TooltipTest : public GuiTest
    {
    protected:
        TooltipTest()
        {
            hostWindow.setSize (1024, 335);
            hostWindow.addAndMakeVisible (editor);
            editor.setBounds (0, 0, 1024, 335);
            editor.addAndMakeVisible (widgetContainer);
            widgetContainer.setBounds (editor.getLocalBounds());
            widgetContainer.addAndMakeVisible (widget);
            // Widget centre (370, 205). Showing a 70 x 20 tooltip above it with offset -12 gives x
            // 370 - 35 = 335 and y 184 - 20 - 12 = 152.
            widget.setBounds (349, 184, 42, 42);
        }

        void steps (int count)
        {
            for (int i = 0; i < count; ++i)
                tooltip.timerStep();
        }

        juce::Component hostWindow, editor, widgetContainer, widget;
        QVTooltip tooltip;
    };

    class TooltipPanel : public juce::Component
                       , public QVTooltipParent
    {
    };
}

TEST_F (TooltipTest, StartsInvisibleAndIgnoresTheMouse)
{
    EXPECT_EQ (tooltip.getAlpha(), 0.0f);
    bool self = true, children = true;
    tooltip.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
}

TEST_F (TooltipTest, SitsAboveTheWidgetInTheOutermostContainer)
{
    // Set so the test can see showFor clearing the text.
    tooltip.text = "old";
    tooltip.showFor (&widget, 70, 20, QVTooltip::above, juce::Justification::centred, 0.0f, { 0.0f, -12.0f });

    // The tooltip goes into the editor, the child of the parentless host window, not the host
    // window itself. It is added as the last, topmost child.
    EXPECT_EQ (tooltip.getParentComponent(), &editor);
    EXPECT_EQ (editor.getIndexOfChildComponent (&tooltip), editor.getNumChildComponents() - 1);
    EXPECT_TRUE (tooltip.isVisible());
    EXPECT_EQ (tooltip.getBounds(), juce::Rectangle<int> (335, 152, 70, 20));
    EXPECT_TRUE (tooltip.showing);
    EXPECT_TRUE (tooltip.text.isEmpty());
    EXPECT_TRUE (tooltip.isFadeTimerRunning());
}

TEST_F (TooltipTest, PlacementsAroundTheWidget)
{
    widget.setBounds (100, 100, 40, 20);

    struct Case
    {
        int placement;
        juce::Point<int> topLeft;
    };

    // Centre (120, 110); tooltip 30 x 10; margin 4.
    for (const auto& c : { Case { 0, { 105, 86 } },
             Case { 1, { 144, 105 } },
             Case { 2, { 105, 124 } },
             Case { 3, { 66, 105 } },
             Case { 4, { 66, 86 } },
             Case { 5, { 144, 86 } },
             Case { 6, { 66, 124 } },
             Case { 7, { 144, 124 } },
             Case { 8, { 105, 105 } },
             Case { -1, { 105, 105 } } })
    {
        tooltip.showFor (&widget, 30, 10, c.placement, juce::Justification::centred, 4.0f, {});
        EXPECT_EQ (tooltip.getBounds(), juce::Rectangle<int> (c.topLeft.x, c.topLeft.y, 30, 10)) << "placement " << c.placement;
    }

    // The offset moves the centre; the sum is truncated toward zero.
    widget.setBounds (0, 0, 10, 10);
    // Centre (5, 5) minus half of 31 gives x -10.5, truncated to -10. The y value 5 - 5 + 2.5
    // gives 2.
    tooltip.showFor (&widget, 31, 10, 8, juce::Justification::centred, 0.0f, { 0.0f, 2.5f });
    EXPECT_EQ (tooltip.getPosition(), juce::Point<int> (-10, 2));
}

TEST_F (TooltipTest, ATooltipParentOnTheWayTakesTheTooltip)
{
    TooltipPanel panel;
    widgetContainer.addAndMakeVisible (panel);
    panel.setBounds (300, 100, 200, 200);
    juce::Component inner;
    panel.addAndMakeVisible (inner);
    inner.setBounds (10, 10, 100, 100);
    // Widget at (5, 20) in inner at (10, 10) is at (15, 30) in the panel, centre (36, 51). Above:
    // x 36 - 35 = 1, y 30 - 20 = 10.
    widget.setBounds (5, 20, 42, 42);
    inner.addAndMakeVisible (widget);

    tooltip.showFor (&widget, 70, 20, QVTooltip::above, juce::Justification::centred, 0.0f, {});

    // The nearest QVTooltipParent wins over the editor higher up.
    EXPECT_EQ (tooltip.getParentComponent(), &panel);
    EXPECT_EQ (tooltip.getBounds(), juce::Rectangle<int> (1, 10, 70, 20));
}

TEST_F (TooltipTest, ShowingForNothingStillStartsTheFade)
{
    tooltip.setBounds (1, 2, 3, 4);
    tooltip.text = "x";
    // Without a widget, the bounds and parent stay as they were, but the text is cleared, showing
    // and justification are set and the fade still starts.
    tooltip.showFor (nullptr, 70, 20, 0, juce::Justification::centredLeft, 0.0f, {});

    EXPECT_EQ (tooltip.getBounds(), juce::Rectangle<int> (1, 2, 3, 4));
    EXPECT_EQ (tooltip.getParentComponent(), nullptr);
    EXPECT_TRUE (tooltip.text.isEmpty());
    EXPECT_TRUE (tooltip.showing);
    EXPECT_EQ (tooltip.justification, (int) juce::Justification::centredLeft);
    EXPECT_TRUE (tooltip.isFadeTimerRunning());
}

TEST_F (TooltipTest, FadesInOverTenTicksAndOutOverFifteen)
{
    tooltip.showFor (&widget, 70, 20, 0, juce::Justification::centred, 0.0f, {});

    // The level rises 0.1 a tick, so the alpha reaches 1 on the tenth tick. The level goes on to
    // 1.5 and holds there, and the timer keeps running while showing.
    steps (9);
    EXPECT_LT (tooltip.getAlpha(), 1.0f);
    steps (1);
    EXPECT_EQ (tooltip.getAlpha(), 1.0f);
    steps (5);
    EXPECT_EQ (tooltip.getLevel(), 1.5f);
    steps (20);
    EXPECT_EQ (tooltip.getLevel(), 1.5f);
    EXPECT_TRUE (tooltip.isFadeTimerRunning());

    // Falling by 0.1 a tick from 1.5: the alpha stays full for four ticks...
    tooltip.showing = false;
    steps (4);
    EXPECT_GT (tooltip.getLevel(), 1.0f);
    EXPECT_EQ (tooltip.getAlpha(), 1.0f);
    steps (1);
    EXPECT_LT (tooltip.getLevel(), 1.0f);

    // ...and is gone on the fifteenth, when the timer stops.
    steps (9);
    EXPECT_GT (tooltip.getAlpha(), 0.0f);
    EXPECT_TRUE (tooltip.isFadeTimerRunning());
    steps (1);
    EXPECT_EQ (tooltip.getLevel(), 0.0f);
    EXPECT_EQ (tooltip.getAlpha(), 0.0f);
    EXPECT_FALSE (tooltip.isFadeTimerRunning());

    // It stays in its container, invisible.
    EXPECT_EQ (tooltip.getParentComponent(), &editor);
}

// After three ticks up, the level is near 0.3. Hiding lets it fall to exactly 0 within three or
// four ticks, and each tick must lower it.
TEST_F (TooltipTest, HidingEarlyFallsFromWhereTheLevelWas)
{
    tooltip.showFor (&widget, 70, 20, 0, juce::Justification::centred, 0.0f, {});
    steps (3);
    tooltip.showing = false;

    // The level falls from about 0.3 by 0.1 a tick (single-precision steps leave a trace on
    // the third), is clamped at 0 and the timer stops on the tick that reaches it.
    auto ticks = 0;

    for (auto previous = tooltip.getLevel(); tooltip.isFadeTimerRunning() && ticks < 10; ++ticks)
    {
        steps (1);
        EXPECT_LT (tooltip.getLevel(), previous);
        EXPECT_GE (tooltip.getLevel(), 0.0f);
        EXPECT_EQ (tooltip.isFadeTimerRunning(), tooltip.getLevel() > 0.0f);
        previous = tooltip.getLevel();
    }

    EXPECT_GE (ticks, 3);
    EXPECT_LE (ticks, 4);
    EXPECT_EQ (tooltip.getLevel(), 0.0f);

    // Shown again while fading out, it fades back in from where it is.
    tooltip.showFor (&widget, 70, 20, 0, juce::Justification::centred, 0.0f, {});
    steps (4);
    tooltip.showing = false;
    steps (1);
    tooltip.showFor (&widget, 70, 20, 0, juce::Justification::centred, 0.0f, {});
    steps (1);
    EXPECT_NEAR (tooltip.getLevel(), 0.4f, 1.0e-6f);
}

TEST_F (TooltipTest, HiddenBeforeTheFirstTickTheTimerRunsOn)
{
    tooltip.showFor (&widget, 70, 20, 0, juce::Justification::centred, 0.0f, {});
    tooltip.showing = false;
    // The level stays at 0, yet the timer is expected to keep running after five ticks.
    steps (5);
    EXPECT_EQ (tooltip.getLevel(), 0.0f);
    EXPECT_TRUE (tooltip.isFadeTimerRunning());
}

TEST_F (TooltipTest, RoundedOrSquareBox)
{
    tooltip.setBounds (0, 0, 70, 20);
    tooltip.setAlpha (1.0f);
    tooltip.fillColour = juce::Colour (0xff283c49);
    tooltip.outlineColour = juce::Colours::red;

    // With a radius of 10, the corner pixel is outside the rounded box and stays transparent.
    tooltip.cornerRadius = 10.0f;
    auto image = snapshot (tooltip);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (35, 10), juce::Colour (0xff283c49));

    // With no radius, the outline covers the edge pixels, such as (0, 0) and (69, 19), and the
    // fill starts one pixel in.
    tooltip.cornerRadius = 0.0f;
    image = snapshot (tooltip);
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (69, 19), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (1, 1), juce::Colour (0xff283c49));
}

TEST_F (TooltipTest, DrawsItsText)
{
    tooltip.setBounds (0, 0, 70, 20);
    tooltip.setAlpha (1.0f);
    tooltip.fillColour = juce::Colours::black;
    tooltip.textColour = juce::Colours::white;

    const auto blank = snapshot (tooltip);
    tooltip.text = "440 Hz";
    const auto withText = snapshot (tooltip);

    int bright = 0;

    // Counts pixels that the text made bright where the blank box was dark.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 70; ++x)
            if (withText.getPixelAt (x, y).getBrightness() > 0.5f && blank.getPixelAt (x, y).getBrightness() < 0.5f)
                ++bright;

    EXPECT_GT (bright, 10);
}
