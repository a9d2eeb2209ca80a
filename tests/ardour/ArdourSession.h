#pragma once

#include "support/BoundedProcess.h"
#include "HostHarness.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <utility>
#include <vector>

namespace torvek::test
{
    /** Parameter settings as (ID, normalised value) pairs, applied in order. */
    using Settings = std::vector<std::pair<juce::String, float>>;

    /** One test's Ardour: a scratch folder whose "home" is HOME for every child process, with
        links to the built VST3 and LV2 bundles in ~/.vst3 and ~/.lv2 (Ardour searches nothing
        else), the project's drum loop split into the two mono files Ardour imports, and the
        built plug-in indexed by Ardour's VST3 scanner.

        Every child process runs against one budget of time for the whole test; a child still
        running when the budget is spent is killed with its process group. */
    class ArdourSession
    {
    public:
        static constexpr double sampleRate = 44100.0;
        static constexpr double budgetSeconds = 150.0;

        explicit ArdourSession (PluginFormat);

        /** False (with the test failed) when the drum loop or the VST3 scan failed. */
        bool isReady() const { return ready; }

        /** The drum loop as Ardour imports it. */
        const juce::AudioBuffer<float>& drumLoop() const { return loop; }

        /** A step list for the session script: "set ID=VALUE" for each setting, with the value as
            Ardour shows it for this format (normalised for VST3, in the unit for LV2). */
        juce::StringArray set (const Settings&) const;

        /** Runs the session script on a new session, "new", or on the one saved before, "open",
            with these steps; fails the test with Ardour's log unless the script finished. */
        bool run (const juce::String& command, const juce::StringArray& steps, BoundedRun* result = nullptr);

        /** A new session with these settings, rendered: the track's output as Ardour bounced it. */
        juce::AudioBuffer<float> render (const Settings&);

        /** What a render step of a run wrote, as one stereo buffer. */
        juce::AudioBuffer<float> rendered (const juce::String& name) const;

        /** The plug-in's output for the drum loop rendered by the project's host tool through the
            same plug-in, for comparison. The loop is preceded by silence there, as it is in
            Ardour, where the plug-in processes silence until the export starts. */
        juce::AudioBuffer<float> reference (const Settings&);

        /** Where the session lives, and where renders go. */
        juce::File sessionFolder() const { return scratch.file ("session"); }
        juce::File rendersFolder() const { return scratch.file ("renders"); }

        PluginFormat format;

    private:
        BoundedRun runChild (const juce::StringArray& arguments, const juce::String& logName, std::map<std::string, std::string> extra = {});
        double secondsLeft() const;
        juce::String formatValue (const juce::String& id, float normalised) const;

        ScratchFolder scratch;
        double startTime;
        bool ready = false;
        int runs = 0;
        juce::AudioBuffer<float> loop;
    };

    /** Row of the parameter table with this ID, or -1. */
    int rowOf (const juce::String& id);
}
