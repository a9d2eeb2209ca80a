/*
 * Runs a program on a background thread through runBounded so a test can read its log, wait for
 * its end or kill it early. The constructor starts the thread, which stores the run's result and
 * then sets ended. endNow kills this process's children whose command line starts with the
 * program, then joins the thread through waitForEnd. The destructor calls endNow, so the run never
 * outlives its object.
 */
#include "BackgroundRun.h"

#include <csignal>
#include <unistd.h>

namespace torvek::test
{
    juce::Array<pid_t> childProcessesRunning (const juce::String& program)
    {
        juce::Array<pid_t> result;

        for (const auto& entry : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
        {
            const auto pid = (pid_t) entry.getFileName().getIntValue();

            // Non-numeric entries such as "self" parse to 0 and are skipped.
            if (pid <= 0)
                continue;

            // "pid (name) state ppid ...": the name may hold blanks, so read after its ')'.
            const auto stat = entry.getChildFile ("stat").loadFileAsString();
            const auto fields = juce::StringArray::fromTokens (stat.fromLastOccurrenceOf (")", false, false).trim(), " ", "");
            const auto commandLine = entry.getChildFile ("cmdline").loadFileAsString();

            // After the ')', fields[0] is the state and fields[1] the parent id, so only direct
            // children of this test process match.
            if (fields.size() > 1 && fields[1].getIntValue() == ::getpid() && commandLine.startsWith (program))
                result.add (pid);
        }

        return result;
    }

    BackgroundRun::BackgroundRun (const juce::StringArray& arguments,
                                  const std::map<std::string, std::string>& set,
                                  const juce::StringArray& unset,
                                  const juce::File& logFile,
                                  double timeoutSeconds,
                                  const juce::File& errorFile)
        : program (arguments[0])
        , log (logFile)
        , errorLog (errorFile)
    {
        // The child is bound to this thread's life (it dies with the thread that forked it), and
        // this thread lives exactly as long as the child.
        thread = std::thread ([=] {
            result = runBounded (arguments, set, unset, logFile, timeoutSeconds, errorFile);
            // ended is set only after result is stored; result itself is read only after the join
            // in waitForEnd.
            ended = true;
        });
    }

    juce::StringArray BackgroundRun::completeLines (const juce::String& text)
    {
        juce::StringArray lines;
        // Text after the last newline is dropped: "a\nb" gives just "a", and text with no newline
        // gives no lines.
        lines.addLines (text.upToLastOccurrenceOf ("\n", false, false));
        return lines;
    }

    BackgroundRun::~BackgroundRun() { endNow(); }

    bool BackgroundRun::waitForEndWithin (double seconds) const
    {
        const auto deadline = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;

        while (! ended && juce::Time::getMillisecondCounterHiRes() < deadline)
            juce::Thread::sleep (20);

        return ended;
    }

    const BoundedRun& BackgroundRun::endNow()
    {
        // Once ended is set the children have already ended, so no signal is sent.
        if (! ended)
            for (const auto pid : childProcessesRunning (program))
                ::kill (pid, SIGKILL);

        return waitForEnd();
    }

    const BoundedRun& BackgroundRun::waitForEnd()
    {
        // A second call, such as the destructor's after an explicit waitForEnd, finds the thread
        // already joined and just returns the result.
        if (thread.joinable())
            thread.join();

        return result;
    }
}
