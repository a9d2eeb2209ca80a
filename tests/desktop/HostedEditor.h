#pragma once

#include "HostHarness.h"
#include "VirtualDisplay.h"

#include <optional>

namespace torvek::test
{
    /** One run of `torvek-host editor` on a virtual display: the built plug-in's editor in the
        host's window, its report read line by line and commands sent through a file. */
    class HostedEditor
    {
    public:
        /** Starts the host; extraArguments go to the command (e.g. --play FILE). */
        HostedEditor (const VirtualDisplay& display, const ScratchFolder& scratch, PluginFormat format,
                      const juce::StringArray& extraArguments = {});

        /** Quits the host if it still runs, and waits for its end. */
        ~HostedEditor();

        /** Waits for the "ready" line, then for the window itself and, when a size is given,
            until the window has that size (an LV2 editor is resized after it is shown); empty
            on success, otherwise what went wrong (with the host's output). */
        juce::String waitUntilShowing (juce::Rectangle<int> expectedSize = {}, double timeoutSeconds = 40.0);

        juce::String getWindow() const { return window; }

        /** Appends a command line to the host's command file. */
        void send (const juce::String& command) const;

        /** The host's report so far, line by line. */
        juce::StringArray lines() const;

        /** The first line after the first `skip` lines that starts with prefix, waited for. */
        juce::String waitForLine (const juce::String& prefix, int skip = 0, double timeoutSeconds = 20.0) const;

        /** The host's normalised value of a parameter, asked for with "get". */
        std::optional<double> getValue (const juce::String& id) const;

        /** Sends "quit" and waits for the host's end. */
        const BoundedRun& quit();

        juce::String describeOutput() const;

    private:
        const VirtualDisplay& display;
        juce::File commandFile;
        std::unique_ptr<BackgroundRun> host;
        juce::String window;
    };

    /** One line of the host's report, split: "value ID NORMALISED TEXT..." and the like. */
    struct ReportLine
    {
        juce::String kind, id;
        double value = 0.0;

        static ReportLine parse (const juce::String& line);
    };
}
