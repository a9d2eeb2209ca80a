/*
 * Prepares and drives one test's Ardour runs. The constructor makes the renders folder, links the
 * built VST3 under the scratch home, has the host tool write a drum loop, splits it into the mono
 * files Ardour imports, pads it with lead-in silence for reference renders, and for VST3 runs
 * Ardour's scanner. It stops at the first failure, leaving ready false. Every child process goes
 * through runChild, which sets HOME and LV2_PATH inside the scratch home, writes a numbered log
 * and shares one time budget. run drives the session script; render and reference produce the
 * buffers the tests compare.
 */
#include "ArdourSession.h"

#include "engine/ParameterSpecs.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace torvek::test
{
    namespace
    {
        // This is the silence before the loop in the reference input: 2 s at 44100 Hz is 88200
        // samples, which reference cuts off again.
        constexpr double leadInSeconds = 2.0;

        juce::File builtVst3Bundle() { return juce::File (TORVEK_BUILT_VST3); }

        // Nine significant digits are enough for a float to read back as the same value; 0.75f is
        // written as "0.75".
        juce::String number (float value)
        {
            char text[32];
            std::snprintf (text, sizeof (text), "%.9g", (double) value);
            return text;
        }
    }

    // This is a linear search of the parameter table. It returns the spec's own index, not the
    // loop position, and -1 for an unknown ID.
    int rowOf (const juce::String& id)
    {
        for (const auto& spec : parameterSpecs)
            if (parameterIdFor (spec) == id)
                return spec.index;

        return -1;
    }

    ArdourSession::ArdourSession (PluginFormat formatToUse)
        : format (formatToUse), startTime (juce::Time::getMillisecondCounterHiRes())
    {
        const auto vst3Folder = scratch.home.getChildFile (".vst3");

        // Each setup step returns at once on failure, so later steps never run and ready stays
        // false.
        if (! rendersFolder().createDirectory().wasOk())
        {
            ADD_FAILURE() << "cannot make " << rendersFolder().getFullPathName();
            return;
        }

        // The link overwrites any existing one. Ardour looks for VST3 bundles only under the
        // scratch home's .vst3 folder, so without this link the plug-in is not found.
        if (! vst3Folder.createDirectory().wasOk()
            || ! builtVst3Bundle().createSymbolicLink (vst3Folder.getChildFile (builtVst3Bundle().getFileName()), true))
        {
            ADD_FAILURE() << "cannot link the VST3 bundle into " << vst3Folder.getFullPathName();
            return;
        }

        const auto made = runChild ({ hostTool().getFullPathName(), "drum-loop", "--out", scratch.path ("drum-loop.wav") }, "drum-loop");

        if (! made.succeeded())
        {
            ADD_FAILURE() << "the drum loop: " << made.describe() << "\n" << made.tail();
            return;
        }

        double rate = 0.0;
        loop = readWav (scratch.file ("drum-loop.wav"), &rate);

        // The loop must be stereo, non-empty and at exactly sampleRate, because every render below
        // is compared against it sample for sample.
        if (rate != sampleRate || loop.getNumChannels() != 2 || loop.getNumSamples() == 0)
        {
            ADD_FAILURE() << "the drum loop is not stereo at 44100 Hz";
            return;
        }

        // Ardour imports a stereo file as two mono files; the script does the same.
        for (int channel = 0; channel < 2; ++channel)
        {
            juce::AudioBuffer<float> mono (1, loop.getNumSamples());
            mono.copyFrom (0, 0, loop, channel, 0, loop.getNumSamples());
            writeWav (scratch.file (channel == 0 ? "left.wav" : "right.wav"), mono, sampleRate);
        }

        // For a loop of 100000 samples, padded holds 188200 samples. clear() is needed because an
        // AudioBuffer's new contents are undefined, and the lead-in must be true silence.
        juce::AudioBuffer<float> padded (2, loop.getNumSamples() + (int) (leadInSeconds * sampleRate));
        padded.clear();

        for (int channel = 0; channel < 2; ++channel)
            padded.copyFrom (channel, (int) (leadInSeconds * sampleRate), loop, channel, 0, loop.getNumSamples());

        writeWav (scratch.file ("drum-loop-after-silence.wav"), padded, sampleRate);

        if (format == PluginFormat::vst3)
        {
            // Ardour only loads the VST3 plug-ins its scanner has indexed.
            const auto scan = runChild ({ TORVEK_ARDOUR_VST3_SCANNER, "-f", vst3Folder.getChildFile (builtVst3Bundle().getFileName()).getFullPathName() },
                                        "vst3-scan",
                                        { { "LD_LIBRARY_PATH", TORVEK_ARDOUR_LIBRARY_DIR } });

            if (! scan.succeeded())
            {
                ADD_FAILURE() << "Ardour's VST3 scanner: " << scan.describe() << "\n" << scan.tail();
                return;
            }
        }

        // ready is true only when no failure has been recorded in the current test, including
        // failures from the steps above.
        ready = ! ::testing::Test::HasFailure();
    }

    // This is the budget minus the time since construction, and it turns negative once the budget
    // is spent; 40 s after the start it gives 110.
    double ArdourSession::secondsLeft() const
    {
        return budgetSeconds - (juce::Time::getMillisecondCounterHiRes() - startTime) / 1000.0;
    }

    BoundedRun ArdourSession::runChild (const juce::StringArray& arguments, const juce::String& logName, std::map<std::string, std::string> extra)
    {
        // Overriding HOME makes Ardour's configuration and its ~/.vst3 lookup resolve inside the
        // scratch home.
        extra["HOME"] = scratch.home.getFullPathName().toStdString();
        // Ardour would otherwise also load every LV2 bundle on the system, an installed copy of
        // this plug-in among them.
        extra["LV2_PATH"] = scratch.home.getChildFile (".lv2").getFullPathName().toStdString();

        // runs is incremented before the log is named, so logs are numbered 1, 2, 3 in call order.
        // The timeout never falls below 1 s, so a child started after the budget is spent still
        // gets a brief run.
        return runBounded (arguments, extra, { "XDG_*", "ARDOUR_*", "VST3_PATH" },
                           scratch.file (juce::String (++runs) + "-" + logName + ".log"),
                           juce::jmax (1.0, secondsLeft()));
    }

    juce::String ArdourSession::formatValue (const juce::String& id, float normalised) const
    {
        const int row = rowOf (id);

        // VST3 settings, unknown IDs and non-float parameters pass the normalised value through.
        // Only float parameters under LV2 are converted to their unit by normalisedToValue.
        if (format == PluginFormat::vst3 || row < 0 || ! parameterSpecs[(size_t) row].isFloat())
            return number (normalised);

        // JUCE's LV2 parameters carry values in their units.
        return number (normalisedToValue (row, normalised));
    }

    juce::StringArray ArdourSession::set (const Settings& settings) const
    {
        juce::StringArray steps;

        // Each setting adds two arguments, "set" and "ID=VALUE", in the order the settings are
        // given.
        for (const auto& [id, normalised] : settings)
            steps.addArray ({ "set", id + "=" + formatValue (id, normalised) });

        return steps;
    }

    bool ArdourSession::run (const juce::String& command, const juce::StringArray& steps, BoundedRun* result)
    {
        // The arguments are the interpreter, the script, the command, the format name in lower
        // case and the session folder. "new" then adds the two mono files to import, and the steps
        // follow last.
        juce::StringArray arguments { TORVEK_ARDOUR_LUA, TORVEK_ARDOUR_SCRIPT, command, juce::String (formatName (format)).toLowerCase(),
                                      sessionFolder().getFullPathName() };

        if (command == "new")
            arguments.addArray ({ scratch.path ("left.wav"), scratch.path ("right.wav") });

        arguments.addArray (steps);

        const auto run = runChild (arguments, "ardour-" + command);

        if (result != nullptr)
            *result = run;

        // Besides the run succeeding, the output must contain the script's done line, so a script
        // that stops part way still fails the test.
        const bool finished = run.succeeded() && run.output.contains ("ardour-session: done");

        if (! finished)
            ADD_FAILURE() << "Ardour (" << command << " " << steps.joinIntoString (" ") << ") " << run.describe()
                          << " without finishing its script; the end of its log:\n"
                          << run.tail();

        return finished;
    }

    juce::AudioBuffer<float> ArdourSession::rendered (const juce::String& name) const
    {
        juce::AudioBuffer<float> stereo;

        // Ardour's render writes each channel to its own mono file, and the two are joined here
        // into one stereo buffer.
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto file = rendersFolder().getChildFile (name + (channel == 0 ? "-left.wav" : "-right.wav"));

            if (! file.existsAsFile())
            {
                ADD_FAILURE() << "Ardour's render left no " << file.getFullPathName();
                return {};
            }

            double rate = 0.0;
            const auto mono = readWav (file, &rate);
            // A wrong rate is recorded as a failure, but the channel is still copied into the
            // result.
            EXPECT_EQ (rate, sampleRate) << file.getFileName();

            // The right file must be as long as the left one, which set the stereo buffer's size
            // on the first pass.
            if (mono.getNumChannels() != 1 || (channel == 1 && mono.getNumSamples() != stereo.getNumSamples()))
            {
                ADD_FAILURE() << file.getFileName() << " is not the mono half of a stereo render";
                return {};
            }

            if (channel == 0)
                stereo.setSize (2, mono.getNumSamples());

            stereo.copyFrom (channel, 0, mono, 0, 0, mono.getNumSamples());
        }

        return stereo;
    }

    juce::AudioBuffer<float> ArdourSession::render (const Settings& settings)
    {
        auto steps = set (settings);
        steps.addArray ({ "render", "out", rendersFolder().getFullPathName() });

        if (! run ("new", steps))
            return {};

        return rendered ("out");
    }

    juce::AudioBuffer<float> ArdourSession::reference (const Settings& settings)
    {
        // runChild increments runs before naming its log, so this file shares its number with the
        // log of this call and never overwrites an earlier reference.
        const auto name = "reference-" + juce::String (runs + 1) + ".wav";
        juce::StringArray arguments { hostTool().getFullPathName(), "render", "--vst3", builtVst3Bundle().getFullPathName(),
                                      "--in", scratch.path ("drum-loop-after-silence.wav"), "--out", scratch.path (name) };

        // The host tool always receives normalised values, whatever the format, unlike set, which
        // converts values for LV2.
        for (const auto& [id, normalised] : settings)
            arguments.addArray ({ "--set", id + "=" + number (normalised) });

        const auto rendering = runChild (arguments, "reference");

        if (! rendering.succeeded())
        {
            ADD_FAILURE() << "the host tool's render: " << rendering.describe() << "\n" << rendering.tail();
            return {};
        }

        const auto all = readWav (scratch.file (name));
        // Cutting off the lead-in lines the result up sample for sample with the loop and with
        // Ardour's render.
        const int leadIn = (int) (leadInSeconds * sampleRate);

        // The render must be exactly the lead-in plus the loop in length, or the trimmed result
        // would be misaligned.
        if (all.getNumChannels() != 2 || all.getNumSamples() != leadIn + loop.getNumSamples())
        {
            ADD_FAILURE() << "the host tool's render has the wrong shape";
            return {};
        }

        juce::AudioBuffer<float> samples (2, loop.getNumSamples());

        for (int channel = 0; channel < 2; ++channel)
            samples.copyFrom (channel, 0, all, channel, leadIn, loop.getNumSamples());

        return samples;
    }
}
