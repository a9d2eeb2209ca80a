// Audio rendered through the built VST3 and LV2 binaries by a real plug-in host, measured.

#include "HostHarness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace torvek::test;

namespace
{
    constexpr double twoPi = 6.283185307179586;

    /** Adds a sine burst of the given frequency and amplitude to every channel. */
    void addTone (juce::AudioBuffer<float>& buffer, double rate, double hz, float amplitude, double startSeconds, double seconds)
    {
        const int start = (int) (startSeconds * rate);
        const int end = std::min (buffer.getNumSamples(), (int) ((startSeconds + seconds) * rate));

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = start; i < end; ++i)
                buffer.addSample (channel, i, amplitude * (float) std::sin (twoPi * hz * (i - start) / rate + channel * 0.7));
    }

    double rms (const juce::AudioBuffer<float>& buffer, int channel, int start, int end)
    {
        double sum = 0.0;

        for (int i = start; i < end; ++i)
            {
            const auto x = (double) buffer.getSample (channel, i);
            sum += x * x;
        }

        return std::sqrt (sum / std::max (1, end - start));
    }

    double toDb (double linear) { return 20.0 * std::log10 (linear); }

    /** Frequency of a tone from its zero crossings between two sample positions (interpolated). */
    double zeroCrossingFrequency (const std::vector<float>& x, int start, int end, double rate)
    {
        double first = -1.0, last = -1.0;
        int crossings = 0;

        for (int i = start + 1; i < end; ++i)
        {
            if ((x[(size_t) i - 1] < 0.0f) != (x[(size_t) i] < 0.0f))
            {
                const auto before = (double) x[(size_t) i - 1], after = (double) x[(size_t) i];
                const double t = (i - 1) + before / (before - after);
                first = crossings == 0 ? t : first;
                last = t;
                ++crossings;
            }
        }

        return crossings > 2 ? (crossings - 1) / 2.0 / ((last - first) / rate) : 0.0;
    }

    //==============================================================================
    // With "Trig Floor" at 100 % the trigger needs a band level above -1.5 dBFS: quieter input
    // never fires it, so neither layer sounds and the output is the input times the output gain.
    struct GainCase
    {
        PluginFormat format;
        const char* layout;
        int inputs, outputs;
        int blockSize;
        double rate;
        const char* gainNormalised;
        double gainDb;
    };

    void PrintTo (const GainCase& c, std::ostream* os)
    {
        *os << formatName (c.format) << "_" << c.layout << "_block" << c.blockSize << "_" << c.rate << "Hz";
    }

    class UnfiredTrigger : public ::testing::TestWithParam<GainCase>
    {
    };
}

TEST_P (UnfiredTrigger, OutputIsTheInputTimesTheOutputGain)
{
    const auto& c = GetParam();
    ScratchFolder scratch;

    // Leading silence covers the 6 ms in which the new settings glide in from the defaults.
    juce::AudioBuffer<float> input (c.inputs, (int) (0.6 * c.rate));
    input.clear();
    addTone (input, c.rate, 400.0, 0.06f, 0.05, 0.55);
    addTone (input, c.rate, 1700.0, 0.03f, 0.05, 0.55);
    addTone (input, c.rate, 90.0, 0.04f, 0.05, 0.55);

    const auto output = render (scratch, c.format, input, c.rate,
        { "--layout", c.layout, "--block", juce::String (c.blockSize), "--set", "TrigFloor=1", "--set", juce::String ("OutputGain=") + c.gainNormalised });
    ASSERT_EQ (output.getNumChannels(), c.outputs);

    const double gain = std::pow (10.0, c.gainDb / 20.0);

    for (int channel = 0; channel < c.outputs; ++channel)
    {
        const int source = std::min (channel, c.inputs - 1); // mono input is carried on both outputs
        int mismatches = 0, firstMismatch = -1;

        for (int i = 0; i < input.getNumSamples(); ++i)
        {
            const double expected = (double) input.getSample (source, i) * gain;

            if (std::abs ((double) output.getSample (channel, i) - expected) > 1.0e-6 * std::abs (expected) + 1.0e-12)
                if (mismatches++ == 0)
                    firstMismatch = i;
        }

        EXPECT_EQ (mismatches, 0) << "channel " << channel << ", first at sample " << firstMismatch;

        const int end = input.getNumSamples();
        EXPECT_NEAR (toDb (rms (output, channel, 0, end)) - toDb (rms (input, source, 0, end)), c.gainDb, 0.001);
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltBinaries, UnfiredTrigger,
    ::testing::Values (
        GainCase { PluginFormat::vst3, "stereo", 2, 2, 512, 44100.0, "0.75", 6.0 },
        GainCase { PluginFormat::vst3, "stereo", 2, 2, 1, 48000.0, "0", -12.0 },
        GainCase { PluginFormat::vst3, "mono", 1, 1, 37, 96000.0, "1", 12.0 },
        GainCase { PluginFormat::vst3, "mono-stereo", 1, 2, 4096, 44100.0, "0.25", -6.0 },
        GainCase { PluginFormat::lv2, "stereo", 2, 2, 512, 44100.0, "0.75", 6.0 },
        GainCase { PluginFormat::lv2, "stereo", 2, 2, 37, 48000.0, "0", -12.0 },
        GainCase { PluginFormat::lv2, "stereo", 2, 2, 4096, 22050.0, "1", 12.0 }),
    [] (const auto& testInfo) {
        return std::string (formatName (testInfo.param.format)) + "_" + juce::String (testInfo.param.layout).removeCharacters ("-").toStdString()
             + "_block" + std::to_string (testInfo.param.blockSize) + "_" + std::to_string ((int) testInfo.param.rate) + "Hz";
    });

//==============================================================================
namespace
{
    struct ToneCase
    {
        PluginFormat format;
        const char* oscillatorHz;
        double expectedHz;
    };

    void PrintTo (const ToneCase& c, std::ostream* os) { *os << formatName (c.format) << "_" << c.oscillatorHz << "Hz"; }

    class FiredTrigger : public ::testing::TestWithParam<ToneCase>
    {
    };

    constexpr double rate = 44100.0;
    constexpr double leadIn = 0.1, burstLength = 0.04, burstSpacing = 0.35;
    constexpr int bursts = 3;

    /** Silence, then short 400 Hz bursts in the trigger band, well above the default floor. */
    juce::AudioBuffer<float> triggerBursts()
    {
        juce::AudioBuffer<float> input (2, (int) ((leadIn + bursts * burstSpacing) * rate));
        input.clear();

        for (int burst = 0; burst < bursts; ++burst)
            addTone (input, rate, 400.0, 0.25f, leadIn + burst * burstSpacing, burstLength);

        return input;
    }
}

TEST_P (FiredTrigger, AddsTheOscillatorToneToTheDrySignal)
{
    const auto& c = GetParam();
    ScratchFolder scratch;
    const auto input = triggerBursts();

    // The lowest floor lets every burst fire the trigger. Pitch drop 0 keeps the oscillator on
    // its frequency; the noise layer sits at its minimum gain.
    const auto output = render (scratch, c.format, input, rate,
        { "--set", "TrigFloor=0", "--set", "OscillatorPitchDrop=0", "--set", "NoiseGain=0", "--set-text", juce::String ("OscillatorFrequency=") + c.oscillatorHz });
    ASSERT_EQ (output.getNumChannels(), 2);

    for (int channel = 0; channel < 2; ++channel)
    {
        SCOPED_TRACE ("channel " + std::to_string (channel));
        std::vector<float> added ((size_t) input.getNumSamples());

        for (int i = 0; i < input.getNumSamples(); ++i)
            added[(size_t) i] = output.getSample (channel, i) - input.getSample (channel, i);

        // Nothing is added before the first transient...
        float before = 0.0f;

        for (int i = 0; i < (int) (leadIn * rate); ++i)
            before = std::max (before, std::abs (added[(size_t) i]));

        EXPECT_LT (before, 1.0e-7f);

        // ...and after each one the oscillator rings on, at its frequency, as the envelope releases.
        for (int burst = 0; burst < bursts; ++burst)
        {
            const double burstEnd = leadIn + burst * burstSpacing + burstLength;
            const int from = (int) ((burstEnd + 0.03) * rate), to = (int) ((burstEnd + 0.25) * rate);

            double sum = 0.0;

            for (int i = from; i < to; ++i)
                sum += (double) added[(size_t) i] * (double) added[(size_t) i];

            EXPECT_GT (toDb (std::sqrt (sum / (to - from))), -40.0) << "burst " << burst;
            EXPECT_NEAR (zeroCrossingFrequency (added, from, to, rate), c.expectedHz, 0.03 * c.expectedHz) << "burst " << burst;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltBinaries, FiredTrigger,
    ::testing::Values (ToneCase { PluginFormat::vst3, "70", 70.0 }, ToneCase { PluginFormat::vst3, "150", 150.0 },
                       ToneCase { PluginFormat::lv2, "70", 70.0 }, ToneCase { PluginFormat::lv2, "150", 150.0 }),
    [] (const auto& testInfo) { return std::string (formatName (testInfo.param.format)) + "_" + testInfo.param.oscillatorHz + "Hz"; });

//==============================================================================
namespace
{
    class Solo : public ::testing::TestWithParam<PluginFormat>
    {
    };
}

TEST_P (Solo, OutputsOnlyTheTriggerSignal)
{
    ScratchFolder scratch;

    // An out-of-band tone, then an in-band one, each 0.3 s.
    juce::AudioBuffer<float> input (2, (int) (0.7 * rate));
    input.clear();
    addTone (input, rate, 3000.0, 0.25f, 0.1, 0.3);
    addTone (input, rate, 400.0, 0.25f, 0.4, 0.3);

    const auto output = render (scratch, GetParam(), input, rate, { "--set", "TrigSolo=1" });
    ASSERT_EQ (output.getNumChannels(), 2);

    const auto section = [] (double from, double to) { return std::make_pair ((int) (from * rate), (int) (to * rate)); };
    const auto [outOfBandStart, outOfBandEnd] = section (0.15, 0.4);
    const auto [inBandStart, inBandEnd] = section (0.45, 0.7);

    // The trigger listens to the stereo input's mix-down; far above the default floor, nearly
    // all of the in-band signal counts as transient.
    juce::AudioBuffer<float> detection (1, input.getNumSamples());

    for (int i = 0; i < input.getNumSamples(); ++i)
        detection.setSample (0, i, (input.getSample (0, i) + input.getSample (1, i)) * 0.707f);

    for (int channel = 0; channel < 2; ++channel)
    {
        SCOPED_TRACE ("channel " + std::to_string (channel));
        const double dryOutOfBand = toDb (rms (input, channel, outOfBandStart, outOfBandEnd));

        // Neither the dry signal nor the layers are heard; the band-passed transient part is.
        EXPECT_LT (toDb (rms (output, channel, outOfBandStart, outOfBandEnd)), dryOutOfBand - 30.0);
        EXPECT_NEAR (toDb (rms (output, channel, inBandStart, inBandEnd)), toDb (rms (detection, 0, inBandStart, inBandEnd)), 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltBinaries, Solo, ::testing::Values (PluginFormat::vst3, PluginFormat::lv2),
    [] (const auto& testInfo) { return std::string (formatName (testInfo.param)); });
