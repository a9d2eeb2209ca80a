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
        const int border = (area.getWidth() - EditorLayout::surface.getWidth()) / 2;

        if (border < 0 || border > 8 || area.getHeight() < EditorLayout::surface.getHeight() + border || ! display.grab (window, grab))
            continue;

        const auto editorArea = EditorLayout::surface.withPosition (border, area.getHeight() - border - EditorLayout::surface.getHeight());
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
