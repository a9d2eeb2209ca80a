#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <string>
#include <vector>

namespace torvek::test
{
    /** What a finished child process left behind. */
    struct ProcessResult
    {
        bool exitedNormally = false; // false when killed by a signal (a crash)
        int exitCode = -1;
        juce::String out, err;

        bool succeeded() const { return exitedNormally && exitCode == 0; }
        /** A clean refusal: a non-zero exit with a message, not a crash. */
        bool failedCleanly() const { return exitedNormally && exitCode != 0 && err.contains ("error"); }
    };

    /** A scratch folder for one test, deleted afterwards. Its "home" subfolder serves as HOME
        for every child process, with ~/.lv2 holding a link to the built LV2 bundle only, so
        nothing reads or writes the real home and no other LV2 bundle is searched. */
    class ScratchFolder
    {
    public:
        ScratchFolder();
        ~ScratchFolder();

        juce::File file (const juce::String& name) const { return root.getChildFile (name); }
        juce::String path (const juce::String& name) const { return file (name).getFullPathName(); }

        /** Runs a program with this folder's HOME and no XDG_* variables. */
        ProcessResult run (const juce::StringArray& arguments) const;

        /** Runs the host tool with these arguments. */
        ProcessResult host (const juce::StringArray& arguments) const;

        juce::File root, home;

    private:
        mutable int runs = 0;
    };

    enum class PluginFormat
    {
        vst3,
        lv2
    };

    const char* formatName (PluginFormat);

    inline void PrintTo (PluginFormat format, std::ostream* os) { *os << formatName (format); }

    /** "--vst3 <built bundle>" or "--lv2 <URI>". */
    juce::StringArray pluginArguments (PluginFormat);

    /** Renders input through the built plug-in with the host tool's render command and these
        options; fails the calling test if the host does. */
    juce::AudioBuffer<float> render (const ScratchFolder& scratch, PluginFormat format, const juce::AudioBuffer<float>& input,
                                     double rate, const juce::StringArray& options);

    juce::File builtLv2Bundle();
    juce::File hostTool();

    /** Float WAV files, so that what the plug-in produced comes back bit for bit. */
    void writeWav (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate);
    juce::AudioBuffer<float> readWav (const juce::File& file, double* sampleRate = nullptr);

    /** The "parameters" array of the tool's JSON listing, by parameter ID. */
    struct ListedParameter
    {
        int index = -1;
        juce::String name;
        double defaultValue = -1.0, value = -1.0;
        juce::String defaultText, valueText;
    };

    struct Listing
    {
        juce::String name, format;
        int inputChannels = 0, outputChannels = 0;
        double tailSeconds = -1.0;
        std::vector<std::pair<juce::String, ListedParameter>> parameters; // in the host's order

        const ListedParameter* find (const juce::String& id) const;
    };

    /** Parses the JSON the tool prints for "list"; fails the calling test on malformed output. */
    Listing parseListing (const juce::String& json);
}
