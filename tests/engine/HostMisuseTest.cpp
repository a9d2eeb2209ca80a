// What a host may do that it should not, or that it does in ways easy to get wrong: bypass,
// buffers with fewer channels than the layout, parameters set to values that are not numbers,
// and asking how long the output keeps sounding once the input stops.

#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <limits>

using namespace torvek;
using namespace torvek::test;

namespace
{
    class HostLayout : public ::testing::TestWithParam<Layout>
    {
    };

    /** A buffer of channels distinct sine tones. */
    juce::AudioBuffer<float> tones (int channels, int length)
    {
        juce::AudioBuffer<float> buffer (channels, length);

        for (int c = 0; c < channels; ++c)
        {
            const auto tone = sine (length, 220.0 * (c + 1), 44100.0, 0.25f);
            buffer.copyFrom (c, 0, tone.data(), length);
        }

        return buffer;
    }

    bool sameSamples (const juce::AudioBuffer<float>& a, int channelA, const juce::AudioBuffer<float>& b, int channelB)
    {
        return std::equal (a.getReadPointer (channelA), a.getReadPointer (channelA) + a.getNumSamples(), b.getReadPointer (channelB));
    }
}

INSTANTIATE_TEST_SUITE_P (Layouts, HostLayout, ::testing::Values (Layout::monoToMono, Layout::monoToStereo, Layout::stereoToStereo));

//==============================================================================
TEST_P (HostLayout, BypassedEveryOutputCarriesTheDryInput)
{
    const auto layout = GetParam();
    ProcessorHarness h (layout);
    h.prepare();

    // Hits first, so that both layers are still ringing when the bypass starts.
    h.process (h.inputFrom (hits (8192, 400.0, 44100.0, 0.8f, 4096, 1000)), 512);

    const int numIn = inputChannels (layout), numOut = outputChannels (layout);
    const auto dry = tones (numIn, 512);
    auto buffer = tones (std::max (numIn, numOut), 512);
    juce::MidiBuffer midi;

    if (numOut > numIn)
        buffer.clear (1, 0, 512); // what a host leaves in an output of its own: anything

    h.get().processBlockBypassed (buffer, midi);

    for (int c = 0; c < numOut; ++c)
        EXPECT_TRUE (sameSamples (buffer, c, dry, std::min (c, numIn - 1))) << "output " << c;
}

TEST_P (HostLayout, ABufferWithFewerChannelsThanTheLayoutComesBackUntouched)
{
    const auto layout = GetParam();
    ProcessorHarness h (layout);
    h.prepare();

    const int needed = std::max (inputChannels (layout), outputChannels (layout));
    juce::MidiBuffer midi;

    for (int channels = 0; channels < needed; ++channels)
    {
        SCOPED_TRACE (std::to_string (channels) + " channel(s)");
        const auto original = tones (channels, 256);
        auto buffer = original;

        h.get().processBlock (buffer, midi);

        for (int c = 0; c < channels; ++c)
            EXPECT_TRUE (sameSamples (buffer, c, original, c)) << "channel " << c;

        h.get().processBlockBypassed (buffer, midi);

        for (int c = 0; c < channels; ++c)
            EXPECT_TRUE (sameSamples (buffer, c, original, c)) << "bypassed, channel " << c;
    }

    // And a full buffer afterwards is processed as ever: the layers still fire.
    const auto out = h.process (h.inputFrom (hits (8192, 400.0, 44100.0, 0.8f, 4096, 1000)), 512);
    EXPECT_GT (h.get().meterSlots.oscillatorPeak.take(), 0.01f);
    EXPECT_GT (rms (out[0]), 0.0);
}

//==============================================================================
namespace
{
    constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();

    /** A normalised value away from the default, and from both ends, for each row. */
    float previousValueFor (int row) { return row == Param::trigSolo ? 1.0f : 0.3f; }

    /** Renders hits with the row at normalised value "before"; at the block starting at
        changeAt the row is handed "after" (nothing happens when after is the same value). */
    Signal renderWith (int row, float before, float after, bool setBeforePrepare)
    {
        ProcessorHarness h (Layout::monoToStereo);
        auto& parameter = h.get().parameterAt (row);
        parameter.setValueNotifyingHost (before);

        if (setBeforePrepare)
            parameter.setValueNotifyingHost (after);

        h.prepare();

        return h.process (h.inputFrom (hits (44100, 400.0, 44100.0, 0.8f, 11025, 3000)), 512, [&] (int start) {
            if (start == 11264)
                parameter.setValueNotifyingHost (after);
        });
    }

    bool allFinite (const Signal& signal)
    {
        for (const auto& channel : signal)
            for (float sample : channel)
                if (! std::isfinite (sample))
                    return false;

        return true;
    }

    class EveryParameter : public ::testing::TestWithParam<int>
    {
    };
}

INSTANTIATE_TEST_SUITE_P (Rows, EveryParameter, ::testing::Range (0, numParameters), [] (const auto& testInfo) {
    return parameterIdFor (parameterSpecs[(size_t) testInfo.param]).toStdString();
});

TEST_P (EveryParameter, NotANumberKeepsTheLastFiniteValue)
{
    const int row = GetParam();
    const float previous = previousValueFor (row);
    const auto expected = renderWith (row, previous, previous, false);
    ASSERT_TRUE (allFinite (expected));

    // Handed in the middle of the render, and before prepareToPlay, with no block between.
    EXPECT_EQ (renderWith (row, previous, notANumber, false), expected);
    EXPECT_EQ (renderWith (row, previous, notANumber, true), expected);
}

TEST_P (EveryParameter, InfinitiesActAsTheEndsOfTheRangeOrKeepTheSwitch)
{
    // The framework limits a float parameter's normalised value to 0..1 before mapping it, so
    // an infinity is the range's end, as any other value beyond it is. The solo switch keeps
    // the value as given: there an infinity is not finite and the switch stays as it was.
    const int row = GetParam();
    const float previous = previousValueFor (row);

    for (const auto& [value, end] : { std::pair { infinity, 1.0f }, std::pair { -infinity, 0.0f } })
    {
        SCOPED_TRACE (value);
        const auto expected = renderWith (row, previous, row == Param::trigSolo ? previous : end, false);
        ASSERT_TRUE (allFinite (expected));
        EXPECT_EQ (renderWith (row, previous, value, false), expected);
    }
}

TEST (Processor, OutputGainBackFromNotANumberSoundsAgain)
{
    ProcessorHarness h (Layout::monoToMono);
    h.prepare();
    const auto input = h.inputFrom (sine (4096, 220.0, 44100.0, 0.25f));
    h.get().parameterAt (Param::trigFloor).setValueNotifyingHost (1.0f); // nothing triggers

    h.get().parameterAt (Param::outputGain).setValueNotifyingHost (notANumber);
    EXPECT_TRUE (allFinite (h.process (input, 512)));

    h.set (Param::outputGain, -6.0f);
    h.process (input, 512); // the 6 ms glide
    const auto out = h.process (input, 512);
    EXPECT_NEAR (toDb (rms (out[0])) - toDb (rms (input[0])), -6.0, 0.01);
}

//==============================================================================
namespace
{
    struct TailCase
    {
        const char* name;
        float oscillatorReleaseMs, noiseReleaseMs;
        bool measured; // long enough to measure against the rendered decay
    };

    void PrintTo (const TailCase& c, std::ostream* os) { *os << c.name; }

    class ReleaseTail : public ::testing::TestWithParam<TailCase>
    {
    };

    /** Seconds from the end of a burst until the output stays 80 dB below its peak after it,
        measured in windows longer than the oscillator's slowest period. */
    double measuredFall (const std::vector<float>& out, int burstEnd, double rate)
    {
        const int window = (int) (rate * 0.025);
        std::vector<float> peaks;

        for (int start = burstEnd; start + window <= (int) out.size(); start += window)
        {
            float peak = 0.0f;

            for (int i = start; i < start + window; ++i)
                peak = std::max (peak, std::abs (out[(size_t) i]));

            peaks.push_back (peak);
        }

        const float highest = *std::max_element (peaks.begin(), peaks.end());
        size_t lastAbove = 0;

        for (size_t k = 0; k < peaks.size(); ++k)
            if (peaks[k] > highest * 1.0e-4f)
                lastAbove = k;

        return (double) (lastAbove + 1) * window / rate;
    }
}

INSTANTIATE_TEST_SUITE_P (Settings, ReleaseTail,
    ::testing::Values (TailCase { "defaults", 260.0f, 50.0f, true },
        TailCase { "shortest", 1.0f, 1.0f, false },
        TailCase { "longest", 1000.0f, 200.0f, true },
        TailCase { "noise_slower", 1.0f, 200.0f, true }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST_P (ReleaseTail, IsTheTimeTheSlowerLayerTakesToFall80dB)
{
    const auto& c = GetParam();
    const double rate = 44100.0;
    ProcessorHarness h (Layout::monoToMono, rate);
    h.set (Param::oscillatorReleaseTime, c.oscillatorReleaseMs);
    h.set (Param::noiseReleaseTime, c.noiseReleaseMs);

    const double expected = (double) std::max (c.oscillatorReleaseMs, c.noiseReleaseMs) * 0.001 * std::log (10000.0);
    EXPECT_NEAR (h.get().getTailLengthSeconds(), expected, 1.0e-6);

    if (! c.measured)
        return;

    // A burst, then silence: what is heard after it is the two layers' release.
    h.prepare();
    const int burstEnd = (int) (rate * 0.045);
    const auto out = h.process (h.inputFrom (sine ((int) (rate * (expected * 1.5 + 0.1)), 400.0, rate, 0.8f, 0, burstEnd)), 512)[0];
    EXPECT_NEAR (measuredFall (out, burstEnd, rate), expected, expected * 0.1);
}

TEST (Processor, TailFollowsTheSettingsAndIgnoresNotANumber)
{
    ProcessorHarness h;
    h.set (Param::oscillatorReleaseTime, 500.0f);
    EXPECT_NEAR (h.get().getTailLengthSeconds(), 0.5 * std::log (10000.0), 1.0e-6);

    h.get().parameterAt (Param::oscillatorReleaseTime).setValueNotifyingHost (notANumber);
    EXPECT_NEAR (h.get().getTailLengthSeconds(), 0.5 * std::log (10000.0), 1.0e-6);

    h.set (Param::oscillatorReleaseTime, 1.0f);
    h.set (Param::noiseReleaseTime, 100.0f);
    EXPECT_NEAR (h.get().getTailLengthSeconds(), 0.1 * std::log (10000.0), 1.0e-6);
}
