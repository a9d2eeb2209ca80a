#include "VirtualDisplay.h"

#include <csignal>
#include <unistd.h>

namespace torvek::test
{
    namespace
    {
        constexpr double serverDeadlineSeconds = 240.0; // longer than any test of the suite
        constexpr double startupSeconds = 20.0;

        double now() { return juce::Time::getMillisecondCounterHiRes() / 1000.0; }

        juce::String geometryOf (juce::Rectangle<int> area)
        {
            return juce::String (area.getWidth()) + "x" + juce::String (area.getHeight()) + "+" + juce::String (area.getX()) + "+"
                 + juce::String (area.getY());
        }

        juce::String point (juce::Point<int> p) { return juce::String (p.x) + " " + juce::String (p.y); }
    }

    VirtualDisplay::VirtualDisplay (const juce::File& scratch, const juce::File& homeFolder, WindowManager manager)
        : folder (scratch)
        , home (homeFolder)
    {
        startServer (manager);
    }

    VirtualDisplay::~VirtualDisplay()
    {
        stopServer();
    }

    std::map<std::string, std::string> VirtualDisplay::environment() const
    {
        return { { "DISPLAY", name.toStdString() }, { "HOME", home.getFullPathName().toStdString() } };
    }

    juce::File VirtualDisplay::nextLog (const juce::String& stem) const
    {
        return folder.getChildFile (stem + "-" + juce::String (++logs) + ".txt");
    }

    BoundedRun VirtualDisplay::run (const juce::StringArray& arguments, double timeoutSeconds) const
    {
        const auto stem = juce::File (arguments[0]).getFileName();
        return runBounded (arguments, environment(), { "XDG_*", "WAYLAND_DISPLAY" }, nextLog (stem), timeoutSeconds, nextLog (stem + "-errors"));
    }

    std::unique_ptr<BackgroundRun> VirtualDisplay::start (const juce::StringArray& arguments, double timeoutSeconds,
                                                          const std::map<std::string, std::string>& extraEnvironment) const
    {
        const auto stem = juce::File (arguments[0]).getFileName();
        auto variables = environment();
        variables.insert (extraEnvironment.begin(), extraEnvironment.end());
        return std::make_unique<BackgroundRun> (arguments, variables, juce::StringArray { "XDG_*", "WAYLAND_DISPLAY" },
                                                nextLog (stem), timeoutSeconds, nextLog (stem + "-errors"));
    }

    //==============================================================================
    void VirtualDisplay::startServer (WindowManager manager)
    {
        // Display numbers well above the usual ones: JUCE and Xlib fall back to :0 when DISPLAY
        // is unset, and no other test may land on this display by that. Parallel tests start at
        // numbers far apart and skip numbers that have a lock file or a socket; when two still
        // meet, the server's lock file settles it and the loser moves on. A display whose window
        // manager does not come up is given up for the next one too.
        const int first = 200 + (int) ((::getpid() * 37) % 4000);
        juce::String lastError = "no free display number";

        for (int display = first; display < first + 40; ++display)
        {
            const auto number = juce::String (display);

            if (juce::File ("/tmp/.X" + number + "-lock").exists() || juce::File ("/tmp/.X11-unix/X" + number).exists())
                continue;

            server = std::make_unique<BackgroundRun> (
                juce::StringArray { TORVEK_XVFB, ":" + number, "-screen", "0", "1280x1024x24", "-nolisten", "tcp" },
                std::map<std::string, std::string> { { "HOME", home.getFullPathName().toStdString() } },
                juce::StringArray { "DISPLAY", "XDG_*" },
                folder.getChildFile ("xvfb-output.txt"), serverDeadlineSeconds, folder.getChildFile ("xvfb-errors.txt"));

            if (! waitForServer (display, startupSeconds))
            {
                lastError = "Xvfb did not start on :" + number + ": " + folder.getChildFile ("xvfb-errors.txt").loadFileAsString();
                stopServer();
                continue;
            }

            name = ":" + number;

            if (manager == WindowManager::none)
                return;

            // No configuration of its own: with this HOME and no XDG_* variables, openbox reads
            // the system's (/etc/xdg/openbox/rc.xml), where a click focuses and raises the window
            // it lands in and Alt+F4 closes one.
            windowManager = start ({ TORVEK_OPENBOX, "--sm-disable" }, serverDeadlineSeconds);

            if (waitForWindowManager (startupSeconds))
                return;

            lastError = "openbox did not come up on " + name + ": " + windowManager->outputSoFar() + windowManager->errorsSoFar();
            stopServer();
            name = {};
        }

        error = lastError;
    }

    bool VirtualDisplay::waitForServer (int display, double timeoutSeconds) const
    {
        const auto deadline = now() + timeoutSeconds;
        const auto lock = juce::File ("/tmp/.X" + juce::String (display) + "-lock");

        // The server is this test's when its lock file names this test's own Xvfb, and ready
        // when a client gets an answer from it.
        while (now() < deadline && ! server->hasEnded())
        {
            const auto owner = lock.loadFileAsString().trim().getIntValue();

            if (owner > 0 && childProcessesRunning (TORVEK_XVFB).contains ((pid_t) owner))
            {
                const auto query = runBounded ({ TORVEK_XPROP, "-root", "-display", ":" + juce::String (display), "_NET_SUPPORTED" }, {},
                                               { "XDG_*" }, nextLog ("xprop"), 10.0, nextLog ("xprop-errors"));

                if (query.succeeded())
                    return true;
            }

            juce::Thread::sleep (20);
        }

        return false;
    }

    bool VirtualDisplay::waitForWindowManager (double timeoutSeconds) const
    {
        const auto deadline = now() + timeoutSeconds;

        // A window manager that runs announces itself on the root window.
        while (now() < deadline && ! windowManager->hasEnded())
        {
            const auto check = run ({ TORVEK_XPROP, "-root", "_NET_SUPPORTING_WM_CHECK" }, 10.0);

            if (check.succeeded() && check.output.contains ("window id #"))
                return true;

            juce::Thread::sleep (50);
        }

        return false;
    }

    void VirtualDisplay::stopServer()
    {
        if (server == nullptr)
            return;

        // Only the server this test started: a child of this process running Xvfb.
        for (const auto pid : childProcessesRunning (TORVEK_XVFB))
            ::kill (pid, SIGTERM);

        // Every client loses its connection with the server and ends.
        if (! server->waitForEndWithin (10.0))
            server->endNow();

        windowManager.reset();
        server.reset();
    }

    //==============================================================================
    juce::String VirtualDisplay::findWindow (const juce::String& namePattern, double timeoutSeconds) const
    {
        const auto deadline = now() + timeoutSeconds;

        // --sync waits for the window; the search can still fail when windows come and go
        // during it, so it is repeated until the deadline.
        while (now() < deadline)
        {
            const auto search = run ({ TORVEK_XDOTOOL, "search", "--sync", "--onlyvisible", "--name", namePattern },
                                     juce::jmax (1.0, deadline - now()));
            juce::StringArray windows;
            windows.addLines (search.output.trim());
            windows.removeEmptyStrings();

            if (search.succeeded() && ! windows.isEmpty())
                return windows[0].trim();

            juce::Thread::sleep (50);
        }

        return {};
    }

    juce::Rectangle<int> VirtualDisplay::getArea (const juce::String& window) const
    {
        const auto info = run ({ TORVEK_XWININFO, "-id", window }, 10.0);

        if (! info.succeeded())
            return {};

        const auto field = [&] (const juce::String& label) {
            return info.output.fromFirstOccurrenceOf (label, false, false).upToFirstOccurrenceOf ("\n", false, false).trim().getIntValue();
        };

        return { field ("Absolute upper-left X:"), field ("Absolute upper-left Y:"), field ("Width:"), field ("Height:") };
    }

    BoundedRun VirtualDisplay::xdotool (const juce::String& window, const juce::StringArray& actions) const
    {
        // Real pointer and key events (XTEST), sent where the pointer is: into whichever window,
        // the host's or the plug-in's own inside it, lies under it.
        juce::StringArray arguments { TORVEK_XDOTOOL, "windowraise", window };
        arguments.addArray (actions);
        return run (arguments, 20.0);
    }

    juce::StringArray VirtualDisplay::moveTo (const juce::String& window, juce::Point<int> to)
    {
        juce::StringArray actions { "mousemove", "--window", window };
        actions.addTokens (point (to), " ", "");
        return actions;
    }

    bool VirtualDisplay::drag (const juce::String& window, juce::Point<int> from, juce::Point<int> to) const
    {
        auto actions = moveTo (window, from);
        actions.addArray ({ "mousedown", "1" });

        // In steps, so that the widget sees a drag rather than a jump.
        constexpr int steps = 8;

        for (int step = 1; step <= steps; ++step)
        {
            actions.addArray (moveTo (window, from + (to - from) * step / steps));
        }

        actions.addArray ({ "mouseup", "1" });
        return xdotool (window, actions).succeeded();
    }

    bool VirtualDisplay::click (const juce::String& window, juce::Point<int> at, int clicks) const
    {
        auto actions = moveTo (window, at);
        actions.addArray ({ "click", "--repeat", juce::String (clicks), "--delay", "60", "1" });
        return xdotool (window, actions).succeeded();
    }

    bool VirtualDisplay::movePointer (const juce::String& window, juce::Point<int> to) const
    {
        return xdotool (window, moveTo (window, to)).succeeded();
    }

    bool VirtualDisplay::typeText (const juce::String& window, const juce::String& text) const
    {
        return xdotool (window, { "type", "--delay", "30", text }).succeeded();
    }

    bool VirtualDisplay::pressKey (const juce::String& window, const juce::String& key) const
    {
        return xdotool (window, { "key", key }).succeeded();
    }

    bool VirtualDisplay::closeWindow (const juce::String& window) const
    {
        return run ({ TORVEK_XDOTOOL, "windowactivate", "--sync", window, "key", "--clearmodifiers", "alt+F4" }, 20.0).succeeded();
    }

    //==============================================================================
    bool VirtualDisplay::grab (const juce::String& window, const juce::File& png) const
    {
        const auto area = getArea (window);

        if (area.isEmpty())
            return false;

        png.deleteFile();
        return run ({ TORVEK_IMPORT, "-window", "root", "-crop", geometryOf (area), "+repage", png.getFullPathName() }, 30.0).succeeded()
            && png.existsAsFile();
    }

    int VirtualDisplay::countColours (const juce::File& png, juce::Rectangle<int> area) const
    {
        juce::StringArray arguments { TORVEK_CONVERT, png.getFullPathName() };

        if (! area.isEmpty())
            arguments.addArray ({ "-crop", geometryOf (area), "+repage" });

        arguments.addArray ({ "-format", "%k", "info:" });
        const auto count = run (arguments, 30.0);
        return count.succeeded() ? count.output.trim().getIntValue() : 0;
    }

    int VirtualDisplay::countChangedPixels (const juce::File& a, const juce::File& b, juce::Rectangle<int> area) const
    {
        // The per-pixel difference, its largest channel, thresholded at 4 %: the mean is the
        // share of pixels that changed visibly.
        const auto crop = geometryOf (area);
        const auto comparison = run ({ TORVEK_CONVERT,
                                       "(", a.getFullPathName(), "-crop", crop, "+repage", ")",
                                       "(", b.getFullPathName(), "-crop", crop, "+repage", ")",
                                       "-compose", "difference", "-composite",
                                       "-separate", "-evaluate-sequence", "max",
                                       "-threshold", "4%",
                                       "-format", "%[fx:round(mean*w*h)]", "info:" },
                                     30.0);

        return comparison.succeeded() && comparison.output.trim().isNotEmpty() ? comparison.output.trim().getIntValue() : -1;
    }

    bool VirtualDisplay::waitForChange (const juce::String& window, const juce::File& before, juce::Rectangle<int> area,
                                        const juce::File& png, int minimumPixels, double timeoutSeconds) const
    {
        const auto deadline = now() + timeoutSeconds;

        while (now() < deadline)
            if (grab (window, png) && countChangedPixels (before, png, area) >= minimumPixels)
                return true;

        return false;
    }

    bool VirtualDisplay::waitForStill (const juce::String& window, juce::Rectangle<int> area, const juce::File& png, double timeoutSeconds) const
    {
        const auto deadline = now() + timeoutSeconds;
        const auto previous = png.getSiblingFile (png.getFileNameWithoutExtension() + "-previous.png");

        if (! grab (window, previous))
            return false;

        while (now() < deadline)
        {
            if (! grab (window, png))
                return false;

            if (countChangedPixels (previous, png, area) == 0)
                return true;

            png.copyFileTo (previous);
        }

        return false;
    }

    bool VirtualDisplay::grabWhenPainted (const juce::String& window, const juce::File& png, int minimumColours, double timeoutSeconds) const
    {
        const auto deadline = now() + timeoutSeconds;

        // Each quarter of the window on its own: an embedded editor may still fill only a corner
        // of a window that already has its final size.
        const auto paintedAll = [&] {
            auto rest = getArea (window).withZeroOrigin();
            auto top = rest.removeFromTop (rest.getHeight() / 2);

            for (auto half : { top, rest })
                for (auto quarter : { half.removeFromLeft (half.getWidth() / 2), half })
                    if (quarter.isEmpty() || countColours (png, quarter) < minimumColours)
                        return false;

            return true;
        };

        while (now() < deadline)
            if (grab (window, png) && paintedAll())
                return waitForStill (window, getArea (window).withZeroOrigin(), png, deadline - now());

        return false;
    }
}
