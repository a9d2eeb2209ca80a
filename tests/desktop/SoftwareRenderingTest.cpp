// The editor on a machine whose OpenGL renders in software (Mesa's llvmpipe on the virtual
// display): it starts with its OpenGL context, as on any machine, and lets go of it once the
// context names its renderer, so that JUCE's own software renderer paints the window.

#include "DesktopTest.h"

using namespace torvek::test;

namespace
{
    using SoftwareOpenGL = DesktopTest;

    double now() { return juce::Time::getMillisecondCounterHiRes() / 1000.0; }

    /** Polls until condition() holds; false at the deadline. */
    template <typename Condition>
    bool waitUntil (Condition condition, double timeoutSeconds)
    {
        for (const auto deadline = now() + timeoutSeconds;; juce::Thread::sleep (50))
        {
            if (condition())
                return true;

            if (now() > deadline)
                return false;
        }
    }

    /** Whether a process runs Mesa's llvmpipe rasteriser threads: an OpenGL context has been made. */
    bool runsLlvmpipe (pid_t pid)
    {
        for (const auto& task : juce::File ("/proc/" + juce::String (pid) + "/task").findChildFiles (juce::File::findDirectories, false))
            if (task.getChildFile ("comm").loadFileAsString().startsWith ("llvmpipe"))
                return true;

        return false;
    }

    /** How many levels of windows lie below a window (xwininfo's tree, by its indentation). */
    int windowDepth (const VirtualDisplay& display, const juce::String& window)
    {
        const auto run = display.run ({ TORVEK_XWININFO, "-id", window, "-tree" }, 10.0);
        int deepest = 0;

        for (const auto& line : juce::StringArray::fromLines (run.output))
        {
            const auto text = line.trimStart();

            if (text.startsWith ("0x"))
                deepest = juce::jmax (deepest, (line.length() - text.length()) / 3);
        }

        return deepest;
    }
}

TEST_F (SoftwareOpenGL, TheEditorLetsGoOfItsContextAndStillPaints)
{
    HostedEditor editor (display, scratch, PluginFormat::vst3);
    ASSERT_EQ (editor.waitUntilShowing (EditorLayout::surface), "");
    const auto window = editor.getWindow();

    const auto hosts = childProcessesRunning (hostTool().getFullPathName());
    ASSERT_EQ (hosts.size(), 1);

    // Host window > its content > the plug-in's window > the OpenGL surface: the surface is there
    // from the moment the context exists until the editor lets go of it.
    ASSERT_TRUE (waitUntil ([&] { return runsLlvmpipe (hosts[0]); }, 20.0)) << "the editor made no OpenGL context";
    EXPECT_TRUE (waitUntil ([&] { return windowDepth (display, window) == 2; }, 20.0))
        << "the OpenGL surface stays: " << windowDepth (display, window) << " levels of windows";

    EXPECT_TRUE (display.grabWhenPainted (window, scratch.file ("editor.png"), colourfulGrab)) << "the window stays flat";

    const auto& run = editor.quit();
    EXPECT_TRUE (run.succeeded()) << run.describe() << "\n" << run.tail() << run.errors;
}
