/*
 * Reads and writes whole audio files for the command-line host, and measures their levels.
 * readAudioFile rejects anything that cannot fit in one AudioBuffer before it allocates one.
 * writeWavFile writes through a temporary file that replaces the target only after a complete,
 * flushed write. measureLevels and formatDb turn a buffer into peak and RMS figures in dBFS for
 * printing. Every failure is returned as a message naming the file, and an empty string means
 * success.
 */
#include "AudioFiles.h"

#include <cmath>
#include <limits>

namespace torvek
{
    juce::String readAudioFile (const juce::File& file, AudioFileData& result)
    {
        if (! file.existsAsFile())
            return "cannot read " + file.getFullPathName() + ": no such file";

        juce::AudioFormatManager formats;
        // Registers the built-in formats, WAV and AIFF among them; any other file leads to a null
        // reader.
        formats.registerBasicFormats();

        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

        if (reader == nullptr)
            return "cannot read " + file.getFullPathName() + ": not a WAV or AIFF file";

        // AudioBuffer sizes are ints, so longer files are refused. The negated comparison !(rate >
        // 0) also rejects a NaN sample rate.
        if (reader->numChannels < 1 || reader->lengthInSamples > std::numeric_limits<int>::max()
            || ! (reader->sampleRate > 0.0) || ! std::isfinite (reader->sampleRate))
            return "cannot read " + file.getFullPathName() + ": unsupported channel count, length or sample rate";

        result.sampleRate = reader->sampleRate;
        // Sized from the reader before reading, so the buffer holds the whole file at once. On a
        // failed read, result keeps this size and the rate set above.
        result.samples.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);

        if (! reader->read (&result.samples, 0, (int) reader->lengthInSamples, 0, true, true))
            return "cannot read " + file.getFullPathName() + ": the sample data is damaged";

        return {};
    }

    juce::String writeWavFile (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate, int bitsPerSample)
    {
        const auto failure = [&file] (const juce::String& why) { return "cannot write " + file.getFullPathName() + ": " + why; };

        if (! file.getParentDirectory().isDirectory())
            return failure ("its folder does not exist");

        if (file.isDirectory())
            return failure ("it is a folder");

        // Written beside the target and moved over it only when complete, so a failed write
        // never leaves half a file under the requested name.
        juce::TemporaryFile temporary (file);

        {
            // The inner scope ends with the writer destroyed, which closes the stream. That must
            // happen before the temporary file is moved over the target.
            std::unique_ptr<juce::FileOutputStream> stream (temporary.getFile().createOutputStream());

            if (stream == nullptr || stream->failedToOpen())
                return failure ("the folder is not writable");

            juce::WavAudioFormat wav;
            std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, (unsigned int) samples.getNumChannels(), bitsPerSample, {}, 0));

            if (writer == nullptr)
                return failure ("WAV cannot hold " + juce::String (samples.getNumChannels()) + " channels at " + juce::String (bitsPerSample) + " bits");

            // On success createWriterFor takes ownership of the stream; without the release it
            // would be deleted twice.
            stream.release(); // the writer owns the stream now

            if (! writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples()) || ! writer->flush())
                return failure ("writing failed (disk full?)");
        }

        // Only reached after a complete write and flush, so the target is either replaced whole or
        // left as it was.
        if (! temporary.overwriteTargetFileWithTemporary())
            return failure ("cannot replace the file");

        return {};
    }

    Levels measureLevels (const juce::AudioBuffer<float>& samples)
    {
        double peak = 0.0, sumOfSquares = 0.0;
        // Counts finite and non-finite samples separately. The RMS divides by the finite count
        // only, so NaNs and infinities neither raise the level nor dilute it.
        juce::int64 counted = 0, nonFinite = 0;
        const auto numSamples = samples.getNumSamples();

        for (int channel = 0; channel < samples.getNumChannels(); ++channel)
        {
            const float* data = samples.getReadPointer (channel);

            for (int i = 0; i < numSamples; ++i)
            {
                const double x = (double) data[i];

                if (! std::isfinite (x))
                {
                    ++nonFinite;
                    continue;
                }

                ++counted;
                peak = std::max (peak, std::abs (x));
                sumOfSquares += x * x;
            }
        }

        // One RMS over all channels together, not per channel. A full-scale sine gives a peak of 0
        // dBFS and an RMS of about -3.01 dBFS.
        const double rms = counted > 0 ? std::sqrt (sumOfSquares / (double) counted) : 0.0;
        // A linear 0.5 gives 20 * log10(0.5), about -6.02 dB. Zero, meaning silence or no finite
        // samples, gives minus infinity instead of a log error.
        const auto toDb = [] (double linear) { return linear > 0.0 ? 20.0 * std::log10 (linear) : -std::numeric_limits<double>::infinity(); };

        return { toDb (peak), toDb (rms), nonFinite };
    }

    juce::String formatDb (double dB)
    {
        if (std::isinf (dB) && dB < 0.0)
            return "-inf dBFS";

        // Two decimals, so -6.0206 prints as "-6.02 dBFS".
        return juce::String (dB, 2) + " dBFS";
    }
}
