#pragma once

#include "support/BoundedProcess.h"

#include <atomic>
#include <sys/types.h>
#include <thread>

namespace torvek::test
{
    /** This test process's own children that run `program` (found in /proc), for ending one
        early by its id. */
    juce::Array<pid_t> childProcessesRunning (const juce::String& program);

    /** runBounded on a thread of its own, for a program that keeps running while the test
        drives it (a display server, a window manager, a host with its window open). The
        program is still bounded by its deadline; the destructor ends it if it still runs (a
        test that failed half-way does not wait for the deadline). */
    class BackgroundRun
    {
    public:
        BackgroundRun (const juce::StringArray& arguments,
                       const std::map<std::string, std::string>& set,
                       const juce::StringArray& unset,
                       const juce::File& logFile,
                       double timeoutSeconds,
                       const juce::File& errorFile = {});

        ~BackgroundRun();

        bool hasEnded() const { return ended; }

        /** Blocks until the program has ended (at the latest at its deadline). */
        const BoundedRun& waitForEnd();

        /** Waits at most `seconds` for the program's end; true when it has ended. */
        bool waitForEndWithin (double seconds) const;

        /** Ends the program now (this test's children running it, by their ids) and waits. */
        const BoundedRun& endNow();

        /** What the program has written to its log so far. */
        juce::String outputSoFar() const { return log.loadFileAsString(); }

        /** The lines of a text that are complete: a last line without its newline is still being
            written. */
        static juce::StringArray completeLines (const juce::String& text);

        /** What it has written to stderr so far, when that has a file of its own. */
        juce::String errorsSoFar() const { return errorLog.loadFileAsString(); }

        /** Waits until the log holds a line for which `matches (line, index)` is true (index
            counts the log's lines from 0), or the program ends, or timeoutSeconds pass; returns
            that line, empty when none came. */
        template <typename Predicate>
        juce::String waitForLine (Predicate matches, double timeoutSeconds) const
        {
            const auto deadline = juce::Time::getMillisecondCounterHiRes() + timeoutSeconds * 1000.0;

            for (;;)
            {
                // Read the state first: lines written before the end are then all in the log.
                const bool endedBefore = ended;
                const auto lines = completeLines (outputSoFar());

                for (int i = 0; i < lines.size(); ++i)
                    if (matches (lines[i], i))
                        return lines[i];

                if (endedBefore || juce::Time::getMillisecondCounterHiRes() > deadline)
                    return {};

                juce::Thread::sleep (20);
            }
        }

    private:
        juce::String program;
        juce::File log, errorLog;
        std::atomic<bool> ended { false };
        BoundedRun result;
        std::thread thread;
    };
}
