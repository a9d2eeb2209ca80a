// The plug-in's state through a real host: saved by one instance, restored into a fresh one.

#include "HostHarness.h"

#include <gtest/gtest.h>

using namespace torvek::test;

namespace
{
    // Parameterised over the plug-in format, so each test runs once against each built binary;
    // each test gets its own scratch folder.
    class StateRoundTrip : public ::testing::TestWithParam<PluginFormat>
    {
    protected:
        // Runs the host's "list" command for the format under test, with the given options after
        // the format's own arguments; the result's out is what parseListing reads.
        ProcessResult list (const juce::StringArray& options)
        {
            juce::StringArray arguments ("list");
            arguments.addArray (pluginArguments (GetParam()));
            arguments.addArray (options);
            return scratch.host (arguments);
        }

        // Per-test folder that holds saved.state and the WAV files; its paths are what the host is
        // given on the command line.
        ScratchFolder scratch;
    };

    // Values away from every default; "Trig Solo" is switched on but no state read restores it.
    const std::pair<const char*, double> changedValues[] = {
        { "TrigFrequency", 0.3 },
        { "TrigWidth", 0.4 },
        { "TrigFloor", 0.25 },
        { "TrigLevel", 0.625 },
        { "OscillatorAttackTime", 0.1 },
        { "OscillatorReleaseTime", 0.2 },
        { "OscillatorFrequency", 0.6 },
        { "OscillatorPitchDrop", 0.8 },
        { "OscillatorLowCutFrequency", 0.15 },
        { "OscillatorGain", 0.5 },
        { "NoiseAttackTime", 0.3 },
        { "NoiseReleaseTime", 0.7 },
        { "NoiseLowCutFrequency", 0.05 },
        { "NoiseHighCutFrequency", 0.9 },
        { "NoiseStereoWidth", 0.35 },
        { "NoiseGain", 0.6 },
        { "OutputGain", 0.875 },
    };
}

TEST_P (StateRoundTrip, AFreshInstanceGetsEveryValueBackButTheSoloSwitch)
{
    juce::StringArray settings;

    // Each pair becomes its own "--set id=value" option; { "TrigWidth", 0.4 } gives "--set",
    // "TrigWidth=0.4".
    for (const auto& [id, value] : changedValues)
        settings.addArray ({ "--set", juce::String (id) + "=" + juce::String (value) });

    // Solo is switched on in the saving run, so the state written has it on; only the second run
    // shows whether a read restores it.
    settings.addArray ({ "--set", "TrigSolo=1", "--save-state", scratch.path ("saved.state") });

    const auto saving = list (settings);
    ASSERT_TRUE (saving.succeeded()) << saving.err;
    // A non-empty file is required before the second run relies on it.
    ASSERT_GT (scratch.file ("saved.state").getSize(), 0);

    // The second host process gets no --set at all, so every non-default value it lists can only
    // have come from the saved state.
    const auto restoring = list ({ "--load-state", scratch.path ("saved.state") });
    ASSERT_TRUE (restoring.succeeded()) << restoring.err;
    const auto restored = parseListing (restoring.out);

    for (const auto& [id, value] : changedValues)
    {
        const auto* parameter = restored.find (id);
        ASSERT_NE (parameter, nullptr) << id;
        // A tolerance of 1e-6 is used instead of exact equality for the restored values.
        EXPECT_NEAR (parameter->value, value, 1.0e-6) << id;
    }

    const auto* solo = restored.find ("TrigSolo");
    ASSERT_NE (solo, nullptr);
    // Solo is compared exactly with 0.0: off after the read, though it was on when saved.
    EXPECT_EQ (solo->value, 0.0) << "a state read never switches solo on";
}

TEST_P (StateRoundTrip, ARestoredStateGovernsTheAudio)
{
    // +9 dB of output gain and a floor no quiet input reaches: the output is the input, 9 dB up.
    const auto saving = list ({ "--set", "OutputGain=0.875", "--set", "TrigFloor=1", "--save-state", scratch.path ("saved.state") });
    ASSERT_TRUE (saving.succeeded()) << saving.err;

    constexpr double rate = 44100.0;
    // Two channels of half a second: (int) rate / 2 is 44100 / 2 = 22050 samples each.
    juce::AudioBuffer<float> input (2, (int) rate / 2);
    input.clear();

    // The first 0.05 * 44100 = 2205 samples stay cleared; the rest is a sine of amplitude 0.05,
    // shifted by one radian on the second channel.
    for (int i = (int) (0.05 * rate); i < input.getNumSamples(); ++i)
        for (int channel = 0; channel < 2; ++channel)
            input.setSample (channel, i, 0.05f * (float) std::sin (0.03 * i + channel));

    writeWav (scratch.file ("in.wav"), input, rate);

    juce::StringArray arguments ("render");
    arguments.addArray (pluginArguments (GetParam()));
    // The render run loads the state and sets nothing, so gain and floor come only from what the
    // first run saved.
    arguments.addArray ({ "--in", scratch.path ("in.wav"), "--out", scratch.path ("out.wav"), "--load-state", scratch.path ("saved.state") });
    const auto rendering = scratch.host (arguments);
    ASSERT_TRUE (rendering.succeeded()) << rendering.err;

    const auto output = readWav (scratch.file ("out.wav"));
    ASSERT_EQ (output.getNumChannels(), 2);

    for (int channel = 0; channel < 2; ++channel)
    {
        const auto level = [channel] (const juce::AudioBuffer<float>& b) { return b.getRMSLevel (channel, 0, b.getNumSamples()); };
        // RMS over the whole buffer, as a ratio in dB: 20 * log10 (out / in) must be 9 within
        // 0.001, an amplitude factor of about 2.818.
        EXPECT_NEAR (20.0 * std::log10 ((double) level (output) / (double) level (input)), 9.0, 0.001) << "channel " << channel;
    }
}

// The name generator gives each instance its format's name, so failures show which binary they
// came from.
INSTANTIATE_TEST_SUITE_P (BuiltBinaries, StateRoundTrip, ::testing::Values (PluginFormat::vst3, PluginFormat::lv2),
    [] (const auto& testInfo) { return std::string (formatName (testInfo.param)); });
