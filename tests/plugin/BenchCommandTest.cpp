// torvek-host bench: times the built plug-in in both formats and reports what it processed; its
// argument errors are refused with a message. The figures themselves are not judged here.

#include "HostHarness.h"

#include <gtest/gtest.h>

using namespace torvek::test;

namespace
{
    /** The number after "name: " in the tool's output, or -1. */
    double figure (const juce::String& output, const juce::String& name)
    {
        for (const auto& line : juce::StringArray::fromLines (output))
            if (line.startsWith (name + ": "))
                return line.fromFirstOccurrenceOf (": ", false, false).getDoubleValue();

        return -1.0;
    }

    class BenchCommand : public ::testing::TestWithParam<PluginFormat>
    {
    protected:
        void SetUp() override
        {
            juce::AudioBuffer<float> samples (2, 4800);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < samples.getNumSamples(); ++i)
                    samples.setSample (channel, i, (i % 4800) < 400 ? 0.5f * (float) std::sin (0.05 * i) : 0.0f);

            writeWav (scratch.file ("loop.wav"), samples, 48000.0);
        }

        juce::StringArray bench (const juce::StringArray& more) const
        {
            juce::StringArray arguments { "bench" };
            arguments.addArray (pluginArguments (GetParam()));
            arguments.addArray ({ "--in", scratch.path ("loop.wav") });
            arguments.addArray (more);
            return arguments;
        }

        ScratchFolder scratch;
    };
}

INSTANTIATE_TEST_SUITE_P (Formats, BenchCommand, ::testing::Values (PluginFormat::vst3, PluginFormat::lv2),
    [] (const auto& testInfo) { return std::string (testInfo.param == PluginFormat::vst3 ? "Vst3" : "Lv2"); });

TEST_P (BenchCommand, ProcessesTheAskedSecondsAndReportsAPositiveFactor)
{
    // 2.5 s of a 0.1 s file: the file repeats, and the last block is a short one.
    const auto result = scratch.host (bench ({ "--seconds", "2.5", "--block", "256" }));
    ASSERT_TRUE (result.succeeded()) << result.err;

    EXPECT_DOUBLE_EQ (figure (result.out, "audio seconds"), 2.5);
    EXPECT_GT (figure (result.out, "cpu seconds"), 0.0);
    EXPECT_GT (figure (result.out, "realtime factor"), 0.0);
    EXPECT_TRUE (result.out.contains ("blocks of 256 samples")) << result.out;
}

TEST_P (BenchCommand, RefusesMissingOrBadArguments)
{
    const juce::StringArray noInput { "bench", pluginArguments (GetParam())[0], pluginArguments (GetParam())[1] };

    for (const auto& [arguments, message] : { std::make_pair (noInput, "bench needs --in"),
             std::make_pair (bench ({ "--seconds", "0" }), "--seconds"),
             std::make_pair (bench ({ "--seconds", "ten" }), "--seconds"),
             std::make_pair (bench ({ "--block", "0" }), "--block") })
    {
        const auto result = scratch.host (arguments);
        EXPECT_TRUE (result.failedCleanly()) << arguments.joinIntoString (" ");
        EXPECT_TRUE (result.err.contains (message)) << result.err;
    }
}
