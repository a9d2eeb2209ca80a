// The built binaries as a host drives them: the format's own bypass, and parameter values that
// are not numbers (a faulty host, or a typed "nan").

#include "HostHarness.h"

#include "engine/ParameterSpecs.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace torvek::test;

namespace
{
    constexpr double rate = 44100.0;

    /** Decaying 400 Hz hits, in the trigger band and far above its default floor, so that both
        layers sound; each channel at its own level. */
    juce::AudioBuffer<float> drumHits (int channels)
    {
        juce::AudioBuffer<float> buffer (channels, (int) (0.6 * rate));
        buffer.clear();

        for (int channel = 0; channel < channels; ++channel)
            for (int start = 2205; start < buffer.getNumSamples(); start += 8820)
                for (int i = 0; i < 2000 && start + i < buffer.getNumSamples(); ++i)
                    buffer.setSample (channel, start + i,
                        (0.7f - 0.2f * (float) channel) * std::exp (-6.0f * (float) i / 2000.0f)
                            * (float) std::sin (6.283185307179586 * 400.0 * i / rate));

        return buffer;
    }

    float largestDifference (const juce::AudioBuffer<float>& a, int channelA, const juce::AudioBuffer<float>& b, int channelB)
    {
        float largest = 0.0f;

        for (int i = 0; i < std::min (a.getNumSamples(), b.getNumSamples()); ++i)
            largest = std::max (largest, std::abs (a.getSample (channelA, i) - b.getSample (channelB, i)));

        return largest;
    }

    bool allFinite (const juce::AudioBuffer<float>& buffer)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (channel, i)))
                    return false;

        return true;
    }

    struct BypassCase
    {
        PluginFormat format;
        const char* layout;
        int inputs, outputs;
    };

    void PrintTo (const BypassCase& c, std::ostream* os) { *os << formatName (c.format) << "_" << c.layout; }

    class Bypass : public ::testing::TestWithParam<BypassCase>
    {
    };
}

TEST_P (Bypass, EveryOutputIsTheDryInput)
{
    const auto& c = GetParam();
    ScratchFolder scratch;
    const auto input = drumHits (c.inputs);

    // Running, the layers add to the dry signal on every output...
    const auto running = render (scratch, c.format, input, rate, { "--layout", c.layout });
    ASSERT_EQ (running.getNumChannels(), c.outputs);

    for (int channel = 0; channel < c.outputs; ++channel)
        EXPECT_GT (largestDifference (running, channel, input, std::min (channel, c.inputs - 1)), 0.01f) << "output " << channel;

    // ...and bypassed, every output is the dry input: the mono input on both sides.
    const auto bypassed = render (scratch, c.format, input, rate, { "--layout", c.layout, "--bypass", "on" });
    ASSERT_EQ (bypassed.getNumChannels(), c.outputs);

    for (int channel = 0; channel < c.outputs; ++channel)
        EXPECT_EQ (largestDifference (bypassed, channel, input, std::min (channel, c.inputs - 1)), 0.0f) << "output " << channel;
}

INSTANTIATE_TEST_SUITE_P (BuiltBinaries, Bypass,
    ::testing::Values (BypassCase { PluginFormat::vst3, "mono", 1, 1 },
        BypassCase { PluginFormat::vst3, "mono-stereo", 1, 2 },
        BypassCase { PluginFormat::vst3, "stereo", 2, 2 },
        BypassCase { PluginFormat::lv2, "stereo", 2, 2 }),
    [] (const auto& testInfo) {
        return std::string (formatName (testInfo.param.format)) + "_" + juce::String (testInfo.param.layout).removeCharacters ("-").toStdString();
    });

//==============================================================================
namespace
{
    struct ValueCase
    {
        PluginFormat format;
        int row;
    };

    void PrintTo (const ValueCase& c, std::ostream* os) { *os << formatName (c.format) << "_" << c.row; }

    class NonFiniteValue : public ::testing::TestWithParam<ValueCase>
    {
    };

    std::vector<ValueCase> nonFiniteCases()
    {
        std::vector<ValueCase> cases;

        for (int row = 0; row < torvek::numParameters; ++row)
            cases.push_back ({ PluginFormat::vst3, row });

        cases.push_back ({ PluginFormat::lv2, torvek::Param::outputGain });
        cases.push_back ({ PluginFormat::lv2, torvek::Param::oscillatorReleaseTime });
        return cases;
    }

    /** Level of each 50 ms window, in dB: what two renders with random noise share. */
    std::vector<double> windowLevels (const juce::AudioBuffer<float>& buffer, int channel)
    {
        std::vector<double> levels;
        const int window = (int) (0.05 * rate);

        for (int start = 0; start + window <= buffer.getNumSamples(); start += window)
            levels.push_back (20.0 * std::log10 (std::max (1.0e-9, (double) buffer.getRMSLevel (channel, start, window))));

        return levels;
    }
}

TEST_P (NonFiniteValue, KeepsTheLastFiniteValueOrTheRangeEnd)
{
    const auto& c = GetParam();
    const auto id = torvek::parameterIdFor (torvek::parameterSpecs[(size_t) c.row]);
    const bool isNoiseGain = c.row == torvek::Param::noiseGain;
    ScratchFolder scratch;
    const auto input = drumHits (2);

    // A state with the parameter away from its default (a state never holds the solo switch
    // on), and the noise layer as quiet as it goes, so that two renders of it differ by less
    // than 1e-4 wherever the noise is random.
    const auto previous = isNoiseGain ? "0" : "0.3";
    juce::StringArray list ("list");
    list.addArray (pluginArguments (c.format));
    list.addArray ({ "--set", "NoiseGain=0", "--set", id + "=" + previous, "--save-state", scratch.path ("previous.state") });
    const auto listed = scratch.host (list);
    ASSERT_TRUE (listed.succeeded()) << listed.err;

    const auto renderFrom = [&] (juce::StringArray options) {
        options.insert (0, "--load-state");
        options.insert (1, scratch.path ("previous.state"));
        return render (scratch, c.format, input, rate, options);
    };

    const auto expectSame = [] (const juce::AudioBuffer<float>& got, const juce::AudioBuffer<float>& expected) {
        ASSERT_EQ (got.getNumChannels(), expected.getNumChannels());
        EXPECT_TRUE (allFinite (got));

        for (int channel = 0; channel < got.getNumChannels(); ++channel)
            EXPECT_LT (largestDifference (got, channel, expected, channel), 1.0e-3f) << "channel " << channel;
    };

    const auto kept = renderFrom ({});
    ASSERT_TRUE (allFinite (kept));

    {
        SCOPED_TRACE ("nan");
        expectSame (renderFrom ({ "--set-unchecked", id + "=nan" }), kept);
    }

    if (c.format != PluginFormat::vst3)
        return;

    // An infinity is the end of the parameter's range, as any value beyond it is (JUCE's VST3
    // client limits the value before the switch sees it).
    for (const auto& [value, end] : { std::pair { "inf", "1" }, std::pair { "-inf", "0" } })
    {
        SCOPED_TRACE (value);
        const auto got = renderFrom ({ "--set-unchecked", id + "=" + value });
        const auto atEnd = renderFrom ({ "--set", id + "=" + end });

        if (! isNoiseGain || std::string (end) == "0")
        {
            expectSame (got, atEnd);
            continue;
        }

        // The loudest noise differs from render to render; its level does not.
        ASSERT_TRUE (allFinite (got));

        for (int channel = 0; channel < 2; ++channel)
        {
            const auto a = windowLevels (got, channel), b = windowLevels (atEnd, channel);

            for (size_t k = 0; k < a.size(); ++k)
                EXPECT_NEAR (a[k], b[k], 1.5) << "channel " << channel << ", window " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltBinaries, NonFiniteValue, ::testing::ValuesIn (nonFiniteCases()), [] (const auto& testInfo) {
    return std::string (formatName (testInfo.param.format)) + "_"
         + torvek::parameterIdFor (torvek::parameterSpecs[(size_t) testInfo.param.row]).toStdString();
});
