#include "BackgroundRun.h"

namespace torvek::test
{
    BackgroundRun::BackgroundRun (const juce::StringArray& arguments,
                                  const std::map<std::string, std::string>& set,
                                  const juce::StringArray& unset,
                                  const juce::File& logFile,
                                  double timeoutSeconds,
                                  const juce::File& errorFile)
        : log (logFile)
        , errorLog (errorFile)
    {
        // The child is bound to this thread's life (it dies with the thread that forked it), and
        // this thread lives exactly as long as the child.
        thread = std::thread ([=] {
            result = runBounded (arguments, set, unset, logFile, timeoutSeconds, errorFile);
            ended = true;
        });
    }

    juce::StringArray BackgroundRun::completeLines (const juce::String& text)
    {
        juce::StringArray lines;
        lines.addLines (text.upToLastOccurrenceOf ("\n", false, false));
        return lines;
    }

    BackgroundRun::~BackgroundRun() { waitForEnd(); }

    const BoundedRun& BackgroundRun::waitForEnd()
    {
        if (thread.joinable())
            thread.join();

        return result;
    }
}
