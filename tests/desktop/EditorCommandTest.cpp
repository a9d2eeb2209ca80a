// torvek-host's editor command keeps its contract with the tests and scripts that drive it: it
// refuses bad arguments and a missing display cleanly, opens its window on a display with no window
// manager, and it always ends, at its time limit, when its window is closed, or on "quit".

#include "DesktopTest.h"

using namespace torvek::test;

namespace
{
    class EditorCommandLifetime : public DesktopTest
    {
    };

    /** A display with no window manager at all. */
    class EditorWithoutWindowManager : public DesktopTest
    {
    protected:
        EditorWithoutWindowManager() : DesktopTest (VirtualDisplay::WindowManager::none) {}
    };
}

TEST (EditorCommand, RefusesBadArgumentsAndAMissingDisplay)
{
    ScratchFolder scratch;

    struct Case
    {
        juce::StringArray arguments;
        int exitCode;
        const char* message;
    };

    const juce::String vst3 = TORVEK_BUILT_VST3;
    const Case cases[] = {
        { { "editor" }, 2, "give the plug-in with --vst3 PATH or --lv2 URI" },
        { { "editor", "--vst3", vst3, "--seconds", "0" }, 2, "--seconds must be" },
        { { "editor", "--vst3", vst3, "--seconds" }, 2, "--seconds needs a value" },
        { { "editor", "--vst3", vst3, "--colour", "red" }, 2, "unknown option --colour" },
        { { "editor", "--vst3", scratch.path ("nothing.vst3") }, 1, "no such file or folder" },
        { { "editor", "--vst3", vst3, "--play", scratch.path ("nothing.wav") }, 1, "nothing.wav" },
        { { "editor", "--vst3", vst3 }, 1, "no display" },
    };

    for (const auto& c : cases)
    {
        juce::StringArray arguments { hostTool().getFullPathName() };
        arguments.addArray (c.arguments);

        // A display that does not exist (without DISPLAY, JUCE would try :0): only the last
        // case gets that far.
        const auto run = runBounded (arguments, { { "HOME", scratch.home.getFullPathName().toStdString() }, { "DISPLAY", ":999999" } }, { "XDG_*" },
                                     scratch.file ("out.txt"), 60.0, scratch.file ("err.txt"));

        const auto call = c.arguments.joinIntoString (" ");
        EXPECT_TRUE (run.exitedNormally) << call << ": " << run.describe();
        EXPECT_EQ (run.exitCode, c.exitCode) << call;
        EXPECT_TRUE (run.errors.contains (c.message)) << call << ":\n" << run.errors;
    }
}

TEST_F (EditorWithoutWindowManager, OpensAndPaintsTheEditor)
{
    // Nobody has created the window manager's atoms on this display: the host creates them before
    // JUCE uses them (JUCE 7.0.5 would set its windows' WM_PROTOCOLS with atom 0). The VST3 build
    // only: JUCE 7.0.5's LV2 hosting leaves its inner embedding window 1 x 1 without a window
    // manager, so the LV2 editor opens but cannot be seen.
    HostedEditor editor (display, scratch, PluginFormat::vst3);
    ASSERT_EQ (editor.waitUntilShowing (EditorLayout::surface), "");
    EXPECT_TRUE (display.grabWhenPainted (editor.getWindow(), scratch.file ("painted.png"), colourfulGrab));

    const auto& run = editor.quit();
    EXPECT_TRUE (run.succeeded()) << run.describe() << "\n" << run.errors;
    EXPECT_TRUE (run.output.trimEnd().endsWith ("exit quit"));
}

TEST_F (EditorCommandLifetime, EndsAtItsTimeLimit)
{
    HostedEditor editor (display, scratch, PluginFormat::vst3, { "--seconds", "1.5" });
    ASSERT_EQ (editor.waitUntilShowing (EditorLayout::surface), "");
    EXPECT_NE (editor.waitForLine ("exit time-limit", 0, 30.0), "") << editor.describeOutput();
    EXPECT_TRUE (editor.quit().succeeded());
}

TEST_F (EditorCommandLifetime, EndsWhenItsWindowIsClosed)
{
    HostedEditor editor (display, scratch, PluginFormat::vst3);
    ASSERT_EQ (editor.waitUntilShowing (EditorLayout::surface), "");
    ASSERT_TRUE (display.closeWindow (editor.getWindow()));
    EXPECT_NE (editor.waitForLine ("exit window-closed"), "") << editor.describeOutput();
    EXPECT_TRUE (editor.quit().succeeded());
}

TEST_F (EditorCommandLifetime, AnswersItsCommands)
{
    HostedEditor editor (display, scratch, PluginFormat::vst3);
    ASSERT_EQ (editor.waitUntilShowing (EditorLayout::surface), "");

    const auto ask = [&editor] (const juce::String& command, const juce::String& answer) {
        const int mark = editor.lines().size();
        editor.send (command);
        return editor.waitForLine (answer, mark);
    };

    EXPECT_EQ (ask ("size", "size "), "size 1024 335");

    const auto value = ask ("set-text OutputGain -6", "value OutputGain ");
    EXPECT_NEAR (juce::StringArray::fromTokens (value, " ", "")[3].getDoubleValue(), -6.0, 0.01) << value;

    // One line for each of the 18 parameters, then the end mark.
    const int beforeListing = editor.lines().size();
    ASSERT_NE (ask ("parameters", "parameters-end"), "");
    const auto lines = editor.lines();
    int listed = 0;

    for (int i = beforeListing; i < lines.size() && lines[i] != "parameters-end"; ++i)
        listed += lines[i].startsWith ("parameter ") ? 1 : 0;

    EXPECT_EQ (listed, 18);

    juce::MemoryBlock state;
    EXPECT_TRUE (state.fromBase64Encoding (ask ("state", "state ").fromFirstOccurrenceOf ("state ", false, false)));
    EXPECT_GT (state.getSize(), 100u);

    EXPECT_NE (ask ("set OutputGain 1.5", "error the value for OutputGain"), "");
    EXPECT_NE (ask ("set OutputGain", "error the value for OutputGain"), "");
    EXPECT_NE (ask ("set Nothing 0.5", "error unknown parameter ID \"Nothing\""), "");
    EXPECT_NE (ask ("dance", "error unknown command"), "");

    const auto& run = editor.quit();
    EXPECT_TRUE (run.succeeded());
    EXPECT_TRUE (run.output.trimEnd().endsWith ("exit quit"));
}

TEST_F (EditorCommandLifetime, LeavesTheFocusOfItsWindowToTheWindowManager)
{
    // No WM_TAKE_FOCUS: the window manager focuses the window itself on a click, and the host
    // sends no answer of its own that could take the focus from the plug-in clicked.
    HostedEditor editor (display, scratch, PluginFormat::vst3);
    ASSERT_EQ (editor.waitUntilShowing (EditorLayout::surface), "");

    const auto protocols = display.run ({ TORVEK_XPROP, "-id", editor.getWindow(), "WM_PROTOCOLS" });
    ASSERT_TRUE (protocols.succeeded()) << protocols.errors;
    EXPECT_TRUE (protocols.output.contains ("WM_DELETE_WINDOW")) << protocols.output;
    EXPECT_FALSE (protocols.output.contains ("WM_TAKE_FOCUS")) << protocols.output;
    EXPECT_TRUE (editor.quit().succeeded());
}
