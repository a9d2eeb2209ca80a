/*
 * Drives the whole processor through ProcessorHarness and checks what comes out: the oscillator's
 * pitch and glide, the trigger floor and band, solo, noise stereo width, oscillator gain and the
 * meters. Two tests demand bit-identical output against plain per-sample references,
 * LiteralTrigger here and LiteralEngine. Each reference is fed the parameter values recorded at
 * the start of every block. Other tests feed NaN, infinities, odd rates and odd block sizes, and
 * require finite output and triggering that resumes. Parameters are set on the harness before
 * prepare, then audio is processed in blocks of the given size.
 */
#include "ProcessorHarness.h"

#include "engine/GainComputer.h"
#include "LiteralEngine.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace torvek;
using namespace torvek::test;

namespace
{
    float dBToGain (float dB) { return std::exp (dB * 0.115129255f); }

    // Average spacing between the first and last crossing. For example, crossings at 0, 441 and
    // 882 give 882 / 2 = 441 samples, which is 100 Hz at 44100 Hz. Fewer than two crossings give
    // 0.
    double meanSpacing (const std::vector<double>& crossings)
    {
        if (crossings.size() < 2)
            return 0.0;

        return (crossings.back() - crossings.front()) / (double) (crossings.size() - 1);
    }

    /** A burst in the trigger band, then silence in which the oscillator rings out. */
    std::vector<float> burstThenSilence (double rate, int length)
    {
        // The last count is rate × 0.045, so the burst covers the same time at every rate.
        return sine (length, 400.0, rate, 0.8f, 0, (int) (rate * 0.045));
    }

    /** The oscillator alone rings in the tail: noise as quiet as it goes, slow release. */
    void ringingOscillator (ProcessorHarness& h, float frequency, float drop)
    {
        h.set (Param::oscillatorFrequency, frequency);
        h.set (Param::oscillatorPitchDrop, drop);
        // The 1000 ms release keeps the tail ringing through the measured windows, and noise at
        // -80 dB keeps it from disturbing the zero crossings.
        h.set (Param::oscillatorReleaseTime, 1000.0f);
        h.set (Param::noiseGain, -80.0f);
    }

}

class OscillatorPitch : public ::testing::TestWithParam<double>
{
};

INSTANTIATE_TEST_SUITE_P (Rates, OscillatorPitch, ::testing::Values (22050.0, 44100.0, 48000.0, 96000.0));

TEST_P (OscillatorPitch, TailSoundsAtTheSetFrequencyWhateverTheRate)
{
    const double rate = GetParam();
    ProcessorHarness h (Layout::monoToMono, rate);
    ringingOscillator (h, 100.0f, 0.0f);
    h.prepare();

    // The input lasts 0.6 s, and crossings are taken only from 0.15 s on, past the burst.
    const int length = (int) (rate * 0.6);
    const auto out = h.process (h.inputFrom (burstThenSilence (rate, length)), 512)[0];

    const auto crossings = upwardCrossings (out, (size_t) (rate * 0.15), (size_t) length);
    ASSERT_GT (crossings.size(), 20u);
    // One period of 100 Hz is rate / 100 samples (480 at 48000 Hz), and it must hold to within one
    // sample.
    EXPECT_NEAR (meanSpacing (crossings), rate / 100.0, 1.0);

    // Each single period must match as well as the mean, so a wobbling pitch fails.
    for (size_t i = 1; i < crossings.size(); ++i)
        EXPECT_NEAR (crossings[i] - crossings[i - 1], rate / 100.0, 1.0);
}

TEST (Sound, PitchDropGlidesTheTailDownTowardsTheDroppedFrequency)
{
    ProcessorHarness h (Layout::monoToMono);
    ringingOscillator (h, 100.0f, 1.0f); // dropped frequency 15 Hz, over the 1000 ms release
    h.prepare();

    const int length = 44100;
    const auto out = h.process (h.inputFrom (burstThenSilence (44100.0, length)), 512)[0];

    // Frequency is the rate over the mean period. The early window starts about 57 ms in, and the
    // late one spans about 0.59 to 0.91 s.
    const double early = 44100.0 / meanSpacing (upwardCrossings (out, 2500, 6000));
    const double late = 44100.0 / meanSpacing (upwardCrossings (out, 26000, 40000));

    // Early on the glide has barely begun, so the pitch sits just under 100 Hz. Late, it must be
    // below 60 Hz yet still above the 15 Hz end point.
    EXPECT_GT (early, 85.0);
    EXPECT_LT (early, 100.5);
    EXPECT_LT (late, 60.0);
    EXPECT_GT (late, 15.0);
}

TEST (Sound, FloorAtFullScaleKeepsAQuarterScaleSineFromTriggering)
{
    ProcessorHarness h (Layout::monoToStereo);
    // As LiteralTrigger maps the floor, 1.0 is a 0 dB threshold ((1 − 1) × −80), which a 0.25 sine
    // never reaches.
    h.set (Param::trigFloor, 1.0f);
    h.prepare();

    const auto input = sine (44100, 400.0, 44100.0, 0.25f);
    const auto out = h.process (h.inputFrom (input), 512);

    EXPECT_EQ (h.get().meterSlots.triggerPeak.take(), 0.0f);
    EXPECT_EQ (h.get().meterSlots.oscillatorPeak.take(), 0.0f);

    // With nothing triggered, the input must come through unchanged on both output channels,
    // sample for sample.
    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_EQ (out[c][i], input[i]);
}

TEST (Sound, FloorAtZeroTriggersOnASineAtMinus70dBFS)
{
    ProcessorHarness h (Layout::monoToMono);
    // A floor of 0 maps to −80 dB, below the −70 dBFS sine.
    h.set (Param::trigFloor, 0.0f);
    h.prepare();

    // 10^(−70/20) is about 3.2e-4 of full scale.
    const auto input = sine (22050, 400.0, 44100.0, std::pow (10.0f, -70.0f / 20.0f));
    h.process (h.inputFrom (input), 512);

    EXPECT_GT (h.get().meterSlots.triggerPeak.take(), 1.0e-5f);
    EXPECT_GT (h.get().meterSlots.oscillatorPeak.take(), 1.0e-6f);
}

TEST (Sound, OutOfBandSineTriggersFarLessThanAnInBandOne)
{
    // Solo makes the output the trigger signal, so its level measures how much of each tone passes
    // the band around 400 Hz.
    auto soloLevel = [] (double frequency) {
        ProcessorHarness h (Layout::monoToMono);
        h.set (Param::trigFrequency, 400.0f);
        h.set (Param::trigWidth, 800.0f);
        h.get().parameterAt (Param::trigSolo).setValueNotifyingHost (1.0f);
        h.prepare();
        const auto out = h.process (h.inputFrom (sine (44100, frequency, 44100.0, 0.5f)), 512)[0];
        return toDb (rms (out, 4410));
    };

    const double inBand = soloLevel (400.0);
    EXPECT_GT (inBand, -30.0);
    // Tones at 6000 Hz and 40 Hz must both come out at least 20 dB below the 400 Hz one.
    EXPECT_GT (inBand - soloLevel (6000.0), 20.0);
    EXPECT_GT (inBand - soloLevel (40.0), 20.0);
}

TEST (Sound, SoloIsTheDeterministicTriggerSignalScaledExactlyByTrigLevel)
{
    const auto drums = hits (30000, 400.0, 44100.0, 0.8f, 7000, 2000);

    // Builds one run with solo on. The seed and the other settings change only the oscillator and
    // noise, and must not alter a single sample of solo.
    auto solo = [&] (float trigLevel, juce::int64 seed, bool otherSettings) {
        ProcessorHarness h (Layout::monoToStereo);
        h.get().setNoiseSeed (seed);
        h.get().parameterAt (Param::trigSolo).setValueNotifyingHost (1.0f);
        h.set (Param::trigLevel, trigLevel);

        if (otherSettings)
        {
            h.set (Param::oscillatorFrequency, 200.0f);
            h.set (Param::noiseGain, 6.0f);
            h.set (Param::noiseStereoWidth, 0.3f);
            h.set (Param::oscillatorAttackTime, 40.0f);
        }

        h.prepare();
        // Blocks of 333 samples, so block starts do not line up with the ramps.
        return h.process (h.inputFrom (drums), 333);
    };

    const auto reference = solo (0.0f, 1, false);
    const auto other = solo (0.0f, 99, true);
    const auto louder = solo (6.0f, 1, false);

    EXPECT_GT (rms (reference[0]), 1.0e-3);

    for (size_t i = 0; i < drums.size(); ++i)
    {
        // Solo is the same on both channels and unchanged by the noise seed or by the oscillator
        // and noise settings.
        ASSERT_EQ (reference[0][i], reference[1][i]);
        ASSERT_EQ (reference[0][i], other[0][i]) << "sample " << i;

        // After the 6 ms the level ramp takes.
        if (i >= 264)
        {
            // 0.006 × 44100 = 264.6, so from sample 264 on the level ramp is done. The 6 dB gain
            // must then scale the reference exactly, with no rounding slack.
            ASSERT_EQ (louder[0][i], dBToGain (6.0f) * reference[0][i]) << "sample " << i;
        }
    }
}

TEST (Sound, StereoWidthZeroGivesTheSameNoiseOnBothSides)
{
    const auto drums = hits (20000, 400.0, 44100.0, 0.8f, 5000, 1000);

    for (float width : { 0.0f, 1.0f })
    {
        ProcessorHarness h (Layout::monoToStereo);
        h.set (Param::noiseStereoWidth, width);
        h.set (Param::noiseGain, 6.0f);
        h.prepare();
        // Let the width ramp settle before measuring.
        h.process (h.inputFrom (std::vector<float> (512, 0.0f)), 512);
        const auto out = h.process (h.inputFrom (drums), 512);

        double difference = 0.0;

        // The largest difference between left and right over the whole run.
        for (size_t i = 0; i < drums.size(); ++i)
            difference = std::max (difference, (double) std::abs (out[0][i] - out[1][i]));

        SCOPED_TRACE (width);

        if (width == 0.0f)
        {
            // Width 0 must give bit-identical channels, while width 1 must make them differ.
            EXPECT_EQ (difference, 0.0);
        }
        else
        {
            EXPECT_GT (difference, 1.0e-3);
        }
    }
}

TEST (Sound, OscillatorGainOf80dBMovesTheOscillatorBy80dB)
{
    auto oscillatorPeak = [] (float gainDb) {
        ProcessorHarness h (Layout::monoToMono);
        h.set (Param::oscillatorGain, gainDb);
        h.prepare();
        // A silent block runs first, then take() clears the meter, so the peak read afterwards
        // comes only from the burst.
        h.process (h.inputFrom (std::vector<float> (512, 0.0f)), 512);
        h.get().meterSlots.oscillatorPeak.take();
        h.process (h.inputFrom (burstThenSilence (44100.0, 22050)), 512);
        return (double) h.get().meterSlots.oscillatorPeak.take();
    };

    const double loud = oscillatorPeak (0.0f);
    EXPECT_GT (loud, 0.05);
    // Gains of 0 and −80 dB must differ by 80 dB within 0.5 dB, so the gain applies fully even
    // this low.
    EXPECT_NEAR (toDb (loud) - toDb (oscillatorPeak (-80.0f)), 80.0, 0.5);
}

TEST (Sound, MetersSeeTheLayersEvenWhileSoloIsOn)
{
    ProcessorHarness h (Layout::monoToStereo);
    h.get().parameterAt (Param::trigSolo).setValueNotifyingHost (1.0f);
    h.prepare();
    // Solo replaces the output, yet every meter, the noise amplitude and the oscillator frequency
    // must still show activity.
    h.process (h.inputFrom (hits (20000, 400.0, 44100.0, 0.8f, 5000, 1000)), 512);

    auto& slots = h.get().meterSlots;
    EXPECT_GT (slots.inputPeak.take(), 0.5f);
    EXPECT_GT (slots.triggerPeak.take(), 0.0f);
    EXPECT_GT (slots.oscillatorPeak.take(), 0.0f);
    EXPECT_GT (slots.scopeOscillatorPeak.take(), 0.0f);
    EXPECT_GT (slots.noisePeak.take(), 0.0f);
    EXPECT_GT (slots.outputPower.take(), 0.0f);
    EXPECT_GT (h.get().getNoiseAmplitude(), 0.0f);
    EXPECT_GT (h.get().getOscillatorFrequency(), 15.0f);
}

/** The trigger stage as its description reads, with JUCE's filters re-designed at every sample. */
class LiteralTrigger
{
public:
    // The four ramps hold frequency, width, floor and level, in the same order as parameter rows 0
    // to 3 that targetsOf reads.
    explicit LiteralTrigger (double rate)
        : sampleRate (rate)
    {
        computer.prepare (rate);
        ramps[0].setAtRest (400.0f, 256);
        ramps[1].setAtRest (800.0f, 256);
        // Every ramp starts at rest on its row's default, the floor's too (0, which as a
        // threshold is 0 dB): the first block glides it down to -80 dB.
        ramps[2].setAtRest (0.0f, 256);
        ramps[3].setAtRest (0.0f, 256);
    }

    using Targets = std::array<float, 4>;

    /** What the processor's parameters hold when a block starts. */
    static Targets targetsOf (TorvekAudioProcessor& p)
    {
        Targets targets {};

        // The dynamic_cast on a reference throws std::bad_cast if one of rows 0 to 3 is not an
        // AudioParameterFloat.
        for (int row = 0; row < 4; ++row)
            targets[(size_t) row] = dynamic_cast<juce::AudioParameterFloat&> (p.parameterAt (row)).get();

        return targets;
    }

    void setTargets (const Targets& targets)
    {
        // Every ramp takes 6 ms to reach its target, which is 288 steps at 48000 Hz.
        const auto steps = (std::int32_t) (sampleRate * 0.006);

        for (int row = 0; row < 4; ++row)
        {
            float v = targets[(size_t) row];

            // The floor's normalised value v becomes a threshold in dB: 0 gives −80 dB, 0.3 gives
            // −56 dB and 1 gives 0 dB.
            if (row == Param::trigFloor)
                v = (1.0f - v) * -80.0f;

            ramps[(size_t) row].setRampLength (steps);
            ramps[(size_t) row].setTarget (v);
        }
    }

    float process (float x)
    {
        const float f = ramps[0].next();
        const float w = ramps[1].next();
        // Width w, in cents, becomes a frequency ratio d and the band's q. For example, w = 1200
        // gives d = 2 and q = √2 ≈ 1.41; narrower widths give a larger q.
        const double d = std::exp2 ((double) w / 1200.0);
        const auto q = (float) (std::sqrt (d) / (d - 1.0));
        // Coefficients are designed afresh from the current ramp values at every sample. The
        // second filter copies them, so the two run in series with one design.
        a.setCoefficients (juce::IIRCoefficients::makeBandPass (sampleRate, (double) f, (double) q));
        b.setCoefficients (a.getCoefficients());
        const float y = a.processSingleSampleRaw (b.processSingleSampleRaw (x));

        // The floor ramp sets the threshold before the gain for this sample is computed.
        computer.setThreshold (ramps[2].next());
        const float gain = computer.smoothedGain (computer.staticReduction (y));
        // t is y × (1 − gain), only the part the reduction takes away, so a gain of 1 gives 0.
        const float t = -(gain * y - y);
        return std::exp (ramps[3].next() * 0.115129255f) * t;
    }

private:
    double sampleRate;
    juce::IIRFilter a, b;
    GainComputer computer;
    // One ramp per row, indexed by row number, which setTargets relies on when it compares row
    // with Param::trigFloor.
    std::array<LinearRamp, 4> ramps;
};

TEST (Sound, TriggerIsBitIdenticalToARedesignAtEverySample)
{
    const double rate = 48000.0;
    // Stereo input at 48000 Hz with solo on, so the output is the trigger signal itself.
    ProcessorHarness h (Layout::stereoToStereo, rate);
    h.get().parameterAt (Param::trigSolo).setValueNotifyingHost (1.0f);
    h.prepare();

    LiteralTrigger literal (rate);
    std::vector<LiteralTrigger::Targets> blockTargets;
    juce::Random random (7);

    const auto left = hits (48000, 700.0, rate, 0.7f, 4000, 1500);
    const auto right = hits (48000, 1300.0, rate, 0.5f, 3000, 900);
    // Each block is 96 samples (2 ms), shorter than the 6 ms ramps, so ramps are often retargeted
    // mid-glide.
    const int blockSize = 96;

    // Automation moves the band, its width, the floor and the level.
    const auto out = h.process ({ left, right }, blockSize, [&] (int start) {
        // Frequency and width move at different times, so that each also moves alone.
        const int block = start / blockSize;

        // Block 8 moves frequency alone and block 4 moves width alone. Block 0 and multiples of 13
        // move both.
        if (block % 8 == 0 || block % 13 == 0)
            h.set (Param::trigFrequency, 200.0f + 1500.0f * random.nextFloat());

        if (block % 8 == 4 || block % 13 == 0)
            h.set (Param::trigWidth, 100.0f + 3000.0f * random.nextFloat());

        if (block % 10 == 0)
        {
            h.set (Param::trigFloor, 0.3f * random.nextFloat());
            h.set (Param::trigLevel, -6.0f + 12.0f * random.nextFloat());
        }

        // Records what the parameters hold at this block's start, which the reference loop replays
        // block by block.
        blockTargets.push_back (LiteralTrigger::targetsOf (h.get()));
    });

    juce::ScopedNoDenormals noDenormals;
    size_t nonZero = 0;

    for (size_t i = 0; i < left.size(); ++i)
    {
        if (i % blockSize == 0)
            literal.setTargets (blockTargets[i / blockSize]);

        // The reference mixes both inputs to one with 0.707, and the solo output on both channels
        // must equal its result exactly.
        const float x = (left[i] + right[i]) * 0.707f;
        const float s = literal.process (x);
        nonZero += s != 0.0f ? 1 : 0;
        ASSERT_EQ (out[0][i], s) << "sample " << i;
        ASSERT_EQ (out[1][i], s) << "sample " << i;
    }

    // At least a quarter of the samples must be non-zero, so the exact match is not met by silence
    // alone.
    EXPECT_GT (nonZero, left.size() / 4);
}

struct NonFiniteCase
{
    float value;
    Layout layout;
};

// Lets gtest name each case by its value and layout.
void PrintTo (const NonFiniteCase& c, std::ostream* os)
{
    *os << c.value << "_";
    PrintTo (c.layout, os);
}

class NonFiniteInput : public ::testing::TestWithParam<NonFiniteCase>
{
};

INSTANTIATE_TEST_SUITE_P (Values,
    NonFiniteInput,
    ::testing::Values (NonFiniteCase { std::numeric_limits<float>::quiet_NaN(), Layout::monoToStereo },
        NonFiniteCase { std::numeric_limits<float>::infinity(), Layout::monoToStereo },
        NonFiniteCase { -std::numeric_limits<float>::infinity(), Layout::stereoToStereo },
        NonFiniteCase { std::numeric_limits<float>::quiet_NaN(), Layout::stereoToStereo },
        NonFiniteCase { std::numeric_limits<float>::infinity(), Layout::monoToMono },
        NonFiniteCase { 3.0e38f, Layout::stereoToStereo }));

TEST_P (NonFiniteInput, OutputIsFiniteAndTransientsAreFoundAgainFromTheNextBlock)
{
    const auto [value, layout] = GetParam();
    ProcessorHarness h (layout);
    h.prepare();

    auto poisoned = hits (512, 400.0, 44100.0, 0.8f, 512, 400);
    // One bad sample, at position 100 inside a single 512-sample block.
    poisoned[100] = value;
    h.process (h.inputFrom (poisoned), 512);

    const auto drums = hits (22050, 400.0, 44100.0, 0.8f, 5000, 1000);
    const auto out = h.process (h.inputFrom (drums), 512);

    for (const auto& channel : out)
        for (float sample : channel)
            ASSERT_TRUE (std::isfinite (sample));

    EXPECT_GT (h.get().meterSlots.triggerPeak.take(), 0.01f);
    // The output must be at least 5% louder than the dry drums, which shows the layers are added
    // again.
    EXPECT_GT (rms (out[0]), rms (drums) * 1.05);

    // And the trigger signal itself is back, not stuck at 0.
    h.get().parameterAt (Param::trigSolo).setValueNotifyingHost (1.0f);
    const auto solo = h.process (h.inputFrom (drums), 512);
    EXPECT_GT (rms (solo[0]), 1.0e-3);
}

struct RateCase
{
    double rate;
    int blockSize;
};

void PrintTo (const RateCase& c, std::ostream* os) { *os << c.rate << "Hz_block" << c.blockSize; }

class OddRatesAndBlocks : public ::testing::TestWithParam<RateCase>
{
};

INSTANTIATE_TEST_SUITE_P (Sweep,
    OddRatesAndBlocks,
    ::testing::Values (RateCase { 8000.0, 1 }, RateCase { 11025.0, 13 }, RateCase { 16000.0, 512 }, RateCase { 22050.0, 7 },
        RateCase { 32000.0, 4096 }, RateCase { 44100.0, 1 }, RateCase { 88200.0, 100 }, RateCase { 176400.0, 64 },
        RateCase { 192000.0, 2048 }, RateCase { 384000.0, 333 }));

TEST_P (OddRatesAndBlocks, ProcessesFinitelyAndStillTriggers)
{
    const auto [rate, blockSize] = GetParam();
    ProcessorHarness h (Layout::stereoToStereo, rate, blockSize);
    // 20000 Hz lies above half of most of these rates (8000 Hz carries only up to 4000 Hz), so the
    // noise cut must cope with a value past that limit.
    h.set (Param::noiseHighCutFrequency, 20000.0f);
    // Trigger and drums sit at 3000 Hz, below 4000 Hz, so the 8000 Hz case can still carry them.
    h.set (Param::trigFrequency, 3000.0f);
    h.prepare();

    // Lengths are given in seconds times the rate: 0.5 s of hits, with counts of 0.1 s and 0.03 s.
    const auto drums = hits ((int) (rate * 0.5), 3000.0, rate, 0.8f, (int) (rate * 0.1), (int) (rate * 0.03));
    const auto out = h.process (h.inputFrom (drums), blockSize);

    for (const auto& channel : out)
        for (float sample : channel)
            ASSERT_TRUE (std::isfinite (sample));

    EXPECT_GT (h.get().meterSlots.triggerPeak.take(), 0.01f);
    EXPECT_GT (h.get().meterSlots.oscillatorPeak.take(), 0.01f);
    EXPECT_GT (h.get().meterSlots.noisePeak.take(), 0.001f);
}

class WholePathAgainstLiteral : public ::testing::TestWithParam<Layout>
{
};

INSTANTIATE_TEST_SUITE_P (Layouts, WholePathAgainstLiteral, ::testing::Values (Layout::monoToMono, Layout::monoToStereo, Layout::stereoToStereo));

TEST_P (WholePathAgainstLiteral, EverySampleIsExactlyThePlainPerSampleResult)
{
    const auto layout = GetParam();
    const double rate = 44100.0;
    const int length = 60000;
    const int blockSize = 200;
    ProcessorHarness h (layout, rate);
    // The reference below gets the same seed, so the noise must match exactly.
    h.get().setNoiseSeed (42);

    // Snapshot of every float parameter by row; rows that are not float stay 0.
    auto values = [&] {
        LiteralEngine::Values v {};
        for (int row = 0; row < numParameters; ++row)
            if (parameterSpecs[(size_t) row].isFloat())
                v[(size_t) row] = dynamic_cast<juce::AudioParameterFloat&> (h.get().parameterAt (row)).get();
        return v;
    };

    // Set before prepare, so the reference built from values() starts from the same settings.
    h.set (Param::oscillatorAttackTime, 12.0f);
    h.prepare();
    LiteralEngine literal (rate, 42, values());

    juce::Random random (5);
    std::vector<LiteralEngine::Values> blockValues;
    std::vector<bool> blockSolo;

    // Long stretches at rest, then bursts of automation on every parameter, and solo now and then.
    const auto left = hits (length, 400.0, rate, 0.8f, 4410, 2000);
    const auto right = hits (length, 520.0, rate, 0.6f, 3300, 1500);
    Signal input { left };
    if (inputChannels (layout) == 2)
        input.push_back (right);

    const auto out = h.process (input, blockSize, [&] (int start) {
        const int block = start / blockSize;

        // Blocks 12 to 19 of every 20 see automation: each float parameter has a 1 in 3 chance per
        // block of a new random normalised value.
        if (block % 20 >= 12)
            for (const auto& spec : parameterSpecs)
                if (spec.isFloat() && random.nextInt (3) == 0)
                    h.get().parameterAt (spec.index).setValueNotifyingHost (random.nextFloat());

        // Solo is on only in block 36 of every 37, so it switches on and off during both
        // automation and rest.
        h.get().parameterAt (Param::trigSolo).setValueNotifyingHost (block % 37 == 36 ? 1.0f : 0.0f);
        blockValues.push_back (values());
        blockSolo.push_back (block % 37 == 36);
    });

    juce::ScopedNoDenormals noDenormals;
    const int numOut = outputChannels (layout);

    for (int i = 0; i < length; ++i)
    {
        if (i % blockSize == 0)
            literal.startBlock (blockValues[(size_t) (i / blockSize)]);

        // Both channels are passed, but the reference reads only as many as the layout's input
        // count.
        const float in[2] = { left[(size_t) i], right[(size_t) i] };
        float expected[2];
        literal.processSample (in, inputChannels (layout), expected, numOut, blockSolo[(size_t) (i / blockSize)]);

        for (int c = 0; c < numOut; ++c)
            ASSERT_EQ (out[(size_t) c][(size_t) i], expected[c]) << "channel " << c << " sample " << i;
    }
}
