// The child-process runner the Ardour tests rely on to bound their time and leave nothing behind.

#include "BoundedProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

using namespace torvek::test;

namespace
{
    // Each test gets a fresh temporary log; shell runs a script with the test's own environment
    // and with stderr written into that log.
    class BoundedProcessTest : public ::testing::Test
    {
    protected:
        juce::TemporaryFile log { ".log" };

        BoundedRun shell (const juce::String& script, double timeoutSeconds)
        {
            return runBounded ({ "/bin/sh", "-c", script }, {}, {}, log.getFile(), timeoutSeconds);
        }

        /** True once the process has ended: gone, or a zombie waiting for whoever adopted it
            (waits up to two seconds for the kill to land). */
        static bool hasEnded (int pid)
        {
            for (int i = 0; i < 100; ++i)
            {
                // Signal 0 only checks for existence; ESRCH means the process is gone entirely.
                if (::kill (pid, 0) != 0 && errno == ESRCH)
                    return true;

                // The state follows the command name in parentheses.
                const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString();
                // For "4321 (sleep) S 1 ..." this yields "S". The last ')' is used because the
                // command name itself may contain one. Z is a zombie and X a dead process.
                const auto state = stat.fromLastOccurrenceOf (")", false, false).trim().substring (0, 1);

                if (state == "Z" || state == "X")
                    return true;

                juce::Thread::sleep (20);
            }

            return false;
        }

        /** The ID the script printed on its first line. */
        static int printedPid (const BoundedRun& run)
        {
            // Output starting "4321\n" gives 4321, and non-numeric text gives 0, which the
            // callers' ASSERT_GT rejects.
            return run.output.upToFirstOccurrenceOf ("\n", false, false).trim().getIntValue();
        }
    };
}

TEST_F (BoundedProcessTest, AChildPastItsDeadlineDiesWithEverythingItStarted)
{
    // $! is the background sleep's ID, printed first so printedPid finds it; the foreground sleep
    // outlasts the 0.5 s deadline.
    const auto run = shell ("sleep 60 & echo $!; sleep 60", 0.5);

    EXPECT_TRUE (run.started);
    EXPECT_TRUE (run.timedOut);
    EXPECT_FALSE (run.succeeded());
    EXPECT_LT (run.seconds, 5.0);

    const int background = printedPid (run);
    ASSERT_GT (background, 0) << run.output;
    EXPECT_TRUE (hasEnded (background));
}

TEST_F (BoundedProcessTest, WhatAFinishedChildLeftRunningIsKilled)
{
    // exit 3 ends the shell while its background sleep still runs, so only the kill after a normal
    // end can stop it. With no error file, stderr lands in output.
    const auto run = shell ("sleep 60 & echo $!; echo to stderr >&2; exit 3", 30.0);

    EXPECT_TRUE (run.started);
    EXPECT_FALSE (run.timedOut);
    EXPECT_TRUE (run.exitedNormally);
    EXPECT_EQ (run.exitCode, 3);
    EXPECT_TRUE (run.output.contains ("to stderr"));

    const int background = printedPid (run);
    ASSERT_GT (background, 0) << run.output;
    EXPECT_TRUE (hasEnded (background));
}

TEST_F (BoundedProcessTest, EnvironmentIsSetAndPruned)
{
    ::setenv ("XDG_CONFIG_HOME", "/somewhere", 1);
    // ${VAR-unset} prints "unset" only when VAR is absent, so the line shows HOME replaced,
    // XDG_CONFIG_HOME removed by the prefix and TORVEK_PROBE added.
    const auto run = runBounded ({ "/bin/sh", "-c", "echo \"[$HOME] [${XDG_CONFIG_HOME-unset}] [${TORVEK_PROBE-unset}]\"" },
                                 { { "HOME", "/nowhere" }, { "TORVEK_PROBE", "here" } },
                                 { "XDG_*" },
                                 log.getFile(),
                                 30.0);
    ::unsetenv ("XDG_CONFIG_HOME");

    ASSERT_TRUE (run.succeeded()) << run.describe();
    EXPECT_EQ (run.output.trim(), "[/nowhere] [unset] [here]");
}

TEST_F (BoundedProcessTest, AMissingProgramIsReportedAsNotStarted)
{
    const auto run = runBounded ({ "/nonexistent/program" }, {}, {}, log.getFile(), 30.0);

    EXPECT_FALSE (run.started);
    EXPECT_FALSE (run.succeeded());
    EXPECT_EQ (run.describe(), "did not start");
}
