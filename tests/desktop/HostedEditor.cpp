/*
 * Runs torvek-host's editor command on the virtual display and talks to it: commands are appended
 * to a command file of this object's own, and the answers are read as lines of the host's output.
 * The constructor starts the host. waitUntilShowing must come before getWindow returns anything,
 * because it ties the window id in the host's "ready" line to the window found on the display.
 * Callers take a mark from lines().size() before send, then wait for an answer after that mark.
 * The destructor ends a host still running.
 */
#include "HostedEditor.h"

namespace torvek::test
{
    namespace
    {
        constexpr double hostDeadlineSeconds = 150.0;
        // Numbers each command file in the process from 1, so two hosts started in one test never
        // share a command file.
        int nextCommandFile = 0;
    }

    ReportLine ReportLine::parse (const juce::String& line)
    {
        auto words = juce::StringArray::fromTokens (line, " ", "");
        // A line with fewer than three words gives empty fields and a value of 0.
        return { words[0], words[1], words[2].getDoubleValue() };
    }

    HostedEditor::HostedEditor (const VirtualDisplay& displayToUse, const ScratchFolder& scratch, PluginFormat format,
                                const juce::StringArray& extraArguments)
        : display (displayToUse)
        , commandFile (scratch.file ("editor-commands-" + juce::String (++nextCommandFile) + ".txt"))
    {
        // The file exists and is empty before the host starts, so the host reads only commands
        // sent from now on.
        commandFile.replaceWithText ({});

        juce::StringArray arguments { hostTool().getFullPathName(), "editor" };
        arguments.addArray (pluginArguments (format));
        // The host's own limit of 120 s ends it with "exit time-limit", 30 s before the 150 s
        // bound on the run.
        arguments.addArray ({ "--commands", commandFile.getFullPathName(), "--seconds", juce::String (hostDeadlineSeconds - 30.0) });
        arguments.addArray (extraArguments);
        host = display.start (arguments, hostDeadlineSeconds);
    }

    HostedEditor::~HostedEditor()
    {
        // There is nothing to end if the host never started or has already ended.
        if (host == nullptr || host->hasEnded())
            return;

        // A host that does not answer "quit" is ended rather than waited for until its
        // deadline: a failing test still ends soon.
        send ("quit");
        host->waitForEndWithin (20.0);
        host->endNow();
    }

    juce::String HostedEditor::waitUntilShowing (juce::Rectangle<int> expectedSize, double timeoutSeconds)
    {
        const auto ready = waitForLine ("ready ", 0, timeoutSeconds);

        if (ready.isEmpty())
            return "the host reported no window:\n" + describeOutput();

        // The window id is the second word: "ready ID ...".
        const auto words = juce::StringArray::fromTokens (ready, " ", "");

        // The host's title ends in "- torvek-host"; only its window is on this display.
        window = display.findWindow ("torvek-host$", timeoutSeconds);

        if (window.isEmpty())
            return "no window named like the host's appeared:\n" + describeOutput();

        if (window != words[1])
            return "the window found (" + window + ") is not the host's (" + words[1] + ")";

        if (expectedSize.isEmpty())
            return {};

        const auto deadline = juce::Time::getMillisecondCounterHiRes() + timeoutSeconds * 1000.0;
        auto area = display.getArea (window);

        // Only the size is compared, since the window may sit anywhere: 1024 x 335 at (10, 20)
        // matches a surface of { 0, 0, 1024, 335 }. The size is polled every 20 ms.
        while (area.withZeroOrigin() != expectedSize && juce::Time::getMillisecondCounterHiRes() < deadline)
        {
            juce::Thread::sleep (20);
            area = display.getArea (window);
        }

        if (area.withZeroOrigin() != expectedSize)
            return "the window stays " + juce::String (area.getWidth()) + " x " + juce::String (area.getHeight()) + ", not "
                 + juce::String (expectedSize.getWidth()) + " x " + juce::String (expectedSize.getHeight());

        return {};
    }

    void HostedEditor::send (const juce::String& command) const
    {
        commandFile.appendText (command + "\n");
    }

    juce::StringArray HostedEditor::lines() const
    {
        return BackgroundRun::completeLines (host->outputSoFar());
    }

    juce::String HostedEditor::waitForLine (const juce::String& prefix, int skip, double timeoutSeconds) const
    {
        // The index counts lines from the start of the output, as lines() does, so a skip taken
        // from lines().size() before a send matches only later answers.
        return host->waitForLine ([skip, prefix] (const juce::String& line, int index) { return index >= skip && line.startsWith (prefix); },
                                  timeoutSeconds);
    }

    std::optional<double> HostedEditor::getValue (const juce::String& id) const
    {
        // The mark is taken before the send, so an older answer for the same id is never taken.
        const int before = lines().size();
        send ("get " + id);
        const auto line = waitForLine ("parameter " + id + " ", before);

        if (line.isEmpty())
            return {};

        // The third word of "parameter ID VALUE ..." is the normalised value.
        return ReportLine::parse (line).value;
    }

    const BoundedRun& HostedEditor::quit()
    {
        send ("quit");
        return host->waitForEnd();
    }

    juce::String HostedEditor::describeOutput() const
    {
        const auto state = host->hasEnded() ? host->waitForEnd().describe() : juce::String ("still running");
        return host->outputSoFar().trimEnd() + "\n" + host->errorsSoFar().trimEnd() + "\n(the host: " + state + ")";
    }
}
