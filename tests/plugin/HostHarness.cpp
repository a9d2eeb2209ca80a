/*
 * Provides the harness shared by the plug-in tests. Each ScratchFolder makes its own temporary
 * directory with a private HOME, whose .lv2 folder links only to the built LV2 bundle, and runs
 * child processes through runBounded with that environment and numbered stdout/stderr capture
 * files. host puts the host tool in front of the arguments. render writes the input as a WAV file,
 * calls the tool's render command, reads the output back and checks its rate and length.
 * parseListing turns the tool's JSON list output into a Listing whose parameters keep the tool's
 * order. Failures are recorded with ADD_FAILURE, so the calling test keeps running and gets empty
 * results.
 */
#include "HostHarness.h"

#include <gtest/gtest.h>

#include "support/BoundedProcess.h"

#include <cstdlib>

namespace torvek::test
{
    // Both paths come from compile-time definitions made by the build.
    juce::File hostTool() { return juce::File (TORVEK_HOST_TOOL); }
    juce::File builtLv2Bundle() { return juce::File (TORVEK_BUILT_LV2); }

    // Any value other than vst3 is reported as LV2.
    const char* formatName (PluginFormat format) { return format == PluginFormat::vst3 ? "VST3" : "LV2"; }

    // VST3 is loaded from the built bundle's path, and LV2 by URI, which the tool looks up through
    // the LV2 search path that ScratchFolder narrows to its private ~/.lv2.
    juce::StringArray pluginArguments (PluginFormat format)
    {
        if (format == PluginFormat::vst3)
            return { "--vst3", TORVEK_BUILT_VST3 };

        return { "--lv2", TORVEK_LV2_URI };
    }

    //==============================================================================
    ScratchFolder::ScratchFolder()
    {
        // mkdtemp picks and creates the name in one step: tests run in parallel processes.
        auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("torvek-plugin-test-XXXXXX").getFullPathName().toStdString();

        // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a writable buffer.
        // Afterwards it holds the real folder name.
        if (mkdtemp (pattern.data()) == nullptr)
            ADD_FAILURE() << "cannot make a scratch folder like " << pattern;

        root = juce::File (pattern);
        home = root.getChildFile ("home");

        const auto lv2Folder = home.getChildFile (".lv2");
        // The link inside .lv2 takes the bundle's own file name. The second argument lets it
        // replace an existing link of that name.
        const bool made = lv2Folder.createDirectory().wasOk()
                       && builtLv2Bundle().createSymbolicLink (lv2Folder.getChildFile (builtLv2Bundle().getFileName()), true);

        if (! made)
            ADD_FAILURE() << "cannot make the scratch folder " << root.getFullPathName();
    }

    ScratchFolder::~ScratchFolder()
    {
        // deleteRecursively does not follow the link into the build tree.
        root.deleteRecursively (false);
    }

    ProcessResult ScratchFolder::run (const juce::StringArray& arguments) const
    {
        // runs is mutable so that the const run can still number its capture files: the first run
        // writes stdout-1.txt and stderr-1.txt, and no later run overwrites them.
        const int n = ++runs;

        // The folder's own home, and nothing of the caller's per-user locations.
        const auto run = runBounded (arguments,
            { { "HOME", home.getFullPathName().toStdString() } },
            { "XDG_*" },
            root.getChildFile ("stdout-" + juce::String (n) + ".txt"),
            120.0,
            root.getChildFile ("stderr-" + juce::String (n) + ".txt"));

        ProcessResult result;
        // A process that never started counts as not exiting normally, so both succeeded and
        // failedCleanly are false for it.
        result.exitedNormally = run.started && run.exitedNormally;
        result.exitCode = run.exitCode;
        result.out = run.output;
        // When the start fails there is no stderr, so err names the program instead.
        result.err = run.started ? run.errors : "cannot start " + arguments[0];
        return result;
    }

    ProcessResult ScratchFolder::host (const juce::StringArray& arguments) const
    {
        // The tool's path becomes arguments[0], which is also what run names if it cannot start.
        juce::StringArray all (hostTool().getFullPathName());
        all.addArray (arguments);
        return run (all);
    }

    //==============================================================================
    void writeWav (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate)
    {
        // The file is deleted first because a FileOutputStream on an existing file writes from its
        // end.
        file.deleteFile();
        std::unique_ptr<juce::FileOutputStream> stream (file.createOutputStream());
        ASSERT_TRUE (stream != nullptr);

        juce::WavAudioFormat wav;
        // 32 bits per sample, so the samples are written as float rather than rounded to integers.
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, (unsigned int) samples.getNumChannels(), 32, {}, 0));
        ASSERT_TRUE (writer != nullptr);
        // The writer owns the stream only once it exists. The unique_ptr lets go of it just then,
        // so a failed createWriterFor still frees the stream.
        stream.release();
        // The writer's destructor, at the end of this scope, flushes the data and completes the
        // header.
        ASSERT_TRUE (writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples()));
    }

    juce::AudioBuffer<float> readWav (const juce::File& file, double* sampleRate)
    {
        juce::WavAudioFormat wav;
        // The reader takes over the input stream, and the true argument makes it delete the stream
        // itself if the file cannot be parsed.
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

        if (reader == nullptr)
        {
            ADD_FAILURE() << "cannot read " << file.getFullPathName();
            return {};
        }

        // lengthInSamples is 64-bit and is narrowed to int. Test files stay far below that limit.
        juce::AudioBuffer<float> samples ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&samples, 0, (int) reader->lengthInSamples, 0, true, true);

        if (sampleRate != nullptr)
            *sampleRate = reader->sampleRate;

        return samples;
    }

    juce::AudioBuffer<float> render (const ScratchFolder& scratch, PluginFormat format, const juce::AudioBuffer<float>& input,
                                     double rate, const juce::StringArray& options)
    {
        // Each call overwrites in.wav and out.wav, so a later render in the same folder replaces
        // earlier files.
        writeWav (scratch.file ("in.wav"), input, rate);

        juce::StringArray arguments ("render");
        arguments.addArray (pluginArguments (format));
        arguments.addArray ({ "--in", scratch.path ("in.wav"), "--out", scratch.path ("out.wav") });
        arguments.addArray (options);

        const auto result = scratch.host (arguments);

        if (! result.succeeded())
        {
            ADD_FAILURE() << "render failed (" << result.exitCode << "): " << result.err;
            return {};
        }

        double outputRate = 0.0;
        auto output = readWav (scratch.file ("out.wav"), &outputRate);
        // The output must match the input's rate and length: the render command neither resamples
        // nor adds or drops frames.
        EXPECT_EQ (outputRate, rate);
        EXPECT_EQ (output.getNumSamples(), input.getNumSamples());
        return output;
    }

    //==============================================================================
    const ListedParameter* Listing::find (const juce::String& id) const
    {
        // A linear search that returns the first entry with an equal ID, or nullptr when none
        // matches.
        for (const auto& [key, parameter] : parameters)
            if (key == id)
                return &parameter;

        return nullptr;
    }

    Listing parseListing (const juce::String& json)
    {
        Listing listing;
        // Malformed text parses to a void var, which is not an object, so it lands in the failure
        // branch.
        const auto root = juce::JSON::parse (json);

        if (! root.isObject())
        {
            ADD_FAILURE() << "the listing is not a JSON object:\n" << json;
            return listing;
        }

        listing.name = root["name"].toString();
        listing.format = root["format"].toString();
        // A missing numeric field converts to 0 from the var.
        listing.inputChannels = root["inputChannels"];
        listing.outputChannels = root["outputChannels"];
        listing.tailSeconds = root["tailSeconds"];

        // getArray returns nullptr when "parameters" is missing or is not an array. The header
        // fields read above are kept either way.
        if (const auto* list = root["parameters"].getArray())
        {
            for (const auto& entry : *list)
            {
                ListedParameter parameter;
                parameter.index = entry["index"];
                parameter.name = entry["name"].toString();
                parameter.defaultValue = entry["default"];
                parameter.value = entry["value"];
                parameter.defaultText = entry["defaultText"].toString();
                parameter.valueText = entry["valueText"].toString();
                // Entries go in array order, each keyed by its "id" string.
                listing.parameters.emplace_back (entry["id"].toString(), parameter);
            }
        }
        else
        {
            ADD_FAILURE() << "the listing has no parameter array:\n" << json;
        }

        return listing;
    }
}
