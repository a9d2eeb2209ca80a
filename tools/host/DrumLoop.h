#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace torvek
{
    /** A short synthesised drum loop (kick, snare and hats) for demos and host tests.

        Everything is computed from the settings alone, with a fixed noise seed, so the same
        settings always give the same samples, on every machine. */
    struct DrumLoopSettings
    {
        double sampleRate = 44100.0;
        double beatsPerMinute = 120.0;
        int bars = 2;       // of 4/4
        int channels = 2;   // 1 (mono) or 2 (hats and snare placed slightly off centre)
        float peakGain = 0.5f; // the loop is scaled so that its highest sample has this magnitude
    };

    /** Returns the loop; its length is exactly the bars at the given tempo, rounded to samples. */
    juce::AudioBuffer<float> makeDrumLoop (const DrumLoopSettings& settings);
}
