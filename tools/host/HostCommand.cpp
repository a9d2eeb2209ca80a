/*
 * Turns the torvek-host command line into a HostCommand and returns an error message, or an empty
 * string on success. The first argument picks the mode. ArgumentReader then walks the remaining
 * arguments, and each option consumes exactly one value, which the mode gates and parseNumber,
 * parseWholeNumber, parseSetting or parseBits check. Parsing stops at the first error, so the
 * command may be left partly filled. After the loop, the checks for required options run, so
 * options may come in any order.
 */
#include "HostCommand.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace torvek
{
    // A raw string literal, so the usage text keeps its line layout exactly as written; it lists,
    // per mode, the options parseHostCommand accepts.
    const char* const hostUsage =
        R"(usage:
  torvek-host list   PLUGIN [--load-state FILE] [--set ID=VALUE]... [--set-text ID=TEXT]... [--set-unchecked ID=VALUE]...
                     [--save-state FILE]
  torvek-host render PLUGIN --in IN.wav --out OUT.wav [--block N] [--layout mono|mono-stereo|stereo]
                     [--bits 16|24|32] [--load-state FILE] [--set ID=VALUE]... [--set-text ID=TEXT]...
                     [--set-unchecked ID=VALUE]... [--bypass on|off] [--save-state FILE]
  torvek-host drum-loop --out OUT.wav [--rate HZ] [--bpm N] [--bars N] [--channels 1|2] [--bits 16|24|32]
  torvek-host levels FILE.wav...
  torvek-host bench  PLUGIN --in IN.wav [--seconds N] [--block N] [--set ID=VALUE]... [--set-text ID=TEXT]...

PLUGIN is --vst3 PATH-TO-BUNDLE or --lv2 URI (LV2 plug-ins are found in ~/.lv2, /usr/lib/lv2 and
/usr/local/lib/lv2). A state file is loaded first, then the --set and --set-text values are applied
in the order given; --set takes a normalised value from 0 to 1 as the format exposes it (LV2 maps
each parameter linearly over its range), --set-text a value in the parameter's unit, and
--set-unchecked any number as it is, also nan, inf, -inf or one outside 0 to 1, as a faulty host
might send it. --bypass on switches the format's own bypass on for the render.
list prints the plug-in's name, reported tail and parameters as JSON. render processes the input block by block
(default 512 samples; the layout follows the input's channel count unless given) and writes a WAV
file (default 32-bit float). Any state is saved last; a state file suits the format that wrote it.
bench processes the input over and over for N seconds of audio (default 60) and prints the
real-time factor: seconds of audio per second of CPU time spent in the plug-in's process calls.
Errors go to stderr with a non-zero exit.
)";

    namespace
    {
        // Accepts only a finite number that strtod reads from the whole trimmed text: "1.5x" stops
        // at 'x' and is rejected, "nan" and "inf" fail isfinite, and an overflowing "1e999" sets
        // errno.
        std::optional<double> parseNumber (const juce::String& text)
        {
            const auto trimmed = text.trim();

            if (trimmed.isEmpty())
                return {};

            // strtod needs a NUL-terminated char string, and the std::string's size gives the end
            // pointer a full read must reach.
            const auto utf8 = trimmed.toStdString();
            char* end = nullptr;
            // strtod only writes errno on a range error, so a stale value left by an earlier call
            // would otherwise reject good input.
            errno = 0;
            const double value = std::strtod (utf8.c_str(), &end);

            if (errno != 0 || end != utf8.c_str() + utf8.size() || ! std::isfinite (value))
                return {};

            return value;
        }

        // Bounds are inclusive and the value must be integral: "16.0" gives 16, "16.5" is
        // rejected, and "1e3" gives 1000 if the range allows it.
        std::optional<int> parseWholeNumber (const juce::String& text, int minimum, int maximum)
        {
            const auto value = parseNumber (text);

            if (! value || *value != std::floor (*value) || *value < minimum || *value > maximum)
                return {};

            // Exact, because the value is integral and lies within int bounds at this point.
            return (int) *value;
        }

        /** Walks the arguments; every option takes exactly one value. */
        class ArgumentReader
        {
        public:
            // Keeps only a reference, so the array must outlive the reader; parseHostCommand
            // passes its local copy, which lives through the loop.
            explicit ArgumentReader (const juce::StringArray& argumentsIn) : arguments (argumentsIn) {}

            bool atEnd() const { return position >= arguments.size(); }
            // No bounds check; callers test atEnd first (and JUCE's StringArray returns an empty
            // string for an index out of range).
            juce::String next() { return arguments[position++]; }

            // Takes the following argument as the value whatever it looks like, so "--in --out x"
            // gives --in the value "--out" and then "x" counts as a stray argument.
            bool value (const juce::String& option, juce::String& result, juce::String& error)
            {
                if (atEnd())
                {
                    error = option + " needs a value";
                    return false;
                }

                result = next();
                return true;
            }

        private:
            const juce::StringArray& arguments;
            // Index of the next argument to hand out; it only grows.
            int position = 0;
        };

        /** Any number strtod reads whole, also nan, inf and -inf. */
        bool isUncheckedNumber (const juce::String& text)
        {
            // Unlike parseNumber there is no errno or finiteness check, so "nan", "-inf" and
            // "1e999" pass; text that is empty after trimming does not.
            const auto utf8 = text.trim().toStdString();
            char* end = nullptr;
            std::strtod (utf8.c_str(), &end);
            return ! utf8.empty() && end == utf8.c_str() + utf8.size();
        }

        juce::String parseSetting (const juce::String& option, const juce::String& text, bool fromText, bool unchecked, HostCommand& command)
        {
            const int equals = text.indexOfChar ('=');

            // -1 means there is no '=' and 0 means an empty id, as in "=0.5"; an empty value such
            // as "gain=" passes here, then fails for --set but stands as empty text for
            // --set-text.
            if (equals <= 0)
                return option + " takes ID=VALUE, not \"" + text + "\"";

            // Splits at the first '=', so "x=a=b" gives id "x" and value "a=b".
            HostCommand::ParameterSetting setting { text.substring (0, equals), text.substring (equals + 1), fromText, unchecked };

            // The unchecked flag is tested before fromText, so it alone decides the check when
            // both are set.
            if (unchecked)
            {
                if (! isUncheckedNumber (setting.value))
                    return option + " " + setting.id + ": \"" + setting.value + "\" is not a number";
            }
            else if (! fromText)
            {
                const auto value = parseNumber (setting.value);

                if (! value || *value < 0.0 || *value > 1.0)
                    return option + " " + setting.id + ": \"" + setting.value + "\" is not a normalised value from 0 to 1";
            }

            // Settings are appended in command-line order, the order in which the usage text says
            // they are applied.
            command.settings.push_back (setting);
            return {};
        }

        juce::String parseBits (const juce::String& text, int& bits)
        {
            // The range check first rejects non-integers and anything outside 16 to 32; the set
            // test below then rules out values such as 20.
            const auto value = parseWholeNumber (text, 16, 32);

            if (! value || (*value != 16 && *value != 24 && *value != 32))
                return "--bits must be 16, 24 or 32";

            bits = *value;
            return {};
        }
    }

    juce::String parseHostCommand (const juce::StringArray& arguments, HostCommand& command)
    {
        using Mode = HostCommand::Mode;

        if (arguments.isEmpty())
            return "no command given";

        const auto modeName = arguments[0];

        // Help takes no options: with hostsPlugin and readsInput false, every option falls through
        // to the unknown-option error.
        if (modeName == "help" || modeName == "--help" || modeName == "-h")
            command.mode = Mode::help;
        else if (modeName == "list")
            command.mode = Mode::list;
        else if (modeName == "render")
            command.mode = Mode::render;
        else if (modeName == "drum-loop")
            command.mode = Mode::drumLoop;
        else if (modeName == "levels")
            command.mode = Mode::levels;
        else if (modeName == "bench")
            command.mode = Mode::bench;
        else
            return "unknown command \"" + modeName + "\"";

        // Works on a copy without the mode name, so the reader starts at the first option.
        juce::StringArray rest (arguments);
        rest.remove (0);
        ArgumentReader reader (rest);
        juce::String error, value;
        // These flags gate the shared options, so, for example, --block is refused in list mode as
        // unknown rather than ignored.
        const bool hostsPlugin = command.mode == Mode::list || command.mode == Mode::render || command.mode == Mode::bench;
        const bool readsInput = command.mode == Mode::render || command.mode == Mode::bench;

        while (! reader.atEnd())
        {
            const auto option = reader.next();

            // In levels mode every remaining argument is a file name, even one starting with "--".
            if (command.mode == Mode::levels)
            {
                command.levelFiles.add (option);
                continue;
            }

            if (! option.startsWith ("--"))
                return "unexpected argument \"" + option + "\"";

            // The value is taken before the option is recognised, so a trailing unknown option is
            // reported as needing a value.
            if (! reader.value (option, value, error))
                return error;

            if (hostsPlugin && (option == "--vst3" || option == "--lv2"))
            {
                // A second --vst3 or --lv2 is refused even when it repeats the same plug-in.
                if (command.pluginLocation.isNotEmpty())
                    return "give one plug-in only";

                command.format = option == "--vst3" ? PluginSession::Format::vst3 : PluginSession::Format::lv2;
                command.pluginLocation = value;

                // The fields are already set when this fails, but the caller gets the error, so
                // the command is not used.
                if (value.isEmpty())
                    return option + " needs a " + (option == "--vst3" ? "path" : "URI");
            }
            else if (hostsPlugin && option == "--load-state")
                command.loadStateFile = value;
            else if (hostsPlugin && option == "--save-state")
                command.saveStateFile = value;
            else if (hostsPlugin && (option == "--set" || option == "--set-text" || option == "--set-unchecked"))
            {
                error = parseSetting (option, value, option == "--set-text", option == "--set-unchecked", command);

                if (error.isNotEmpty())
                    return error;
            }
            else if (readsInput && option == "--in")
                command.inputFile = value;
            else if ((command.mode == Mode::render || command.mode == Mode::drumLoop) && option == "--out")
                command.outputFile = value;
            else if (readsInput && option == "--block")
            {
                // For example, "512" gives 512, while "0" and "1024.5" both fail.
                const auto blockSize = parseWholeNumber (value, 1, 65536);

                if (! blockSize)
                    return "--block must be a whole number of samples from 1 to 65536";

                command.blockSize = *blockSize;
            }
            else if (command.mode == Mode::render && option == "--layout")
            {
                if (value == "mono")
                    command.layout = PluginSession::Layout::mono;
                else if (value == "mono-stereo")
                    command.layout = PluginSession::Layout::monoToStereo;
                else if (value == "stereo")
                    command.layout = PluginSession::Layout::stereo;
                else
                    return "--layout must be mono, mono-stereo or stereo";
            }
            else if (command.mode == Mode::render && option == "--bypass")
            {
                if (value != "on" && value != "off")
                    return "--bypass must be on or off";

                command.bypass = value == "on";
            }
            else if ((command.mode == Mode::render || command.mode == Mode::drumLoop) && option == "--bits")
            {
                error = parseBits (value, command.bitsPerSample);

                if (error.isNotEmpty())
                    return error;
            }
            else if (command.mode == Mode::bench && option == "--seconds")
            {
                const auto seconds = parseNumber (value);

                // The upper bound is one day of audio; 0 and negative values are refused because
                // the bench loop needs a positive length.
                if (! seconds || *seconds <= 0.0 || *seconds > 86400.0)
                    return "--seconds must be a number of seconds above 0 and at most 86400";

                command.benchSeconds = *seconds;
            }
            else if (command.mode == Mode::drumLoop && option == "--rate")
            {
                // Only integral rates are accepted, so "44100.5" is rejected along with anything
                // below 8000 Hz or above 384000 Hz.
                const auto rate = parseWholeNumber (value, 8000, 384000);

                if (! rate)
                    return "--rate must be a whole number of Hz from 8000 to 384000";

                command.drumLoop.sampleRate = *rate;
            }
            else if (command.mode == Mode::drumLoop && option == "--bpm")
            {
                const auto bpm = parseNumber (value);

                // Unlike the rate, the tempo may be fractional, so "92.5" is accepted.
                if (! bpm || *bpm < 40.0 || *bpm > 300.0)
                    return "--bpm must be a number from 40 to 300";

                command.drumLoop.beatsPerMinute = *bpm;
            }
            else if (command.mode == Mode::drumLoop && option == "--bars")
            {
                const auto bars = parseWholeNumber (value, 1, 64);

                if (! bars)
                    return "--bars must be a whole number from 1 to 64";

                command.drumLoop.bars = *bars;
            }
            else if (command.mode == Mode::drumLoop && option == "--channels")
            {
                const auto channels = parseWholeNumber (value, 1, 2);

                if (! channels)
                    return "--channels must be 1 or 2";

                command.drumLoop.channels = *channels;
            }
            else
            {
                // The message names the mode as typed, so help given as "-h" reads "for -h".
                return "unknown option " + option + " for " + modeName;
            }
        }

        // Required options are checked only after all arguments are read, because any of them may
        // come last.
        if (hostsPlugin && command.pluginLocation.isEmpty())
            return "give the plug-in with --vst3 PATH or --lv2 URI";

        if (command.mode == Mode::render && (command.inputFile.isEmpty() || command.outputFile.isEmpty()))
            return "render needs --in and --out";

        if (command.mode == Mode::bench && command.inputFile.isEmpty())
            return "bench needs --in";

        if (command.mode == Mode::drumLoop && command.outputFile.isEmpty())
            return "drum-loop needs --out";

        if (command.mode == Mode::levels && command.levelFiles.isEmpty())
            return "levels needs at least one file";

        return {};
    }
}
