// The built plug-in in Ardour 7, run headless: the project's drum loop imported into a new
// session, rendered through the plug-in on a stereo track with parameters set from Ardour, and a
// saved session reopened in a fresh Ardour process. Each case runs Ardour once or twice and
// compares what Ardour exported with the plug-in's output in the project's own host tool.

#include "ArdourSession.h"

#include "engine/ParameterSpecs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace torvek;
using namespace torvek::test;

namespace
{
    double toDb (double linear) { return 20.0 * std::log10 (linear); }

    double rms (const juce::AudioBuffer<float>& buffer, int channel)
    {
        return (double) buffer.getRMSLevel (channel, 0, buffer.getNumSamples());
    }

    juce::AudioBuffer<float> minus (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        juce::AudioBuffer<float> result (a);

        for (int channel = 0; channel < result.getNumChannels(); ++channel)
            result.addFrom (channel, 0, b, channel, 0, result.getNumSamples(), -1.0f);

        return result;
    }

    float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        return minus (a, b).getMagnitude (0, a.getNumSamples());
    }

    /** RMS in dB of one channel after two cascaded second-order filters (a fourth-order slope). */
    double bandRmsDb (const juce::AudioBuffer<float>& buffer, int channel, const juce::IIRCoefficients& coefficients)
    {
        juce::AudioBuffer<float> band (1, buffer.getNumSamples());
        band.copyFrom (0, 0, buffer, channel, 0, buffer.getNumSamples());

        for (int pass = 0; pass < 2; ++pass)
        {
            juce::IIRFilter filter;
            filter.setCoefficients (coefficients);
            filter.processSamples (band.getWritePointer (0), band.getNumSamples());
        }

        return toDb (rms (band, 0));
    }

    // Two renders of the trigger signal by the same plug-in; LV2 values travel in their units, so
    // a last bit may differ.
    constexpr float sameRender = 1.0e-5f;

    const auto lowBand = juce::IIRCoefficients::makeLowPass (ArdourSession::sampleRate, 150.0);
    const auto highBand = juce::IIRCoefficients::makeHighPass (ArdourSession::sampleRate, 5000.0);

    bool hasShape (const juce::AudioBuffer<float>& rendered, const juce::AudioBuffer<float>& loop)
    {
        EXPECT_EQ (rendered.getNumChannels(), 2);
        EXPECT_EQ (rendered.getNumSamples(), loop.getNumSamples());
        return rendered.getNumChannels() == 2 && rendered.getNumSamples() == loop.getNumSamples();
    }

    class InArdour : public ::testing::TestWithParam<PluginFormat>
    {
    protected:
        ArdourSession ardour { GetParam() };
    };
}

TEST_P (InArdour, TheLayersAddEnergyWhenTheFloorIsAtZero)
{
    ASSERT_TRUE (ardour.isReady());
    const Settings settings { { "TrigFloor", 0.0f } };
    const auto output = ardour.render (settings);
    const auto& loop = ardour.drumLoop();
    ASSERT_TRUE (hasShape (output, loop));

    // What the plug-in added to the drums, in Ardour and in the project's host tool. The noise
    // is random and the oscillator runs freely between hits, so levels are compared, not samples.
    const auto added = minus (output, loop);
    const auto expected = minus (ardour.reference (settings), loop);
    ASSERT_EQ (expected.getNumSamples(), loop.getNumSamples());

    for (int channel = 0; channel < 2; ++channel)
    {
        SCOPED_TRACE ("channel " + std::to_string (channel));
        // Ardour passes the drums through unchanged (see the output gain case), so with silent
        // layers these would be exactly zero.
        EXPECT_GT (bandRmsDb (added, channel, lowBand), -50.0) << "oscillator layer, below 150 Hz";
        EXPECT_GT (bandRmsDb (added, channel, highBand), -65.0) << "noise layer, above 5 kHz";
        EXPECT_NEAR (bandRmsDb (added, channel, lowBand), bandRmsDb (expected, channel, lowBand), 0.5);
        EXPECT_NEAR (bandRmsDb (added, channel, highBand), bandRmsDb (expected, channel, highBand), 0.5);
        EXPECT_NEAR (toDb (rms (added, channel)), toDb (rms (expected, channel)), 0.5);
    }
}

TEST_P (InArdour, SoloOutputsTheTriggerSignalInPlaceOfTheDrums)
{
    ASSERT_TRUE (ardour.isReady());
    const Settings settings { { "TrigSolo", 1.0f } };
    const auto output = ardour.render (settings);
    const auto& loop = ardour.drumLoop();
    ASSERT_TRUE (hasShape (output, loop));

    // The trigger signal holds neither noise nor the free-running oscillator: Ardour's render is
    // the host tool's, sample for sample.
    const auto expected = ardour.reference (settings);
    ASSERT_EQ (expected.getNumSamples(), loop.getNumSamples());
    EXPECT_LT (largestDifference (output, expected), sameRender);

    for (int channel = 0; channel < 2; ++channel)
    {
        SCOPED_TRACE ("channel " + std::to_string (channel));
        EXPECT_LT (bandRmsDb (output, channel, lowBand), bandRmsDb (loop, channel, lowBand) - 20.0) << "the kick is gone";
        EXPECT_GT (toDb (rms (output, channel)), -60.0) << "the trigger signal is there";
    }
}

TEST_P (InArdour, OutputGainMovesTheLevelByItsDecibels)
{
    ASSERT_TRUE (ardour.isReady());

    // A floor no drum reaches leaves the layers silent: the output is the drums times the gain.
    const Settings settings { { "TrigFloor", 1.0f }, { "OutputGain", 0.75f } }; // +6 dB
    const auto output = ardour.render (settings);
    const auto& loop = ardour.drumLoop();
    ASSERT_TRUE (hasShape (output, loop));

    const float gain = std::exp (6.0f * 0.115129255f);
    juce::AudioBuffer<float> expected (loop);
    expected.applyGain (gain);

    for (int channel = 0; channel < 2; ++channel)
    {
        SCOPED_TRACE ("channel " + std::to_string (channel));
        EXPECT_NEAR (toDb (rms (output, channel) / rms (loop, channel)), 6.0, 0.001);
    }

    EXPECT_LT (largestDifference (output, expected), 1.0e-6f) << "Ardour's path around the plug-in is transparent and aligned";
}

namespace
{
    // Values away from every default, solo left off: the reopened session switches it on, a
    // change that makes Ardour save the plug-in's state anew.
    const Settings savedSettings {
        { "TrigFrequency", 0.3f },
        { "TrigWidth", 0.4f },
        { "TrigFloor", 0.25f },
        { "TrigLevel", 0.625f },
        { "OscillatorAttackTime", 0.1f },
        { "OscillatorReleaseTime", 0.2f },
        { "OscillatorFrequency", 0.6f },
        { "OscillatorPitchDrop", 0.8f },
        { "OscillatorLowCutFrequency", 0.15f },
        { "OscillatorGain", 0.5f },
        { "NoiseAttackTime", 0.3f },
        { "NoiseReleaseTime", 0.7f },
        { "NoiseLowCutFrequency", 0.05f },
        { "NoiseHighCutFrequency", 0.9f },
        { "NoiseStereoWidth", 0.35f },
        { "NoiseGain", 0.6f },
        { "OutputGain", 0.875f },
    };

    /** "value ID VALUE" lines of the script's values step. */
    std::map<juce::String, double> reportedValues (const juce::String& output)
    {
        std::map<juce::String, double> values;
        juce::StringArray lines;
        lines.addLines (output);

        for (const auto& line : lines)
        {
            const auto words = juce::StringArray::fromTokens (line, " ", {});

            if (words.size() == 3 && words[0] == "value")
                values[words[1]] = words[2].getDoubleValue();
        }

        return values;
    }

    /** The plug-in's state block in the newest LV2 state Ardour saved for the session, or empty. */
    juce::MemoryBlock newestLv2State (const juce::File& session)
    {
        juce::File newest;
        int newestNumber = -1;

        for (const auto& entry : juce::RangedDirectoryIterator (session.getChildFile ("plugins"), true, "state.ttl"))
        {
            const auto folder = entry.getFile().getParentDirectory().getFileName();
            const int number = folder.fromFirstOccurrenceOf ("state", false, false).getIntValue();

            if (folder.startsWith ("state") && number > newestNumber)
            {
                newest = entry.getFile();
                newestNumber = number;
            }
        }

        // JUCE's LV2 client keeps the whole block, in JUCE's Base64 form, under one key.
        const auto text = newest.loadFileAsString();
        const auto value = text.fromFirstOccurrenceOf (":StateString> \"", false, false).upToFirstOccurrenceOf ("\"", false, false);
        juce::MemoryBlock block;

        if (value.isEmpty() || ! block.fromBase64Encoding (value))
            return {};

        return block;
    }

    float storedValue (const juce::MemoryBlock& block, int row)
    {
        float value = 0.0f;
        std::memcpy (&value, static_cast<const char*> (block.getData()) + 8 + 4 * row, sizeof (value));
        return value;
    }
}

TEST_P (InArdour, AReopenedSessionGetsThePluginsParametersBack)
{
    ASSERT_TRUE (ardour.isReady());

    auto steps = ardour.set (savedSettings);
    steps.add ("save");
    ASSERT_TRUE (ardour.run ("new", steps));

    // A fresh Ardour process: the values as Ardour reports them, then solo switched on (which
    // makes Ardour save the plug-in's state anew) and the trigger signal rendered.
    BoundedRun reopened;
    ASSERT_TRUE (ardour.run ("open", { "values", "set", "TrigSolo=1", "save", "render", "restored", ardour.rendersFolder().getFullPathName() }, &reopened));

    if (ardour.format == PluginFormat::vst3)
    {
        const auto values = reportedValues (reopened.output);

        for (const auto& [id, value] : savedSettings)
        {
            ASSERT_EQ (values.count (id), 1u) << id;
            EXPECT_NEAR (values.at (id), value, 1.0e-6) << id;
        }
    }
    else
    {
        // Ardour shows no value for a JUCE LV2 parameter it has not set itself: the plug-in's
        // own state, as Ardour saved it after the reopen, tells what the plug-in holds.
        const auto block = newestLv2State (ardour.sessionFolder());
        ASSERT_GE (block.getSize(), (size_t) 81) << "no state of the plug-in in " << ardour.sessionFolder().getFullPathName();

        for (const auto& [id, value] : savedSettings)
            EXPECT_NEAR (storedValue (block, rowOf (id)), value, 1.0e-5) << id;

        EXPECT_EQ (storedValue (block, Param::trigSolo), 1.0f) << "the state saved after the reopen";
    }

    // The trigger stage and the output gain came back: the render matches the saved values and
    // is far from what the defaults give.
    const auto output = ardour.rendered ("restored");
    ASSERT_TRUE (hasShape (output, ardour.drumLoop()));

    auto soloed = savedSettings;
    soloed.emplace_back ("TrigSolo", 1.0f);
    const auto expected = ardour.reference (soloed);
    const auto withDefaults = ardour.reference ({ { "TrigSolo", 1.0f } });
    ASSERT_EQ (expected.getNumSamples(), output.getNumSamples());
    ASSERT_EQ (withDefaults.getNumSamples(), output.getNumSamples());

    EXPECT_LT (largestDifference (output, expected), sameRender);
    EXPECT_GT (largestDifference (output, withDefaults), 0.01f);
}

INSTANTIATE_TEST_SUITE_P (BuiltBinaries, InArdour, ::testing::Values (PluginFormat::vst3, PluginFormat::lv2),
    [] (const auto& testInfo) { return std::string (formatName (testInfo.param)); });
