/*
 * Runs a command as a child process under a wall-clock deadline and reports how it ended.
 * runBounded prepares argv and the environment before fork. The child moves into its own process
 * group, asks to die with its parent, redirects its standard streams and execs. The parent polls
 * waitpid every 20 ms and kills the whole group at the deadline and again after any end. It then
 * fills a BoundedRun from the wait status and the log files, and tail and describe turn that into
 * text.
 */
#include "BoundedProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace torvek::test
{
    namespace
    {
        // Matches only the name before the first '='. A pattern ending in '*' matches by prefix
        // and any other pattern matches exactly: "XDG_*" drops "XDG_CONFIG_HOME=/x", while "HOME"
        // drops "HOME=..." but not "HOMEDIR=...".
        bool isUnset (const std::string& entry, const juce::StringArray& unset)
        {
            const auto name = juce::String (entry).upToFirstOccurrenceOf ("=", false, false);

            for (const auto& pattern : unset)
            {
                if (pattern.endsWithChar ('*') ? name.startsWith (pattern.dropLastCharacters (1)) : name == pattern)
                    return true;
            }

            return false;
        }

        // A negative pid makes kill signal the whole process group. The guard keeps a zero pid
        // away, since kill with 0 would hit the caller's own group.
        void killGroup (pid_t group)
        {
            if (group > 0)
                ::kill (-group, SIGKILL);
        }
    }

    // Keeps the last `lines` lines by removing from the front: 100 lines with lines = 60 lose the
    // first 40.
    juce::String BoundedRun::tail (int lines) const
    {
        juce::StringArray all;
        all.addLines (output);

        if (all.size() > lines)
            all.removeRange (0, all.size() - lines);

        return all.joinIntoString ("\n");
    }

    // A deadline kill also leaves exitedNormally false, so timedOut is tested first to report the
    // kill rather than a signal.
    juce::String BoundedRun::describe() const
    {
        if (! started)
            return "did not start";

        if (timedOut)
            return "killed at its deadline after " + juce::String (seconds, 1) + " s";

        if (! exitedNormally)
            return "died of a signal after " + juce::String (seconds, 1) + " s";

        return "exited with " + juce::String (exitCode) + " after " + juce::String (seconds, 1) + " s";
    }

    BoundedRun runBounded (const juce::StringArray& arguments,
                           const std::map<std::string, std::string>& set,
                           const juce::StringArray& unset,
                           const juce::File& logFile,
                           double timeoutSeconds,
                           const juce::File& errorFile)
    {
        BoundedRun run;

        // Everything the child needs is made before fork: between fork and exec it may only make
        // async-signal-safe calls.
        std::vector<std::string> argumentStrings, environmentStrings;

        for (const auto& argument : arguments)
            argumentStrings.push_back (argument.toStdString());

        for (char** variable = environ; *variable != nullptr; ++variable)
        {
            const std::string entry (*variable);
            const auto name = entry.substr (0, entry.find ('='));

            // Names present in `set` are skipped here and appended below with their new value, so
            // each appears once; a name that is both set and unset ends up set.
            if (set.count (name) == 0 && ! isUnset (entry, unset))
                environmentStrings.push_back (entry);
        }

        for (const auto& [name, value] : set)
            environmentStrings.push_back (name + "=" + value);

        // These pointers point into the string vectors, which must stay untouched until exec; the
        // trailing nullptr ends each array as execvpe requires.
        std::vector<char*> argv, envp;

        for (auto& s : argumentStrings)
            argv.push_back (s.data());

        for (auto& s : environmentStrings)
            envp.push_back (s.data());

        argv.push_back (nullptr);
        envp.push_back (nullptr);

        const auto logPath = logFile.getFullPathName().toStdString();
        // With no errorFile, or the log itself as errorFile, stderr shares the log's descriptor,
        // because two separate opens would keep separate offsets and overwrite each other's
        // output.
        const bool separateErrors = errorFile != juce::File() && errorFile != logFile;
        const auto errorPath = separateErrors ? errorFile.getFullPathName().toStdString() : logPath;
        const auto parent = ::getpid();
        const auto startTime = juce::Time::getMillisecondCounterHiRes();

        const pid_t pid = ::fork();

        if (pid < 0)
        {
            run.output = "cannot fork";
            return run;
        }

        if (pid == 0)
        {
            ::setpgid (0, 0);
            ::prctl (PR_SET_PDEATHSIG, SIGKILL);

            // If the parent exited between fork and prctl, no death signal will come and the child
            // has been re-parented, so it quits rather than run unbounded.
            if (::getppid() != parent)
                ::_exit (127);

            const int input = ::open ("/dev/null", O_RDONLY);
            const int log = ::open (logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int errors = separateErrors ? ::open (errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644) : log;

            if (input < 0 || log < 0 || errors < 0)
                ::_exit (127);

            ::dup2 (input, 0);
            ::dup2 (log, 1);
            ::dup2 (errors, 2);
            ::execvpe (argv[0], argv.data(), envp.data());

            // Reached only when execvpe failed. The parent looks for this exact text together with
            // exit code 127 to report the run as not started.
            const char message[] = "cannot execute the program\n";
            [[maybe_unused]] const auto written = ::write (2, message, sizeof (message) - 1);
            ::_exit (127);
        }

        // Set the group from this side too, so that a kill cannot come before the child's own call.
        ::setpgid (pid, pid);
        run.started = true;

        int status = 0;

        for (;;)
        {
            const pid_t done = ::waitpid (pid, &status, WNOHANG);

            if (done == pid)
                break;

            if (done < 0 && errno != EINTR)
            {
                run.started = false;
                break;
            }

            if (juce::Time::getMillisecondCounterHiRes() - startTime > timeoutSeconds * 1000.0)
            {
                run.timedOut = true;
                killGroup (pid);

                // The blocking wait reaps the killed child so that status holds the kill and no
                // zombie remains; only EINTR retries.
                while (::waitpid (pid, &status, 0) < 0 && errno == EINTR)
                {
                }

                break;
            }

            juce::Thread::sleep (20);
        }

        // Whatever the program left running in its group goes with it.
        killGroup (pid);

        run.seconds = (juce::Time::getMillisecondCounterHiRes() - startTime) / 1000.0;
        run.exitedNormally = ! run.timedOut && WIFEXITED (status);
        run.exitCode = run.exitedNormally ? WEXITSTATUS (status) : -1;
        run.output = logFile.loadFileAsString();

        if (separateErrors)
            run.errors = errorFile.loadFileAsString();

        // A shell also exits with 127 for a missing command, so 127 counts as a failed exec only
        // together with the child's own message. That message lands in errors when stderr had its
        // own file.
        if (run.exitedNormally && run.exitCode == 127 && (run.output + run.errors).contains ("cannot execute the program"))
            run.started = false;

        return run;
    }
}
