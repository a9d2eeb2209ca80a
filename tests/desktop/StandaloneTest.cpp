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

        if (const auto error = editor.waitUntilShowing(); error.isNotEmpty())
        {
            ADD_FAILURE() << error;
            return {};
        }

        const auto grab = scratch.file ("hosted.png");
        EXPECT_TRUE (display.grab (editor.getWindow(), grab));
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

    const auto area = display.getArea (window);
    const auto grab = scratch.file ("standalone.png");
    ASSERT_TRUE (display.grab (window, grab));
    EXPECT_GE (display.countColours (grab), colourfulGrab);

    // The app's window frames the editor: equal borders left and right and at the bottom, its
    // title bar and notices above. The editor sits in the bottom 1024 x 335 of it.
    const int border = (area.getWidth() - EditorLayout::surface.getWidth()) / 2;
    ASSERT_GE (border, 0) << "the window is " << area.getWidth() << " wide";
    ASSERT_LE (border, 8);
    ASSERT_GE (area.getHeight(), EditorLayout::surface.getHeight() + border);

    const auto editorArea = EditorLayout::surface.withPosition (border, area.getHeight() - border - EditorLayout::surface.getHeight());

    // What the app shows there is the editor as the plug-in shows it in a host: at rest, both
    // are the same but for a few pixels of the live views.
    juce::File appEditor = scratch.file ("standalone-editor.png");
    ASSERT_TRUE (display.run ({ TORVEK_CONVERT, grab.getFullPathName(), "-crop",
                                juce::String (editorArea.getWidth()) + "x" + juce::String (editorArea.getHeight()) + "+"
                                    + juce::String (editorArea.getX()) + "+" + juce::String (editorArea.getY()),
                                "+repage", appEditor.getFullPathName() })
                     .succeeded());
    const int changed = display.countChangedPixels (reference, appEditor, EditorLayout::surface);
    EXPECT_GE (changed, 0);
    EXPECT_LT (changed, EditorLayout::surface.getWidth() * EditorLayout::surface.getHeight() / 50);

    ASSERT_TRUE (display.closeWindow (window));
    const auto& run = app->waitForEnd();
    EXPECT_TRUE (run.exitedNormally && ! run.timedOut) << run.describe() << "\n" << run.tail() << run.errors;
}
