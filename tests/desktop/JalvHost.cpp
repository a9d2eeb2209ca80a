/*
 * Runs the built LV2 plug-in in jalv against a JACK server of its own. The constructor starts
 * jackd. waitUntilShowing waits until that server answers, then starts jalv pointed only at it,
 * finds jalv's window and waits for it to hold the whole editor. That order is required, because
 * jalv is told not to start a server itself. The destructor stops jalv first and then the server,
 * each with SIGTERM and then a forced end.
 */
#include "JalvHost.h"

#include <csignal>
#include <unistd.h>

namespace torvek::test
{
    namespace
    {
        constexpr double deadlineSeconds = 150.0;
        constexpr auto pluginUri = "https://vimbrelle.com/plugins/torvek";
        constexpr int editorWidth = 1024, editorHeight = 335;

        // Seconds, used by every deadline in this file.
        double now() { return juce::Time::getMillisecondCounterHiRes() / 1000.0; }

        // SIGTERM lets the program shut down by itself. After 10 s without an end, the run is
        // ended by force.
        void endGently (BackgroundRun& run, const juce::String& program)
        {
            // Only this test's own children running the program, by their ids.
            for (const auto pid : childProcessesRunning (program))
                ::kill (pid, SIGTERM);

            if (! run.waitForEndWithin (10.0))
                run.endNow();
        }
    }

    JalvHost::JalvHost (const VirtualDisplay& displayToUse)
        : display (displayToUse)
        , serverName ("torvek-test-" + juce::String (::getpid()))
    {
        // The server name carries the process id, so test processes running side by side never
        // meet. The dummy backend needs no sound hardware and runs at 48000 Hz with 512-frame
        // periods.
        jack = display.start ({ TORVEK_JACKD, "-n", serverName, "-r", "-d", "dummy", "-r", "48000", "-p", "512" }, deadlineSeconds);
    }

    JalvHost::~JalvHost()
    {
        if (jalv != nullptr)
            endGently (*jalv, TORVEK_JALV);

        // The server goes last, so jalv leaves a server that is still running.
        endGently (*jack, TORVEK_JACKD);
    }

    bool JalvHost::waitForJack (double timeoutSeconds) const
    {
        const auto deadline = now() + timeoutSeconds;

        while (now() < deadline && ! jack->hasEnded())
        {
            // Each check is bounded to 10 s. Polling stops early if jackd has ended.
            if (display.run ({ TORVEK_JACK_WAIT, "-s", serverName, "-c" }, 10.0).output.trim() == "running")
                return true;

            juce::Thread::sleep (50);
        }

        return false;
    }

    juce::String JalvHost::waitUntilShowing (double timeoutSeconds)
    {
        // A single deadline covers the server, the window and its resize together.
        const auto deadline = now() + timeoutSeconds;

        if (! waitForJack (timeoutSeconds))
            return "the JACK server did not come up:\n" + describeOutput();

        // The server of this test only, and none started behind its back.
        jalv = display.start ({ TORVEK_JALV, pluginUri }, deadlineSeconds,
                              { { "LV2_PATH", builtLv2Bundle().getParentDirectory().getFullPathName().toStdString() },
                                { "JACK_DEFAULT_SERVER", serverName.toStdString() },
                                { "JACK_NO_START_SERVER", "1" },
                                { "NO_AT_BRIDGE", "1" } });

        // jalv names its window after the plug-in; only its windows are on this display.
        window = display.findWindow ("^Torvek$", juce::jmax (1.0, deadline - now()));

        if (window.isEmpty())
            return "jalv showed no window:\n" + describeOutput();

        // The window takes the editor's size once the plug-in's view is in it.
        auto area = display.getArea (window);

        // The width must be exactly the editor's width, but the height must exceed it, because
        // jalv's menu bar sits above the editor.
        while ((area.getWidth() != editorWidth || area.getHeight() <= editorHeight) && now() < deadline && ! jalv->hasEnded())
        {
            juce::Thread::sleep (20);
            area = display.getArea (window);
        }

        if (area.getWidth() != editorWidth || area.getHeight() <= editorHeight)
            return "jalv's window stays " + juce::String (area.getWidth()) + " x " + juce::String (area.getHeight()) + ":\n" + describeOutput();

        // A window of 1024 x 360 puts the editor at (0, 25).
        editorOrigin = { 0, area.getHeight() - editorHeight };
        return {};
    }

    juce::String JalvHost::describeOutput() const
    {
        // Reports a run that was never started, one still running, or one that ended, together
        // with its output and errors.
        const auto describe = [] (const std::unique_ptr<BackgroundRun>& run, const juce::String& name) {
            if (run == nullptr)
                return name + ": not started\n";

            const auto state = run->hasEnded() ? run->waitForEnd().describe() : juce::String ("still running");
            return name + " (" + state + "):\n" + run->outputSoFar().trimEnd() + "\n" + run->errorsSoFar().trimEnd() + "\n";
        };

        return describe (jack, "jackd") + describe (jalv, "jalv.gtk3");
    }
}
