#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <string>

namespace torvek::test
{
    /** What a child run by runBounded left behind. */
    struct BoundedRun
    {
        bool started = false;
        bool timedOut = false;
        bool exitedNormally = false; // false when killed by a signal (a crash or the deadline)
        int exitCode = -1;
        double seconds = 0.0;
        juce::String output; // stdout, with stderr interleaved as written unless it went apart
        juce::String errors; // stderr, when it went to a file of its own

        bool succeeded() const { return started && ! timedOut && exitedNormally && exitCode == 0; }

        /** The last lines of the output, for a failure message. */
        juce::String tail (int lines = 60) const;

        /** How the run ended, in a few words. */
        juce::String describe() const;
    };

    /** Runs a program in a process group of its own with stdin from /dev/null, stdout into
        logFile and stderr into errorFile (into logFile too when errorFile is the same file or
        none), and waits for it at most timeoutSeconds. On the deadline the whole
        group is killed; after a normal end the group is killed too, so that nothing the program
        started outlives it. The child also dies with the test process.

        The environment is the test's own, with every variable in `unset` removed (a name ending
        in '*' removes all names with that prefix) and those in `set` added or replaced. */
    BoundedRun runBounded (const juce::StringArray& arguments,
                           const std::map<std::string, std::string>& set,
                           const juce::StringArray& unset,
                           const juce::File& logFile,
                           double timeoutSeconds,
                           const juce::File& errorFile = {});
}
