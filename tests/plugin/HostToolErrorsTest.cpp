// torvek-host refuses what it cannot do with a message and a non-zero exit, never a crash, and
// leaves no output file behind.

#include "HostHarness.h"

#include <gtest/gtest.h>

#include <functional>

using namespace torvek::test;

namespace
{
    // One invocation the tool must refuse. arguments is a function of the scratch folder because
    // the paths live in each test's own temporary directory. message is a substring that stderr
    // must contain.
    struct ErrorCase
    {
        const char* name;
        std::function<juce::StringArray (const ScratchFolder&)> arguments;
        const char* message; // expected in stderr
    };

    // Lets GoogleTest print a case by its name instead of as raw bytes.
    void PrintTo (const ErrorCase& c, std::ostream* os) { *os << c.name; }

    juce::StringArray concat (std::initializer_list<juce::StringArray> parts)
    {
        juce::StringArray all;

        for (const auto& part : parts)
            all.addArray (part);

        return all;
    }

    juce::StringArray vst3() { return pluginArguments (PluginFormat::vst3); }
    juce::StringArray lv2() { return pluginArguments (PluginFormat::lv2); }

    // The output is always out.wav, the file whose absence every case checks.
    juce::StringArray renderWith (const ScratchFolder& s, const juce::StringArray& plugin, const juce::String& input, const juce::StringArray& more = {})
    {
        return concat ({ { "render" }, plugin, { "--in", s.path (input), "--out", s.path ("out.wav") }, more });
    }

    class HostToolErrors : public ::testing::TestWithParam<ErrorCase>
    {
    protected:
        // Makes three 4410-frame inputs (0.1 s at 44100 Hz) with 2, 1 and 3 channels, each holding
        // a 0.1-amplitude sine. The phase step is 0.05 radians, about 351 Hz, in every channel.
        void SetUp() override
        {
            constexpr double rate = 44100.0;

            for (const auto& [name, channels] : { std::make_pair ("stereo.wav", 2), std::make_pair ("mono.wav", 1), std::make_pair ("three.wav", 3) })
            {
                juce::AudioBuffer<float> samples (channels, 4410);

                for (int channel = 0; channel < channels; ++channel)
                    for (int i = 0; i < samples.getNumSamples(); ++i)
                        samples.setSample (channel, i, 0.1f * (float) std::sin (0.05 * i));

                writeWav (scratch.file (name), samples, rate);
            }

            // Gives a file that has a .wav name but is not audio.
            ASSERT_TRUE (scratch.file ("text.wav").replaceWithText ("RIFF? no, just some text that is not audio"));
            ASSERT_TRUE (scratch.file ("garbage.state").replaceWithText ("this is not a plug-in state"));
            // A zero-byte state file, and next an empty directory named like a VST3 bundle.
            ASSERT_TRUE (scratch.file ("empty.state").create().wasOk());
            ASSERT_TRUE (scratch.file ("empty.vst3").createDirectory().wasOk());
        }

        // The member is built before SetUp runs, so SetUp and every case write into the same
        // folder.
        ScratchFolder scratch;
    };
}

TEST_P (HostToolErrors, FailsCleanlyWithAMessage)
{
    const auto& c = GetParam();
    // The arguments are built only now, against this test's scratch folder.
    const auto result = scratch.host (c.arguments (scratch));

    // Four separate checks: a signal kill fails the first, and a silent non-zero exit fails the
    // third.
    EXPECT_TRUE (result.exitedNormally) << "the tool crashed";
    EXPECT_NE (result.exitCode, 0);
    EXPECT_TRUE (result.err.contains ("error")) << result.err;
    EXPECT_TRUE (result.err.contains (c.message)) << "stderr was: " << result.err;
    // List cases are checked too: they must not create the file either.
    EXPECT_FALSE (scratch.file ("out.wav").exists()) << "a failed run left an output file";
}

// Each test is named after its case's name field, so the names must be unique and made only of
// characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P (HostTool, HostToolErrors,
    ::testing::Values (
        ErrorCase { "MissingVst3Bundle", [] (const auto& s) { return juce::StringArray { "list", "--vst3", s.path ("nothing.vst3") }; }, "no such file" },
        ErrorCase { "Vst3BundleWithoutPlugin", [] (const auto& s) { return juce::StringArray { "list", "--vst3", s.path ("empty.vst3") }; }, "cannot load" },
        ErrorCase { "UnknownLv2Uri", [] (const auto&) { return juce::StringArray { "list", "--lv2", "https://vimbrelle.com/plugins/none" }; }, "no such plug-in" },
        ErrorCase { "UnknownIdVst3", [] (const auto&) { return concat ({ { "list" }, vst3(), { "--set", "NoSuchThing=0.5" } }); }, "unknown parameter ID \"NoSuchThing\"" },
        ErrorCase { "UnknownIdLv2", [] (const auto&) { return concat ({ { "list" }, lv2(), { "--set-text", "NoSuchThing=3" } }); }, "unknown parameter ID \"NoSuchThing\"" },
        ErrorCase { "IdsAreCaseSensitive", [] (const auto&) { return concat ({ { "list" }, vst3(), { "--set", "outputgain=0.5" } }); }, "unknown parameter ID" },
        ErrorCase { "UnknownIdStopsARender", [] (const auto& s) { return renderWith (s, lv2(), "stereo.wav", { "--set", "Output Gain=0.5" }); }, "unknown parameter ID" },
        ErrorCase { "ValueAboveOne", [] (const auto&) { return concat ({ { "list" }, vst3(), { "--set", "OutputGain=1.5" } }); }, "not a normalised value" },
        ErrorCase { "ValueNotANumber", [] (const auto&) { return concat ({ { "list" }, vst3(), { "--set", "OutputGain=nan" } }); }, "not a normalised value" },
        ErrorCase { "UncheckedValueNotANumber", [] (const auto&) { return concat ({ { "list" }, vst3(), { "--set-unchecked", "OutputGain=loud" } }); }, "is not a number" },
        ErrorCase { "BypassNeitherOnNorOff", [] (const auto& s) { return renderWith (s, vst3(), "stereo.wav", { "--bypass", "yes" }); }, "--bypass must be on or off" },
        ErrorCase { "MissingInput", [] (const auto& s) { return renderWith (s, vst3(), "missing.wav"); }, "cannot read" },
        ErrorCase { "InputNotAudio", [] (const auto& s) { return renderWith (s, lv2(), "text.wav"); }, "cannot read" },
        ErrorCase { "InputWithThreeChannels", [] (const auto& s) { return renderWith (s, vst3(), "three.wav"); }, "3 channels" },
        ErrorCase { "MonoInputForAStereoLayout", [] (const auto& s) { return renderWith (s, vst3(), "mono.wav", { "--layout", "stereo" }); }, "layout takes 2" },
        ErrorCase { "OutputFolderMissing", [] (const auto& s) { return concat ({ { "render" }, vst3(), { "--in", s.path ("stereo.wav"), "--out", s.path ("no/such/out.wav") } }); }, "cannot write" },
        ErrorCase { "MissingStateFile", [] (const auto& s) { return concat ({ { "list" }, vst3(), { "--load-state", s.path ("missing.state") } }); }, "no such file" },
        ErrorCase { "EmptyStateFile", [] (const auto& s) { return concat ({ { "list" }, lv2(), { "--load-state", s.path ("empty.state") } }); }, "empty" },
        ErrorCase { "GarbageStateVst3", [] (const auto& s) { return concat ({ { "list" }, vst3(), { "--load-state", s.path ("garbage.state") } }); }, "holds no VST3 plug-in state" },
        ErrorCase { "GarbageStateLv2", [] (const auto& s) { return renderWith (s, lv2(), "stereo.wav", { "--load-state", s.path ("garbage.state") }); }, "holds no LV2 plug-in state" },
        ErrorCase { "StateFolderMissing", [] (const auto& s) { return concat ({ { "list" }, lv2(), { "--save-state", s.path ("no/such/saved.state") } }); }, "cannot write state file" },
        ErrorCase { "BlockSizeZero", [] (const auto& s) { return renderWith (s, vst3(), "stereo.wav", { "--block", "0" }); }, "--block" },
        ErrorCase { "NoPluginGiven", [] (const auto& s) { return juce::StringArray { "render", "--in", s.path ("stereo.wav"), "--out", s.path ("out.wav") }; }, "--vst3" },
        ErrorCase { "UnknownCommand", [] (const auto&) { return juce::StringArray { "play" }; }, "unknown command" }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// Saves the state from the VST3 build and then offers that file to the LV2 build.
TEST (HostToolStates, AStateOfOneFormatIsRefusedByTheOther)
{
    ScratchFolder scratch;
    const auto saved = scratch.host (concat ({ { "list" }, vst3(), { "--save-state", scratch.path ("vst3.state") } }));
    ASSERT_TRUE (saved.succeeded()) << saved.err;

    const auto loaded = scratch.host (concat ({ { "list" }, lv2(), { "--load-state", scratch.path ("vst3.state") } }));
    // failedCleanly requires a normal exit, a non-zero code and "error" in stderr.
    EXPECT_TRUE (loaded.failedCleanly()) << loaded.err;
    EXPECT_TRUE (loaded.err.contains ("holds no LV2 plug-in state")) << loaded.err;
}
