/*
 * Unit tests for the engine's small DSP parts, each checked against exact numbers. They cover
 * LinearRamp stepping, the attack and release envelope's coefficients and clamping, and the gain
 * computer's coefficients and knee. They also cover the pitch-drop oscillator's glide lengths and
 * phase range, and Biquad and StereoBiquad matching JUCE's IIRFilter sample for sample.
 * NoiseRandom must match juce::Random through its single, triple and bulk paths, and the
 * band-width to quality mapping is checked as well.
 */
#include "engine/AttackReleaseEnvelope.h"
#include "engine/GainComputer.h"
#include "engine/Biquad.h"
#include "engine/LinearRamp.h"
#include "engine/NoiseRandom.h"
#include "engine/PitchDropOscillator.h"
#include "engine/TriggerBand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

using namespace torvek;

TEST (LinearRamp, WalksInWholeStepsAndThenReturnsTheTargetExactly)
{
    LinearRamp ramp;
    ramp.setAtRest (0.0f, 256);
    // setRampLength replaces the length given to setAtRest, so the ramp takes 264 advances, not
    // 256.
    ramp.setRampLength (264);
    ramp.setTarget (1.0f);

    float expected = 0.0f;

    for (int i = 1; i <= 264; ++i)
    {
        expected += 1.0f / 264.0f;
        // The expected value adds the same float step each time, and ASSERT_EQ compares bit for
        // bit, so the ramp must accumulate its step the same way rather than compute start + i ×
        // step.
        ASSERT_EQ (ramp.next(), expected) << "advance " << i;
    }

    // Accumulated rounding leaves the sum within 1e-5 of 1; from then on the ramp must return the
    // target itself.
    EXPECT_NEAR (expected, 1.0f, 1.0e-5f);

    for (int i = 0; i < 10; ++i)
        ASSERT_EQ (ramp.next(), 1.0f);
}

TEST (LinearRamp, SameTargetDoesNotRestartAndNewTargetStartsFromWhereItIs)
{
    LinearRamp ramp;
    ramp.setAtRest (0.0f, 100);
    ramp.setTarget (1.0f);

    for (int i = 0; i < 50; ++i)
        ramp.next();

    // Setting the current target again keeps the running count, so 49 more advances leave it
    // running and the 50th ends it.
    ramp.setTarget (1.0f); // no restart: 50 advances left
    for (int i = 0; i < 49; ++i)
        ramp.next();
    EXPECT_TRUE (ramp.isRunning());
    ramp.next();
    EXPECT_FALSE (ramp.isRunning());

    ramp.setAtRest (0.0f, 100);
    ramp.setTarget (1.0f);
    for (int i = 0; i < 50; ++i)
        ramp.next();

    const float middle = ramp.getCurrent();
    ramp.setTarget (0.0f); // a full new ramp from the middle
    // From the middle a full 100-advance ramp starts, so each step is middle / 100.
    EXPECT_FLOAT_EQ (ramp.next(), middle - middle / 100.0f);
    for (int i = 0; i < 98; ++i)
        ramp.next();
    EXPECT_TRUE (ramp.isRunning());
    ramp.next();
    // 1 + 98 + 1 advances make the 100 steps, and the next value is the target exactly.
    EXPECT_EQ (ramp.next(), 0.0f);
}

TEST (AttackReleaseEnvelope, CoefficientsComeFromWholeSamples)
{
    struct Case
    {
        double rate;
        float ms;
        float coefficient;
    };

    // The expected values equal exp(-1/n) for the whole sample count n, for example exp(-1/220) ≈
    // 0.995465. 5 ms at 44100 Hz is 220.5 samples, truncated to 220, and 0.01 ms is 0.441 samples,
    // truncated to 0, which gives a coefficient of 0.
    const Case cases[] = {
        { 44100.0, 5.0f, 0.99546486f },   // 220 samples
        { 44100.0, 260.0f, 0.9999128f },  // 11466 samples
        { 44100.0, 1.0f, 0.97752905f },   // 44 samples
        { 44100.0, 50.0f, 0.99954659f },  // 2205 samples
        { 44100.0, 0.01f, 0.0f },         // shorter than a sample: jumps
    };

    for (const auto& c : cases)
    {
        AttackReleaseEnvelope envelope;
        envelope.setSampleRate (c.rate);
        envelope.setAttackTime (c.ms);
        SCOPED_TRACE (c.ms);
        EXPECT_FLOAT_EQ (envelope.getAttackCoefficient(), c.coefficient);
    }
}

TEST (AttackReleaseEnvelope, StepsStayWithinZeroAndOne)
{
    AttackReleaseEnvelope envelope;
    envelope.setSampleRate (44100.0);
    envelope.setAttackTime (5.0f);
    envelope.setReleaseTime (50.0f);

    envelope.step (0.0f);
    EXPECT_TRUE (envelope.isFalling()) << "equal input counts as falling";
    EXPECT_EQ (envelope.getValue(), 0.0f);

    envelope.step (1000.0f);
    EXPECT_FALSE (envelope.isFalling());
    EXPECT_GT (envelope.getValue(), 0.0f);

    for (int i = 0; i < 20000; ++i)
        envelope.step (1000.0f);
    // Twenty thousand steps toward a huge input end at exactly 1, so the value is clamped rather
    // than left to approach 1.
    EXPECT_EQ (envelope.getValue(), 1.0f);

    envelope.step (std::numeric_limits<float>::quiet_NaN());
    // A NaN input resets the value to 0 instead of carrying the NaN forward.
    EXPECT_EQ (envelope.getValue(), 0.0f);

    for (float x : { std::numeric_limits<float>::infinity(), 1.0e30f, -5.0f })
    {
        envelope.step (x);
        EXPECT_GE (envelope.getValue(), 0.0f);
        EXPECT_LE (envelope.getValue(), 1.0f);
    }
}

TEST (GainComputer, CoefficientsAndKnee)
{
    GainComputer computer;
    computer.prepare (44100.0);
    // The coefficients depend on the sample rate; both come out smaller at 48000 Hz than at 44100
    // Hz.
    EXPECT_NEAR (computer.getAttackCoefficient(), 0.0099142f, 1.0e-7f);
    EXPECT_NEAR (computer.getReleaseCoefficient(), 0.0014224f, 1.0e-7f);

    computer.prepare (48000.0);
    EXPECT_NEAR (computer.getAttackCoefficient(), 0.0091124f, 1.0e-7f);
    EXPECT_NEAR (computer.getReleaseCoefficient(), 0.0013069f, 1.0e-7f);

    computer.setThreshold (-40.0f);
    // A zero amplitude gives no reduction and does not reach a logarithm of zero.
    EXPECT_EQ (computer.staticReduction (0.0f), 0.0f);

    // Continuous at both ends of the 3 dB knee.
    const auto amplitudeAt = [] (float dB) { return std::pow (10.0f, dB / 20.0f); };
    // At -40 dB with a 3 dB knee, the knee spans -41.5 to -38.5 dB. Above it the reduction is
    // -0.99 per dB over: 1.5 dB over gives -1.485, and 20 dB over gives -19.8.
    EXPECT_NEAR (computer.staticReduction (amplitudeAt (-41.5f)), 0.0f, 1.0e-3f);
    EXPECT_NEAR (computer.staticReduction (amplitudeAt (-38.5f + 1.0e-4f)), 1.5f * -0.99f, 1.0e-3f);
    EXPECT_NEAR (computer.staticReduction (amplitudeAt (-38.5f - 1.0e-4f)), 1.5f * -0.99f, 1.0e-3f);
    EXPECT_NEAR (computer.staticReduction (amplitudeAt (-20.0f)), 20.0f * -0.99f, 1.0e-3f);
    EXPECT_EQ (computer.staticReduction (amplitudeAt (-60.0f)), 0.0f);
}

TEST (PitchDropOscillator, GlidesUpInTheAttackLengthAndBackInTheReleaseLength)
{
    PitchDropOscillator oscillator;
    // Attack lasts 110 samples and release 11466 samples, the same count as 260 ms at 44100 Hz.
    oscillator.prepare (110, 11466, 44100.0, 70.0f);
    oscillator.setFrequencies (70.0f, 45.25f);

    // At rest (falling) it sits at the dropped frequency after the release glide.
    for (int i = 0; i < 11467; ++i)
        oscillator.processSample (0.0f, true);
    EXPECT_EQ (oscillator.getCurrentFrequency(), 45.25f);

    // Rising: the glide up takes exactly 110 samples and ends on the full frequency.
    for (int i = 0; i < 109; ++i)
        oscillator.processSample (0.0f, false);
    EXPECT_LT (oscillator.getCurrentFrequency(), 70.0f);
    oscillator.processSample (0.0f, false);
    // The extra sample after the 110th shows the frequency holds at 70 Hz once reached.
    oscillator.processSample (0.0f, false);
    EXPECT_EQ (oscillator.getCurrentFrequency(), 70.0f);

    // A reversal mid-glide starts from where the glide is.
    for (int i = 0; i < 1000; ++i)
        oscillator.processSample (0.0f, true);
    const float middle = oscillator.getCurrentFrequency();
    EXPECT_LT (middle, 70.0f);
    EXPECT_GT (middle, 45.25f);
    oscillator.processSample (0.0f, false);
    // A reversal starts a full 110-sample glide from the current frequency, so the first step is
    // (70 - middle) / 110.
    EXPECT_NEAR (oscillator.getCurrentFrequency(), middle + (70.0f - middle) / 110.0f, 1.0e-4f);
}

TEST (PitchDropOscillator, PhaseStaysBelowTwoPi)
{
    PitchDropOscillator oscillator;
    oscillator.prepare (22, 44100, 44100.0, 350.0f);
    oscillator.setFrequencies (350.0f, 350.0f);

    // 100000 samples at 350 Hz wrap the phase many times, and it must stay within [0, twoPi) after
    // every sample.
    for (int i = 0; i < 100000; ++i)
    {
        oscillator.processSample (1.0f, false);
        ASSERT_GE (oscillator.getPhase(), 0.0f);
        ASSERT_LT (oscillator.getPhase(), PitchDropOscillator::twoPi);
    }
}

TEST (Biquad, SameSamplesAsJuceIirFilterInBothForms)
{
    // The band-pass quality 2.1449077 is the one that trigBandQuality gives for 800 cents.
    const juce::IIRCoefficients designs[] = {
        juce::IIRCoefficients::makeBandPass (44100.0, 400.0, 2.1449077),
        juce::IIRCoefficients::makeLowPass (48000.0, 20000.0),
        juce::IIRCoefficients::makeHighPass (96000.0, 20.0),
    };

    for (const auto& design : designs)
    {
        juce::IIRFilter referenceLeft, referenceRight;
        referenceLeft.setCoefficients (design);
        referenceRight.setCoefficients (design);
        Biquad single;
        single.setCoefficients (design);
        StereoBiquad pair;
        pair.setCoefficients (design);

        juce::Random random (3);

        for (int i = 0; i < 20000; ++i)
        {
            // Bursts and silences, so that the tiny-output snap to 0 is exercised too.
            const bool silent = (i / 1000) % 2 == 1;
            const float inLeft = silent ? 0.0f : random.nextFloat() * 2.0f - 1.0f;
            const float inRight = silent ? 0.0f : random.nextFloat() * 0.01f;

            const float expectedLeft = referenceLeft.processSingleSampleRaw (inLeft);
            const float expectedRight = referenceRight.processSingleSampleRaw (inRight);
            // Exact equality means the arithmetic order must match JUCE's.
            ASSERT_EQ (single.processSingleSampleRaw (inLeft), expectedLeft) << i;

            float left = inLeft, right = inRight;
            pair.process (left, right);
            ASSERT_EQ (left, expectedLeft) << i;
            ASSERT_EQ (right, expectedRight) << i;
        }
    }
}

TEST (NoiseRandom, SameNumbersAsJuceRandom)
{
    // The seeds include zero, a negative value and a large positive value.
    for (juce::int64 seed : { juce::int64 { 0 }, juce::int64 { 1 }, juce::int64 { 1234 }, juce::int64 { -77 }, juce::int64 { 0x7fffffffffff } })
    {
        juce::Random reference (seed);
        NoiseRandom noise;
        noise.setSeed (seed);

        for (int i = 0; i < 10000; ++i)
            ASSERT_EQ (noise.nextFloat(), reference.nextFloat()) << "seed " << seed << " draw " << i;
    }
}

TEST (TriggerBand, QualityOfTheBandWidth)
{
    // The values follow Q = √(2^N) / (2^N - 1) with N = cents / 1200. 1200 cents gives √2 / 1, and
    // 12000 cents gives 32 / 1023 ≈ 0.03128.
    EXPECT_EQ (trigBandQuality (1200.0f), 1.4142135f);
    EXPECT_EQ (trigBandQuality (800.0f), 2.1449077f);
    EXPECT_EQ (trigBandQuality (100.0f), 17.309935f);
    EXPECT_EQ (trigBandQuality (12000.0f), 0.031280547f);
}

TEST (NoiseRandom, TriplesAndBulkConversionGiveTheSameNumbers)
{
    for (juce::int64 seed : { juce::int64 { 0 }, juce::int64 { 99 }, juce::int64 { -5 }, juce::int64 { 0x7fffffffffff } })
    {
        // The reference draws one float at a time, while the other generator produces the same
        // stream as raw triples.
        NoiseRandom reference, noise;
        reference.setSeed (seed);
        noise.setSeed (seed);

        // Runs of every length, so that each strand's hand-back is exercised.
        for (int count : { 1, 2, 7, 64, 3, 256 })
        {
            auto triples = noise.getTriples();
            std::vector<std::uint32_t> bits ((size_t) (3 * count));

            for (size_t i = 0; i < (size_t) count; ++i)
                triples.next (bits[3 * i], bits[3 * i + 1], bits[3 * i + 2]);

            // keep hands the triples' advanced state back, so the next run and the final single
            // draw continue where the triples stopped.
            noise.keep (triples);
            std::vector<float> numbers (bits.size());
            // Bulk conversion of the raw bits must give the same floats, in the same order, as the
            // single draws.
            NoiseRandom::toFloats (bits.data(), numbers.data(), (int) bits.size());

            for (float number : numbers)
                ASSERT_EQ (number, reference.nextFloat()) << "seed " << seed;
        }

        ASSERT_EQ (noise.nextFloat(), reference.nextFloat()) << "seed " << seed;
    }
}

TEST (NoiseRandom, BulkConversionRoundsLikeTheSingleOne)
{
    // The largest values round up to 1 and are then held just below it; values near the
    // rounding boundaries of the conversion must round as the single conversion does.
    const std::uint32_t edges[] = { 0u, 1u, 0xffffu, 0x10000u, 0x00ffffffu, 0x01000001u, 0x7fffffffu, 0x80000001u,
        0xffffff7fu, 0xffffff80u, 0xffffff81u, 0xfffffffeu, 0xffffffffu, 0x12345678u, 0x89abcdefu, 0xfedcba98u };
    constexpr int count = (int) std::size (edges);
    float bulk[count];
    NoiseRandom::toFloats (edges, bulk, count);

    for (int i = 0; i < count; ++i)
    {
        // The single conversion divides by 2^32, and any result that rounds to 1 is held at 1 -
        // epsilon.
        const float single = static_cast<float> (edges[i]) / (static_cast<float> (std::numeric_limits<juce::uint32>::max()) + 1.0f);
        ASSERT_EQ (bulk[i], single == 1.0f ? 1.0f - std::numeric_limits<float>::epsilon() : single) << std::hex << edges[i];
    }

    // Index count - 4 holds 0xffffffff, the largest input, which must still come out below 1.
    EXPECT_LT (bulk[count - 4], 1.0f);
}
