// The Standalone app on a virtual display: its window shows the plug-in's editor, whole, and
// closes as a user closes it.

#include "DesktopTest.h"

using namespace torvek::test;

namespace
{
    class StandaloneApp : public DesktopTest
    {
    };

    /** The editor at rest in torvek-host, as the reference for what the app must show. */
    juce::File grabHostedEditor (const VirtualDisplay& display, const ScratchFolder& scratch)
    {
        HostedEditor editor (display, scratch, PluginFormat::vst3);

        if (const auto error = editor.waitUntilShowing (EditorLayout::surface); error.isNotEmpty())
        {
            ADD_FAILURE() << error;
            return {};
        }

        const auto grab = scratch.file ("hosted.png");
        EXPECT_TRUE (display.grabWhenPainted (editor.getWindow(), grab, colourfulGrab));
        return grab;
    }

    /** Where the app's window shows the editor: equal borders left and right and at the bottom,
        its title bar and notices above; the editor in the bottom 1024 x 335. Empty while the
        window does not look like that yet. */
    juce::Rectangle<int> editorAreaIn (const VirtualDisplay& display, const juce::String& window)
    {
        const auto area = display.getArea (window);
        const int border = (area.getWidth() - EditorLayout::surface.getWidth()) / 2;

        if (border < 0 || border > 8 || area.getHeight() < EditorLayout::surface.getHeight() + border)
            return {};

        return EditorLayout::surface.withPosition (border, area.getHeight() - border - EditorLayout::surface.getHeight());
    }
}

TEST_F (StandaloneApp, ShowsTheEditorWholeAndClosesWithItsWindow)
{
    const auto reference = grabHostedEditor (display, scratch);
    ASSERT_TRUE (reference.existsAsFile());

    auto app = display.start ({ TORVEK_BUILT_STANDALONE }, 120.0);
    const auto window = display.findWindow ("^Torvek$");
    ASSERT_NE (window, "") << "the app showed no window:\n" << app->outputSoFar() << app->errorsSoFar();

    // The app's window frames the editor: equal borders left and right and at the bottom, its
    // title bar and notices above; the editor sits in the bottom 1024 x 335 of it. At rest, what
    // the app shows there is what the plug-in shows in a host but for a few pixels of the live
    // views. The window is grabbed until it shows that (it is laid out and painted in steps).
    const auto grab = scratch.file ("standalone.png");
    const auto appEditor = scratch.file ("standalone-editor.png");
    const int allowedChange = EditorLayout::surface.getWidth() * EditorLayout::surface.getHeight() / 50;
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 20000.0;
    juce::Rectangle<int> area;
    int changed = -1;

    do
    {
        area = display.getArea (window);
        const auto editorArea = editorAreaIn (display, window);

        if (editorArea.isEmpty() || ! display.grab (window, grab))
            continue;

        const auto crop = juce::String (editorArea.getWidth()) + "x" + juce::String (editorArea.getHeight()) + "+"
                        + juce::String (editorArea.getX()) + "+" + juce::String (editorArea.getY());

        if (display.run ({ TORVEK_CONVERT, grab.getFullPathName(), "-crop", crop, "+repage", appEditor.getFullPathName() }).succeeded())
            changed = display.countChangedPixels (reference, appEditor, EditorLayout::surface);
    } while ((changed < 0 || changed >= allowedChange) && juce::Time::getMillisecondCounterHiRes() < deadline);

    EXPECT_GE (display.countColours (grab), colourfulGrab);
    EXPECT_TRUE (changed >= 0 && changed < allowedChange)
        << "the app's window (" << area.getWidth() << " x " << area.getHeight() << ") does not show the editor whole: "
        << changed << " pixels differ from the hosted editor's";

    ASSERT_TRUE (display.closeWindow (window));
    EXPECT_TRUE (app->waitForEndWithin (20.0)) << "the app did not end with its window";
    const auto& run = app->endNow();
    EXPECT_TRUE (run.exitedNormally && ! run.timedOut) << run.describe() << "\n" << run.tail() << run.errors;
}

TEST_F (StandaloneApp, ShowsTheValueTooltipBesideAKnobWhileItIsDragged)
{
    auto app = display.start ({ TORVEK_BUILT_STANDALONE }, 120.0);
    const auto window = display.findWindow ("^Torvek$");
    ASSERT_NE (window, "") << "the app showed no window:\n" << app->outputSoFar() << app->errorsSoFar();

    const auto rest = scratch.file ("rest.png");
    ASSERT_TRUE (display.grabWhenPainted (window, rest, colourfulGrab));
    const auto editorArea = editorAreaIn (display, window);
    ASSERT_FALSE (editorArea.isEmpty());

    // Output Gain's box: 68 x 20, centred 12 pixels above the knob's centre, its bottom at the
    // knob's top less 12.
    const auto knob = EditorLayout::outputGainKnob + editorArea.getPosition();
    const juce::Rectangle<int> tooltip (knob.getCentreX() - 34, knob.getY() - 12 - 20, 68, 20);

    // Pressed and dragged, not released: the box shows for as long as the gesture lasts.
    const auto at = [&] (juce::Point<int> p) { return juce::StringArray { "mousemove", "--window", window, juce::String (p.x), juce::String (p.y) }; };
    juce::StringArray press { TORVEK_XDOTOOL, "windowraise", window };
    press.addArray (at (knob.getCentre()));
    press.addArray ({ "mousedown", "1" });

    for (int step = 1; step <= 6; ++step)
        press.addArray (at (knob.getCentre().translated (0, -5 * step)));

    ASSERT_TRUE (display.run (press).succeeded());
    const auto dragging = scratch.file ("dragging.png");
    const bool shown = display.waitForChange (window, rest, tooltip, dragging, tooltip.getWidth() * tooltip.getHeight() / 3, 10.0);
    display.run ({ TORVEK_XDOTOOL, "mouseup", "1" });
    EXPECT_TRUE (shown) << "no value box above the knob while it is dragged";

    ASSERT_TRUE (display.closeWindow (window));
    EXPECT_TRUE (app->waitForEndWithin (20.0));
    app->endNow();
}
