#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace torvek
{
    /** A whole audio file in memory. */
    struct AudioFileData
    {
        juce::AudioBuffer<float> samples;
        double sampleRate = 0.0;
    };

    /** Reads a WAV (or AIFF) file whole. Returns an error message, empty on success. */
    juce::String readAudioFile (const juce::File& file, AudioFileData& result);

    /** Writes a WAV file with 16, 24 or 32 (float) bits per sample, replacing any file there.
        Returns an error message, empty on success. */
    juce::String writeWavFile (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate, int bitsPerSample);

    /** Peak and RMS over every channel, in dBFS; silence gives minus infinity. */
    struct Levels
    {
        double peakDb = 0.0;
        double rmsDb = 0.0;
        juce::int64 nonFiniteSamples = 0; // left out of the peak and the RMS
    };

    Levels measureLevels (const juce::AudioBuffer<float>& samples);

    /** "-6.02 dBFS", or "-inf dBFS" for silence. */
    juce::String formatDb (double dB);
}
