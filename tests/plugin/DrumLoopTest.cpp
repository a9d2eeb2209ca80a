// The demo drum loop: deterministic, the requested length, and drums on the beat.

#include "HostHarness.h"

#include <gtest/gtest.h>

using namespace torvek::test;

namespace
{
    // Builds the arguments as the drum-loop command, the output path inside the scratch folder,
    // then any extra options, and reads the written WAV back while storing its sample rate in
    // rate. If the run fails, the test gets a non-fatal failure, rate is left unchanged, and the
    // returned buffer is empty. An empty buffer has no channels and no samples, so the caller's
    // later checks fail instead of reading past its end.
    juce::AudioBuffer<float> makeLoop (const ScratchFolder& scratch, const juce::String& name, const juce::StringArray& options, double& rate)
    {
        juce::StringArray arguments { "drum-loop", "--out", scratch.path (name) };
        arguments.addArray (options);

        const auto result = scratch.host (arguments);

        if (! result.succeeded())
        {
            ADD_FAILURE() << "drum-loop failed: " << result.err;
            return {};
        }

        return readWav (scratch.file (name), &rate);
    }
}

TEST (DrumLoop, IsTheSameBytesEveryTime)
{
    ScratchFolder scratch;
    double rate = 0.0;
    // Both runs use the defaults. The returned buffers are ignored because the check compares the
    // raw files, headers included.
    makeLoop (scratch, "a.wav", {}, rate);
    makeLoop (scratch, "b.wav", {}, rate);

    juce::MemoryBlock a, b;
    ASSERT_TRUE (scratch.file ("a.wav").loadFileAsData (a));
    ASSERT_TRUE (scratch.file ("b.wav").loadFileAsData (b));
    // The size floor stops two equally empty or truncated files from passing the equality check.
    EXPECT_GT (a.getSize(), 100000u);
    EXPECT_TRUE (a == b);
}

TEST (DrumLoop, TwoBarsOfStereoAt120BpmPeakingAtMinus6Db)
{
    ScratchFolder scratch;
    double rate = 0.0;
    const auto loop = makeLoop (scratch, "loop.wav", {}, rate);

    EXPECT_EQ (rate, 44100.0);
    ASSERT_EQ (loop.getNumChannels(), 2);
    // At 120 BPM a beat lasts 0.5 s. Two bars of four beats are 4 s, which is 176400 frames at
    // 44100 Hz.
    EXPECT_EQ (loop.getNumSamples(), 4 * 44100); // 8 beats of 0.5 s
    // getMagnitude is the largest absolute sample over the range. A peak of 0.5 is about -6.02
    // dBFS.
    EXPECT_NEAR (loop.getMagnitude (0, loop.getNumSamples()), 0.5f, 1.0e-6f);

    // Something is struck on every eighth note: the first 20 ms after each is loud.
    const int eighth = 44100 / 4;

    // Each step is 11025 frames (a quarter second), and 882 frames is 20 ms at 44100 Hz. Sixteen
    // steps cover both bars.
    for (int step = 0; step < 16; ++step)
        EXPECT_GT (loop.getMagnitude (step * eighth, 882), 0.05f) << "eighth note " << step;
}

TEST (DrumLoop, FollowsRateTempoBarsAndChannels)
{
    ScratchFolder scratch;
    double rate = 0.0;
    const auto loop = makeLoop (scratch, "loop.wav", { "--rate", "48000", "--bpm", "90", "--bars", "1", "--channels", "1" }, rate);

    EXPECT_EQ (rate, 48000.0);
    EXPECT_EQ (loop.getNumChannels(), 1);
    // One bar at 90 BPM lasts 4 × 60 / 90 ≈ 2.667 s. Multiplying before dividing keeps the integer
    // result exact: 11520000 / 90 = 128000 frames.
    EXPECT_EQ (loop.getNumSamples(), 4 * 48000 * 60 / 90);
    EXPECT_NEAR (loop.getMagnitude (0, loop.getNumSamples()), 0.5f, 1.0e-6f);
}
