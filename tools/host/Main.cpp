// torvek-host: loads the plug-in through JUCE's own hosting and drives it offline, and makes
// the demo drum loop. See hostUsage for the commands.

#include "AudioFiles.h"
#include "BenchCommand.h"
#include "DrumLoop.h"
#include "EditorCommand.h"
#include "HostCommand.h"
#include "PluginSession.h"

#include <cstdlib>
#include <iostream>

namespace
{
    using namespace torvek;

    // Relative paths are taken from the current working directory. JUCE's getChildFile returns an
    // absolute path as it stands.
    juce::File resolve (const juce::String& path)
    {
        return juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }

    // Returns exit status 1, so a caller can write "return fail (...)". Argument errors in main
    // exit with 2 instead.
    int fail (const juce::String& message)
    {
        std::cerr << "torvek-host: error: " << message << std::endl;
        return 1;
    }

    // Appends the count of non-finite samples only when there is at least one, e.g. "peak …, RMS …
    // (3 samples are not finite)".
    juce::String describeLevels (const juce::AudioBuffer<float>& samples)
    {
        const auto levels = measureLevels (samples);
        auto text = "peak " + formatDb (levels.peakDb) + ", RMS " + formatDb (levels.rmsDb);

        if (levels.nonFiniteSamples > 0)
            text << " (" << juce::String (levels.nonFiniteSamples) << " samples are not finite)";

        return text;
    }

    // Builds the whole loop in memory, then writes it as WAV at the loop's own sample rate and the
    // requested bit depth. Returns 0, or 1 if the file cannot be written.
    int makeDrumLoopFile (const HostCommand& command)
    {
        const auto loop = makeDrumLoop (command.drumLoop);
        const auto file = resolve (command.outputFile);
        const auto error = writeWavFile (file, loop, command.drumLoop.sampleRate, command.bitsPerSample);

        if (error.isNotEmpty())
            return fail (error);

        std::cout << "drum loop: " << file.getFullPathName() << " (" << loop.getNumChannels() << " ch, "
                  << loop.getNumSamples() << " samples at " << command.drumLoop.sampleRate << " Hz), "
                  << describeLevels (loop) << std::endl;
        return 0;
    }

    // Stops at the first file it cannot read and returns 1. Files before it have already been
    // printed.
    int printLevels (const HostCommand& command)
    {
        for (const auto& path : command.levelFiles)
        {
            AudioFileData data;
            const auto error = readAudioFile (resolve (path), data);

            if (error.isNotEmpty())
                return fail (error);

            std::cout << resolve (path).getFullPathName() << ": " << describeLevels (data.samples) << std::endl;
        }

        return 0;
    }

    /** Loads the state file and applies the parameter settings, in that order. */
    juce::String configure (PluginSession& session, const HostCommand& command)
    {
        // The state is loaded before the settings, so a setting on the command line overrides the
        // same parameter in the state. The first failure returns at once, leaving any later
        // settings unapplied.
        if (command.loadStateFile.isNotEmpty())
        {
            const auto error = session.loadState (resolve (command.loadStateFile));

            if (error.isNotEmpty())
                return error;
        }

        for (const auto& setting : command.settings)
        {
            // strtod of the trimmed text: "0.25" gives 0.25, and a text with no leading number
            // gives 0. A fromText setting passes the raw text on instead and ignores this number.
            const auto value = std::strtod (setting.value.trim().toRawUTF8(), nullptr);
            const auto error = setting.fromText    ? session.setParameterFromText (setting.id, setting.value)
                             : setting.unchecked ? session.setParameterUnchecked (setting.id, value)
                                                 : session.setParameter (setting.id, value);

            if (error.isNotEmpty())
                return error;
        }

        // Applied last. It fails if the plug-in exposes no bypass parameter.
        if (command.bypass)
            return session.setBypass (true);

        return {};
    }

    int listPlugin (PluginSession& session, const HostCommand& command)
    {
        // Configures the plug-in, settles it so the new values and state have reached the other
        // side of the format, and prints the description as JSON. The state is saved only after
        // printing.
        if (const auto error = configure (session, command); error.isNotEmpty())
            return fail (error);

        session.settle();
        std::cout << juce::JSON::toString (session.describe()) << std::endl;

        if (command.saveStateFile.isNotEmpty())
            if (const auto error = session.saveState (resolve (command.saveStateFile)); error.isNotEmpty())
                return fail (error);

        return 0;
    }

    // Order: read the input, choose and check the layout, apply the layout, configure, render,
    // write, report, and optionally save the state.
    int renderFile (PluginSession& session, const HostCommand& command)
    {
        AudioFileData input;
        const auto inputFile = resolve (command.inputFile);
        const auto outputFile = resolve (command.outputFile);

        if (const auto error = readAudioFile (inputFile, input); error.isNotEmpty())
            return fail (error);

        const int fileChannels = input.samples.getNumChannels();

        // Files with more than two channels are refused before any layout is considered.
        if (fileChannels > 2)
            return fail (inputFile.getFullPathName() + " has " + juce::String (fileChannels) + " channels; the plug-in takes 1 or 2");

        // With no layout given, a 1-channel file picks mono and a 2-channel file stereo. An
        // explicit layout must match the file. For example, monoToStereo takes one input, so a
        // stereo file fails the check below.
        const auto layout = command.layout.value_or (fileChannels == 1 ? PluginSession::Layout::mono
                                                                       : PluginSession::Layout::stereo);
        const int layoutInputs = layout == PluginSession::Layout::stereo ? 2 : 1;

        if (layoutInputs != fileChannels)
            return fail (inputFile.getFullPathName() + " has " + juce::String (fileChannels) + " channel(s) but the layout takes "
                         + juce::String (layoutInputs));

        if (const auto error = session.setLayout (layout); error.isNotEmpty())
            return fail (error);

        if (const auto error = configure (session, command); error.isNotEmpty())
            return fail (error);

        // The plug-in runs at the input file's own sample rate, and the output is written at that
        // rate too.
        const auto output = session.render (input.samples, input.sampleRate, command.blockSize);

        if (const auto error = writeWavFile (outputFile, output, input.sampleRate, command.bitsPerSample); error.isNotEmpty())
            return fail (error);

        std::cout << "rendered " << inputFile.getFullPathName() << " through " << session.getPluginName() << " ("
                  << session.getFormatName() << ", " << session.getNumInputChannels() << " in, "
                  << session.getNumOutputChannels() << " out, blocks of " << command.blockSize << " samples)\n"
                  << "output: " << outputFile.getFullPathName() << "\n"
                  << "input levels:  " << describeLevels (input.samples) << "\n"
                  << "output levels: " << describeLevels (output) << std::endl;

        // Saved after rendering, so it holds the state the plug-in has after processing the file.
        if (command.saveStateFile.isNotEmpty())
            if (const auto error = session.saveState (resolve (command.saveStateFile)); error.isNotEmpty())
                return fail (error);

        return 0;
    }

    int hostPlugin (const HostCommand& command)
    {
        // The hosted plug-in talks to the message thread: this thread becomes it.
        juce::ScopedJuceInitialiser_GUI messageThread;

        juce::String error;
        // On failure load returns nullptr and puts the reason into error.
        auto session = PluginSession::load (command.format, command.pluginLocation, error);

        if (session == nullptr)
            return fail (error);

        // The bench gets the session as loaded; configure is not called here for it.
        if (command.mode == HostCommand::Mode::bench)
            return runBench (*session, command);

        // Only list, render and bench reach this function, so every mode other than list here is
        // render.
        return command.mode == HostCommand::Mode::list ? listPlugin (*session, command)
                                                       : renderFile (*session, command);
    }
}

// arguments holds argv without the program name.
int main (int argc, char* argv[])
{
    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    // JUCE's StringArray returns an empty string for an out-of-range index, so running with no
    // arguments falls through to parseHostCommand.
    if (arguments[0] == "editor")
    {
        EditorCommand editor;

        // Drops the leading "editor" word and parses the rest.
        if (const auto error = parseEditorCommand (juce::StringArray (arguments.begin() + 1, arguments.size() - 1), editor); error.isNotEmpty())
        {
            std::cerr << "torvek-host: error: " << error << "\n\nusage:\n" << editorUsage;
            return 2;
        }

        return runEditorCommand (editor);
    }

    HostCommand command;

    if (const auto error = parseHostCommand (arguments, command); error.isNotEmpty())
    {
        std::cerr << "torvek-host: error: " << error << "\n\n" << hostUsage;
        return 2;
    }

    // Help prints both the host and the editor usage.
    switch (command.mode)
    {
        case HostCommand::Mode::help: std::cout << hostUsage << "\n" << editorUsage; return 0;
        case HostCommand::Mode::drumLoop: return makeDrumLoopFile (command);
        case HostCommand::Mode::levels: return printLevels (command);
        case HostCommand::Mode::list:
        case HostCommand::Mode::render:
        case HostCommand::Mode::bench: return hostPlugin (command);
    }

    // Reached only by a mode value outside the enum.
    return 1;
}
