/*
 * Tests the switch, checkbox, lock button and radio group by calling their mouse handlers directly
 * with events built by mouseAt, then checking state flags, the order of logged reports and pixels
 * of snapshots. The SwitchTest fixture makes a SwitchLog the switch's delegate and also has the
 * onToggle callback append to the same events vector. One vector therefore shows whether the
 * delegate report or the callback came first. The checkbox tests use setUpCheckbox to wire the
 * inner switch to the checkbox and the checkbox to a RecordingDelegate. That delegate's hostValue
 * answers every value poll, and its calls record what the checkbox reports.
 */
#include "ToolkitTestSupport.h"

#include "toolkit/QVCheckbox.h"
#include "toolkit/QVRadioButtons.h"
#include "toolkit/QVSwitchButton.h"
#include "toolkit/TrigLockButton.h"

#include <string>

using namespace torvek;
using namespace torvek::test;

namespace
{
    /** Logs the switch's reports and its callback in one sequence. */
    class SwitchLog : public QVSwitchButton::Delegate
    {
    public:
        void switchChanged (QVSwitchButton*, bool isOn) override { events.push_back (isOn ? "changed on" : "changed off"); }
        void switchMouseEntered (QVSwitchButton*) override { events.push_back ("entered"); }
        void switchMouseExited (QVSwitchButton*) override { events.push_back ("exited"); }

        // Shared with the onToggle lambda in SwitchTest, so delegate reports and callbacks land in
        // one ordered list.
        std::vector<std::string> events;
    };

    class SwitchTest : public GuiTest
    {
    protected:
        SwitchTest()
        {
            // The edge cases in BothFarEdgesCountAsInside and the pixel positions in the image
            // tests all assume this 50 x 26 size.
            button.setBounds (0, 0, 50, 26);
            button.switchDelegate = &log;
            // The callback also checks that it receives the switch itself as the component, not a
            // parent or wrapper.
            button.onToggle = [this] (juce::Component* c, bool isOn)
            {
                EXPECT_EQ (c, &button);
                log.events.push_back (isOn ? "toggle on" : "toggle off");
            };
        }

        // Presses at (10, 10) and releases at release with the down position kept at (10, 10). It
        // asserts that pressed is set by the press and cleared by the release wherever the release
        // lands, outside the bounds included.
        void click (juce::Point<int> release)
        {
            button.mouseDown (mouseAt (button, { 10, 10 }));
            EXPECT_TRUE (button.pressed);
            button.mouseUp (mouseAt (button, release, { 10, 10 }));
            EXPECT_FALSE (button.pressed);
        }

        SwitchLog log;
        QVSwitchButton button;
    };

    // Largest brightness over every pixel; 0 for an image without pixels. The plain-look test uses
    // it to detect light text.
    float maxBrightness (const juce::Image& image)
    {
        float result = 0.0f;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                result = juce::jmax (result, image.getPixelAt (x, y).getBrightness());

        return result;
    }

    /** Sets a checkbox up the way an owner does. */
    void setUpCheckbox (QVCheckbox& checkbox, RecordingDelegate& delegate, int index, const juce::Image& onImage, const juce::Image& offImage)
    {
        checkbox.switchButton.onImage = onImage;
        checkbox.switchButton.offImage = offImage;
        checkbox.switchButton.on = delegate.getValue (index) >= 0.5f;
        checkbox.switchButton.switchDelegate = &checkbox;
        checkbox.switchButton.pressed = false;
        // The switch is added before setBounds. The test at 204 expects it to fill the checkbox
        // once the bounds are set.
        checkbox.addAndMakeVisible (checkbox.switchButton);
        checkbox.setParameterIndex (index);
        checkbox.setDelegate (&delegate);
        checkbox.setBounds (0, 0, 50, 26);
    }
}

// Two clicks toggle on then off. Each toggle puts the delegate's changed report before the
// onToggle callback.
TEST_F (SwitchTest, ReleaseInsideTogglesThenReportsThenCallsBack)
{
    click ({ 20, 10 });
    EXPECT_TRUE (button.on);
    click ({ 20, 10 });
    EXPECT_FALSE (button.on);

    EXPECT_EQ (log.events, (std::vector<std::string> { "changed on", "toggle on", "changed off", "toggle off" }));
}

TEST_F (SwitchTest, BothFarEdgesCountAsInside)
{
    struct Case
    {
        juce::Point<int> release;
        bool toggles;
    };

    // With bounds 50 x 26, a release at x 50 or y 26, one past the last pixel, still toggles, so
    // both far edges are inclusive. A release one pixel beyond them, or at -1, toggles nothing and
    // logs nothing.
    for (const auto& c : { Case { { 50, 10 }, true },
             Case { { 10, 26 }, true },
             Case { { 0, 0 }, true },
             Case { { 50, 26 }, true },
             Case { { -1, 10 }, false },
             Case { { 51, 10 }, false },
             Case { { 10, -1 }, false },
             Case { { 10, 27 }, false } })
    {
        // Successful cases flip the state, so each case compares against the state left by the one
        // before.
        const auto before = button.on;
        log.events.clear();
        click (c.release);
        EXPECT_EQ (button.on != before, c.toggles) << c.release.toString();
        EXPECT_EQ (log.events.empty(), ! c.toggles) << c.release.toString();
    }
}

TEST_F (SwitchTest, EnterAndExitReachTheDelegate)
{
    button.mouseEnter (mouseAt (button, { 1, 1 }));
    button.mouseExit (mouseAt (button, { 1, 1 }));
    EXPECT_EQ (log.events, (std::vector<std::string> { "entered", "exited" }));
}

// 40 x 20 images drawn at half size (20 x 10) centred in 50 x 26 cover x 15 to 34 and y 8 to 17.
// The centre pixel is (25, 13).
TEST_F (SwitchTest, ImagesShowAtHalfSizeCentred)
{
    button.onImage = solidImage (40, 20, juce::Colours::green);
    button.offImage = solidImage (40, 20, juce::Colours::red);

    auto image = snapshot (button);
    EXPECT_EQ (image.getPixelAt (15, 8), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (34, 17), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (14, 8).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (35, 8).getAlpha(), 0);

    button.on = true;
    image = snapshot (button);
    EXPECT_EQ (image.getPixelAt (25, 13), juce::Colours::green);

    // Pressed without a pressed image: the state image at 0.8.
    button.pressed = true;
    image = snapshot (button);
    // 0.8 of 255 is 204, with 1 allowed for rounding.
    EXPECT_NEAR (image.getPixelAt (25, 13).getAlpha(), 204, 1);

    // With one: that image at full strength.
    button.pressedImage = solidImage (40, 20, juce::Colours::blue);
    image = snapshot (button);
    EXPECT_EQ (image.getPixelAt (25, 13), juce::Colours::blue);
}

TEST_F (SwitchTest, WithoutBothImagesDrawsThePlainLook)
{
    // With one image missing, the on state also falls back to the plain look, so no green may
    // appear.
    button.onImage = solidImage (40, 20, juce::Colours::green); // the off image is missing

    button.on = true;
    const auto onImage = snapshot (button);
    button.on = false;
    const auto offImage = snapshot (button);
    button.pressed = true;
    const auto pressedImage = snapshot (button);

    // A translucent dark box...
    const auto corner = offImage.getPixelAt (4, 22);
    // (4, 22) lies in the box near its lower-left corner.
    EXPECT_NEAR (corner.getAlpha(), 160, 2);
    EXPECT_LT (corner.getBrightness(), 0.2f);
    EXPECT_NE (corner, juce::Colours::green);

    // ...with light text, different for "On" and "Off", dimmer while pressed.
    EXPECT_GT (maxBrightness (offImage), 0.8f);
    EXPECT_GT (maxBrightness (onImage), 0.8f);

    bool differ = false;

    // Both loops stop at the first differing pixel.
    for (int y = 0; y < 26 && ! differ; ++y)
        for (int x = 0; x < 50 && ! differ; ++x)
            differ = onImage.getPixelAt (x, y) != offImage.getPixelAt (x, y);

    EXPECT_TRUE (differ);
    EXPECT_LT (maxBrightness (pressedImage), maxBrightness (offImage));
}

// A full click on the checkbox's switch must report began, changed and ended to the parameter
// delegate, carrying the new value, the parameter index 4 and the checkbox as the widget.
TEST_F (GuiTest, CheckboxClickIsAGestureWithTheNewValue)
{
    RecordingDelegate delegate;
    QVCheckbox checkbox;
    setUpCheckbox (checkbox, delegate, 4, {}, {});
    EXPECT_EQ (checkbox.switchButton.getBounds(), checkbox.getLocalBounds());

    auto& button = checkbox.switchButton;
    button.mouseDown (mouseAt (button, { 5, 5 }));
    button.mouseUp (mouseAt (button, { 5, 5 }));

    EXPECT_TRUE (button.on);
    EXPECT_EQ (checkbox.getValue(), 1.0f);
    // ASSERT stops the test before calls[1] is read if fewer than three calls were recorded.
    ASSERT_EQ (delegate.kinds(), (std::vector<Kind> { Kind::began, Kind::changed, Kind::ended }));
    EXPECT_EQ (delegate.calls[1].value, 1.0f);
    EXPECT_EQ (delegate.calls[1].index, 4);
    EXPECT_EQ (delegate.calls[1].widget, &checkbox);

    delegate.calls.clear();
    button.mouseDown (mouseAt (button, { 5, 5 }));
    button.mouseUp (mouseAt (button, { 5, 5 }));

    EXPECT_FALSE (button.on);
    EXPECT_EQ (checkbox.getValue(), 0.0f);
    ASSERT_EQ (delegate.kinds(), (std::vector<Kind> { Kind::began, Kind::changed, Kind::ended }));
    EXPECT_EQ (delegate.calls[1].value, 0.0f);
}

// 100 x 52 images drawn at half size fill the 50 x 26 checkbox, so (25, 13) shows the state
// colour.
TEST_F (GuiTest, CheckboxFollowsPollsFromHalfUpwards)
{
    RecordingDelegate delegate;
    QVCheckbox checkbox;
    setUpCheckbox (checkbox, delegate, 4, solidImage (100, 52, juce::Colours::green), solidImage (100, 52, juce::Colours::red));

    EXPECT_EQ (snapshot (checkbox).getPixelAt (25, 13), juce::Colours::red);

    delegate.hostValue = 0.5f;
    // A host value of exactly 0.5 counts as on. updateFromParameter returns true because the state
    // changed.
    EXPECT_TRUE (checkbox.updateFromParameter (false));
    EXPECT_TRUE (checkbox.switchButton.on);
    EXPECT_EQ (snapshot (checkbox).getPixelAt (25, 13), juce::Colours::green);

    delegate.hostValue = 0.49f;
    EXPECT_TRUE (checkbox.updateFromParameter (false));
    EXPECT_FALSE (checkbox.switchButton.on);

    // A poll that finds the state unchanged returns false. Polls never report back to the
    // delegate.
    EXPECT_FALSE (checkbox.updateFromParameter (false));
    EXPECT_TRUE (delegate.calls.empty());
}

TEST_F (GuiTest, CheckboxReportsEnterAndExitOfItsOwn)
{
    RecordingDelegate delegate;
    QVCheckbox checkbox;
    setUpCheckbox (checkbox, delegate, 4, {}, {});

    // The checkbox's own enter and exit, not the switch's, produce the entered and exited reports.
    checkbox.mouseEnter (mouseAt (checkbox, { 1, 1 }));
    checkbox.mouseExit (mouseAt (checkbox, { 1, 1 }));
    EXPECT_EQ (delegate.kinds(), (std::vector<Kind> { Kind::entered, Kind::exited }));
}

TEST_F (GuiTest, CheckboxValueWithoutRepaintLeavesTheSwitch)
{
    QVCheckbox checkbox;
    // Passing false stores the value without moving the switch. setDisplayValue then shows 0.7 as
    // on, since it is at least 0.5.
    checkbox.setValue (1.0f, false);
    EXPECT_EQ (checkbox.getValue(), 1.0f);
    EXPECT_FALSE (checkbox.switchButton.on);

    checkbox.setDisplayValue (0.0f);
    checkbox.setDisplayValue (0.7f);
    EXPECT_TRUE (checkbox.switchButton.on);
}

// The lock button uses 95 x 30 bounds. Its 18 x 18 LED centred vertically starts at row (30 - 18)
// / 2 = 6 and ends at row 23.
TEST_F (GuiTest, LockButtonShowsItsLedOnlyWhileOn)
{
    TrigLockButton button;
    button.setBounds (0, 0, 95, 30);
    button.indicatorImage = solidImage (36, 36, juce::Colours::lime);
    button.onImage = button.indicatorImage;

    bool flag = false;
    // flag is captured by reference and always holds the last reported state.
    button.onToggle = [&flag] (juce::Component*, bool isOn) { flag = isOn; };

    auto image = snapshot (button);
    // While off, the LED area stays transparent.
    EXPECT_EQ (image.getPixelAt (9, 15).getAlpha(), 0);

    button.mouseDown (mouseAt (button, { 40, 10 }));
    button.mouseUp (mouseAt (button, { 40, 10 }));
    EXPECT_TRUE (flag);

    // An 18 x 18 LED at the left edge, centred vertically: rows 6 to 23.
    image = snapshot (button);
    EXPECT_EQ (image.getPixelAt (0, 6), juce::Colours::lime);
    EXPECT_EQ (image.getPixelAt (17, 23), juce::Colours::lime);
    EXPECT_EQ (image.getPixelAt (18, 15).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (9, 5).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (9, 24).getAlpha(), 0);

    button.mouseDown (mouseAt (button, { 40, 10 }));
    button.mouseUp (mouseAt (button, { 40, 10 }));
    EXPECT_FALSE (flag);
}

// Without any images, both states must still paint more than 100 visible pixels and look
// different.
TEST_F (GuiTest, LockButtonWithoutArtworkStillShowsItsState)
{
    TrigLockButton button;
    button.setBounds (0, 0, 95, 30);

    auto countVisible = [] (const juce::Image& image) {
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                n += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        return n;
    };

    const auto off = snapshot (button);
    EXPECT_GT (countVisible (off), 100);

    button.on = true;
    const auto on = snapshot (button);
    EXPECT_GT (countVisible (on), 100);

    bool differs = false;
    for (int y = 0; y < on.getHeight() && ! differs; ++y)
        for (int x = 0; x < on.getWidth() && ! differs; ++x)
            differs = on.getPixelAt (x, y) != off.getPixelAt (x, y);
    EXPECT_TRUE (differs) << "the on and off looks must differ";
}

// Fourteen buttons are offered with alternating widths. Only maxButtons are kept or added as
// children, and the checks at indices 9 and 10 expect that limit to be 10. Each kept button knows
// its text, index and the group as owner.
TEST_F (GuiTest, RadioButtonsIgnoreButtonsPastTheirRoom)
{
    QVRadioButtons group;

    for (int i = 0; i < 14; ++i)
        group.addButton ("Choice " + juce::String (i), i % 2 == 0 ? 65.0f : 40.0f, 40.0f, 4.0f);

    EXPECT_EQ (group.getNumButtons(), QVRadioButtons::maxButtons);
    EXPECT_EQ (group.getNumChildComponents(), QVRadioButtons::maxButtons);
    ASSERT_NE (group.getButton (9), nullptr);
    EXPECT_EQ (group.getButton (9)->getText(), juce::String ("Choice 9"));
    EXPECT_EQ (group.getButton (9)->getIndex(), 9);
    EXPECT_EQ (group.getButton (9)->getOwner(), static_cast<QVRadioButtonDelegate*> (&group));
    EXPECT_TRUE (group.getButton (9)->isVisible());
    EXPECT_EQ (group.getButton (10), nullptr);
}
