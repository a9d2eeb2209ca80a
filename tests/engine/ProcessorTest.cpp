/*
 * Tests the processor against its host-facing facts and its editor factory. It also tests which
 * bus layouts it accepts and how it behaves in each accepted layout: exact silence, the dry signal
 * passed through, and identical output whatever the block size. Further tests cover the timing of
 * the output gain ramp, solo switching at a block boundary, and pass-through at unusable rates.
 * The last checks that oversized and empty blocks stay finite.
 */
#include "TestProcessor.h"
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

using namespace torvek;
using namespace torvek::test;

namespace
{
    // This uses the same constant as the engine's conversion, so the expected target comes out of
    // the same arithmetic.
    float dBToGain (float dB) { return std::exp (dB * 0.115129255f); }

    /** Settings under which no transient is ever found: the floor at 0 dB and a quiet input,
        so that the oscillator and noise layers stay exactly silent. */
    void neverTrigger (ProcessorHarness& h) { h.set (Param::trigFloor, 1.0f); }
}

TEST (Processor, HostFacingFacts)
{
    test::TestProcessor processor;
    EXPECT_EQ (processor.getName(), juce::String ("Torvek"));
    EXPECT_EQ (processor.getParameters().size(), 18);
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), juce::String ("Default"));
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    // The oscillator layer's 260 ms release, 80 dB down.
    EXPECT_NEAR (processor.getTailLengthSeconds(), 0.260 * std::log (10000.0), 1.0e-6);
    EXPECT_EQ (processor.getBusCount (true), 1);
    EXPECT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), juce::String ("Input"));
    EXPECT_EQ (processor.getBus (false, 0)->getName(), juce::String ("Output"));
    // A default-built processor reports a stereo input and output.
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
}

TEST (Processor, EditorComesFromTheFactoryItWasGiven)
{
    test::TestProcessor withoutEditor;
    EXPECT_FALSE (withoutEditor.hasEditor());
    EXPECT_EQ (withoutEditor.createEditor(), nullptr);

    // The counter is static so that a lambda without captures can still count its calls; the
    // factory's null editor is not checked.
    static int calls = 0;
    test::TestProcessor withEditor ([] (TorvekAudioProcessor&) -> juce::AudioProcessorEditor* { ++calls; return nullptr; });
    EXPECT_TRUE (withEditor.hasEditor());
    withEditor.createEditor();
    EXPECT_EQ (calls, 1);
}

TEST (Processor, BusLayouts)
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto disabled = juce::AudioChannelSet::disabled();
    const auto surround = juce::AudioChannelSet::create5point1();

    struct Case
    {
        juce::AudioChannelSet in, out;
        bool accepted;
    };

    // Only mono to mono, mono to stereo and stereo to stereo are accepted; a stereo to mono,
    // disabled or 5.1 bus is refused.
    const Case cases[] = {
        { mono, mono, true },
        { mono, stereo, true },
        { stereo, stereo, true },
        { stereo, mono, false },
        { disabled, stereo, false },
        { disabled, mono, false },
        { mono, disabled, false },
        { surround, surround, false },
        { stereo, surround, false },
        { surround, stereo, false },
    };

    test::TestProcessor processor;

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        SCOPED_TRACE (c.in.getDescription() + " -> " + c.out.getDescription());
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted);
    }
}

class EveryLayout : public ::testing::TestWithParam<Layout>
{
};

INSTANTIATE_TEST_SUITE_P (Layouts, EveryLayout, ::testing::Values (Layout::monoToMono, Layout::monoToStereo, Layout::stereoToStereo));

TEST_P (EveryLayout, SilenceInGivesExactSilenceOut)
{
    ProcessorHarness h (GetParam());
    h.prepare();
    // One second at 44.1 kHz in 512-sample blocks must give exact zeros on every channel.
    const auto out = h.process (h.inputFrom (std::vector<float> (44100, 0.0f)), 512);

    for (const auto& channel : out)
        for (float sample : channel)
            ASSERT_EQ (sample, 0.0f);
}

TEST_P (EveryLayout, DryInputReachesEveryOutputChannelWhenNothingTriggers)
{
    ProcessorHarness h (GetParam());
    neverTrigger (h);
    h.prepare();

    const auto left = sine (8192, 300.0, 44100.0, 0.25f);
    const auto right = sine (8192, 500.0, 44100.0, 0.1f);
    Signal input { left };

    if (GetParam() == Layout::stereoToStereo)
        input.push_back (right);

    const auto out = h.process (input, 256);

    for (size_t c = 0; c < out.size(); ++c)
    {
        // A mono input is carried on both outputs; a stereo input keeps its own channels.
        const auto& expected = GetParam() == Layout::stereoToStereo && c == 1 ? right : left;

        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ (out[c][i], expected[i]) << "channel " << c << " sample " << i;
    }
}

TEST_P (EveryLayout, SameOutputWhateverTheBlockSize)
{
    const auto drums = hits (8192, 400.0, 44100.0, 0.8f, 2000, 600);
    Signal reference;

    // The first size processes the whole signal as one block and serves as the reference; 1 and 37
    // test odd and single-sample blocks.
    for (int blockSize : { 8192, 64, 1, 37, 1000 })
    {
        ProcessorHarness h (GetParam());
        h.prepare();
        const auto out = h.process (h.inputFrom (drums), blockSize);

        if (reference.empty())
        {
            reference = out;
            // Only the reference run checks that the layers raise the RMS by more than 5 %.
            EXPECT_GT (rms (out[0]), rms (drums) * 1.05) << "the layers should add energy";
            continue;
        }

        SCOPED_TRACE (blockSize);

        for (size_t c = 0; c < out.size(); ++c)
            for (size_t i = 0; i < out[c].size(); ++i)
                ASSERT_EQ (out[c][i], reference[c][i]) << "channel " << c << " sample " << i;
    }
}

struct RampCase
{
    double rate;
    int samples;
};

void PrintTo (const RampCase& c, std::ostream* os) { *os << c.rate << "Hz"; }

class OutputGainRamp : public ::testing::TestWithParam<RampCase>
{
};

// The sample counts are 6 ms truncated: 44100 gives 264.6 and so 264, and 22050 gives 132.
INSTANTIATE_TEST_SUITE_P (Rates, OutputGainRamp, ::testing::Values (RampCase { 44100.0, 264 }, RampCase { 48000.0, 288 }, RampCase { 96000.0, 576 }, RampCase { 22050.0, 132 }));

TEST_P (OutputGainRamp, RampsOverSixMillisecondsThenHoldsExactly)
{
    const auto [rate, samples] = GetParam();
    ProcessorHarness h (Layout::monoToMono, rate);
    neverTrigger (h);
    h.prepare();
    // The gain is set after prepare, so it ramps from its default.
    h.set (Param::outputGain, 6.0f);

    const std::vector<float> input (2048, 0.25f);
    const auto out = h.process (h.inputFrom (input), 1024)[0];
    const float target = 0.25f * dBToGain (6.0f);

    // Each sample from 1 to samples − 2 must be strictly higher than the one before.
    for (int i = 1; i < samples - 1; ++i)
        ASSERT_GT (out[(size_t) i], out[(size_t) i - 1]) << "still ramping at " << i;

    EXPECT_NEAR (out[(size_t) samples - 1], target, 1.0e-5f);

    // From samples onward, the output must equal the target exactly, with no residue left by the
    // ramp.
    for (size_t i = (size_t) samples; i < out.size(); ++i)
        ASSERT_EQ (out[i], target) << "sample " << i;
}

TEST (Processor, SoloSwitchesAtTheNextBlockWithoutRamping)
{
    ProcessorHarness h (Layout::monoToStereo);
    neverTrigger (h);
    h.prepare();

    const std::vector<float> input (1024, 0.25f);
    // Solo is turned on only before the second 512-sample block.
    const auto out = h.process (h.inputFrom (input), 512, [&] (int start) {
        if (start == 512)
            h.get().parameterAt (Param::trigSolo).setValueNotifyingHost (1.0f);
    });

    for (size_t c = 0; c < 2; ++c)
    {
        for (size_t i = 0; i < 512; ++i)
            ASSERT_EQ (out[c][i], 0.25f);

        // Solo outputs the trigger signal alone, and nothing triggers here.
        for (size_t i = 512; i < 1024; ++i)
            ASSERT_EQ (out[c][i], 0.0f);
    }
}

TEST (Processor, UnpreparedOrBadRatePassesAudioThroughUnchanged)
{
    const auto input = hits (4096, 400.0, 44100.0, 0.8f, 1000, 300);

    // The rates tried are negative, zero, NaN and infinite.
    for (double badRate : { -1.0, 0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        SCOPED_TRACE (badRate);
        ProcessorHarness h (Layout::monoToStereo, badRate);

        // Once before any prepareToPlay, once after one with the bad rate.
        for (int round = 0; round < 2; ++round)
        {
            const auto out = h.process (h.inputFrom (input), 512);

            for (size_t c = 0; c < 2; ++c)
                for (size_t i = 0; i < input.size(); ++i)
                    ASSERT_EQ (out[c][i], input[i]);

            // The second round runs after prepare has been called with the same bad rate.
            h.prepare();
        }
    }

    // A usable rate afterwards brings the effect back.
    ProcessorHarness h (Layout::monoToStereo, 0.0);
    h.prepare();
    // Preparing again at 44100 Hz on the same processor must bring the layers back after a prepare
    // at rate 0.
    h.get().prepareToPlay (44100.0, 512);
    const auto out = h.process (h.inputFrom (input), 512);
    EXPECT_GT (rms (out[0]), rms (input) * 1.05);
}

TEST (Processor, OversizedAndEmptyBlocksAreHarmless)
{
    // The maximum block is 64, but the input is later sent as one block of 20000 samples.
    ProcessorHarness h (Layout::stereoToStereo, 44100.0, 64);
    h.prepare();

    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    // A buffer of zero samples goes straight to processBlock.
    h.get().processBlock (empty, midi);

    const auto input = hits (20000, 400.0, 44100.0, 0.8f, 5000, 600);
    const auto out = h.process (h.inputFrom (input), 20000);

    for (const auto& channel : out)
        for (float sample : channel)
            ASSERT_TRUE (std::isfinite (sample));

    // The oversized block must still produce the layers, not just finite samples.
    EXPECT_GT (rms (out[0]), rms (input) * 1.05);
}
