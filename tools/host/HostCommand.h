#pragma once

#include "DrumLoop.h"
#include "PluginSession.h"

#include <optional>
#include <vector>

namespace torvek
{
    /** What one run of torvek-host is asked to do, parsed from its arguments. */
    struct HostCommand
    {
        enum class Mode
        {
            help,
            list,
            render,
            drumLoop,
            levels,
            bench
        };

        struct ParameterSetting
        {
            juce::String id;
            juce::String value;
            bool fromText = false; // a text in the parameter's unit rather than a normalised number
            bool unchecked = false; // any number, passed on as it is, as a faulty host might
        };

        Mode mode = Mode::help;

        PluginSession::Format format = PluginSession::Format::vst3;
        juce::String pluginLocation;
        juce::String loadStateFile, saveStateFile;
        std::vector<ParameterSetting> settings;
        bool bypass = false;

        juce::String inputFile, outputFile;
        int blockSize = 512;
        std::optional<PluginSession::Layout> layout;
        int bitsPerSample = 32;
        double benchSeconds = 60.0;

        DrumLoopSettings drumLoop;
        juce::StringArray levelFiles;
    };

    /** Fills command from the arguments (without the program name); returns an error message,
        empty on success. */
    juce::String parseHostCommand (const juce::StringArray& arguments, HostCommand& command);

    extern const char* const hostUsage;
}
