/*
 * Times a loaded plug-in on an audio file. The flow is: read the file, choose the mono or stereo
 * layout from its channel count, apply the command's parameter settings, then prepare the plug-in.
 * The file is then looped through processBlock in blocks until the requested seconds of audio have
 * passed. Only the thread CPU time spent inside processBlock is summed; reading, copying and
 * clearing the buffer are left out. The result is printed as audio seconds over CPU seconds.
 */
#include "BenchCommand.h"

#include "AudioFiles.h"

#include <ctime>
#include <iostream>

namespace torvek
{
    namespace
    {
        /** CPU time of the calling thread: the plug-in processes on this thread, and time the
            machine gives to other programs does not count. */
        double threadCpuSeconds()
        {
            timespec now {};
            // CLOCK_THREAD_CPUTIME_ID counts only this thread's CPU time, so sleeps and other
            // processes do not inflate it.
            clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
            return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
        }

        int fail (const juce::String& message)
        {
            std::cerr << "torvek-host: error: " << message << std::endl;
            return 1;
        }
    }

    int runBench (PluginSession& session, const HostCommand& command)
    {
        AudioFileData input;
        const auto inputFile = juce::File::getCurrentWorkingDirectory().getChildFile (command.inputFile);

        if (const auto error = readAudioFile (inputFile, input); error.isNotEmpty())
            return fail (error);

        const int fileChannels = input.samples.getNumChannels();
        const int fileLength = input.samples.getNumSamples();

        if (fileChannels < 1 || fileChannels > 2 || fileLength < 1)
            return fail (inputFile.getFullPathName() + " must hold one or two channels of audio");

        // A plug-in with a fixed layout of its own is timed in that layout: the file's
        // channels feed its first inputs.
        const auto layout = fileChannels == 1 ? PluginSession::Layout::mono : PluginSession::Layout::stereo;

        // A refused layout is only a note: the run goes on in the plug-in's current layout, and
        // the copy loop feeds as many file channels as the plug-in has inputs.
        if (const auto error = session.setLayout (layout); error.isNotEmpty())
            std::cerr << "torvek-host: note: " << error << "; timing the plug-in's own layout" << std::endl;

        // Settings are applied before prepareToPlay, and the first failed setting ends the run
        // with an error.
        for (const auto& setting : command.settings)
        {
            const auto error = setting.fromText ? session.setParameterFromText (setting.id, setting.value)
                                                : session.setParameter (setting.id, setting.value.getDoubleValue());

            if (error.isNotEmpty())
                return fail (error);
        }

        auto& instance = session.getInstance();
        const int blockSize = command.blockSize;
        const int numIn = instance.getTotalNumInputChannels();
        // The buffer holds the larger of the input and output channel counts, and at least one
        // channel, because processBlock works in place on one buffer for both.
        const int channels = juce::jmax (numIn, instance.getTotalNumOutputChannels(), 1);
        // Rounded up, so 10 s at 44100 Hz gives 441000 samples, and a fraction of a sample still
        // counts as one.
        const auto totalSamples = (juce::int64) std::ceil (command.benchSeconds * input.sampleRate);

        juce::AudioBuffer<float> block (channels, blockSize);
        juce::MidiBuffer midi;
        instance.prepareToPlay (input.sampleRate, blockSize);

        double cpuSeconds = 0.0;
        juce::int64 done = 0;
        int position = 0;

        while (done < totalSamples)
        {
            // A block stops at whichever comes first: the block size, the samples still owed, or
            // the end of the file. A 1000-sample file with blocks of 512 gives 512, 488, then
            // wraps to the file's start.
            const int length = (int) juce::jmin ((juce::int64) blockSize, totalSamples - done, (juce::int64) (fileLength - position));
            // Wraps the preallocated block's channel pointers with this block's length, so no
            // audio memory is allocated per block.
            juce::AudioBuffer<float> view (block.getArrayOfWritePointers(), channels, length);

            for (int channel = 0; channel < channels; ++channel)
            {
                // Channels past the plug-in's inputs or the file's channels are cleared, so output
                // from the last block is never fed back in as input.
                if (channel < juce::jmin (numIn, fileChannels))
                    view.copyFrom (channel, 0, input.samples, channel, position, length);
                else
                    view.clear (channel, 0, length);
            }

            midi.clear();
            const double start = threadCpuSeconds();
            instance.processBlock (view, midi);
            cpuSeconds += threadCpuSeconds() - start;

            done += length;
            // Wraps back to the file's start when its end is reached; the earlier check that
            // fileLength is at least 1 keeps the modulo valid.
            position = (position + length) % fileLength;
        }

        instance.releaseResources();

        const double audioSeconds = (double) done / input.sampleRate;
        // For example, 10 audio seconds in 0.5 CPU seconds gives a factor of 20. If no CPU time
        // was measured, 0 is printed instead of dividing by zero.
        const double factor = cpuSeconds > 0.0 ? audioSeconds / cpuSeconds : 0.0;

        std::cout << "plug-in: " << session.getPluginName() << " (" << session.getFormatName() << ", "
                  << instance.getMainBusNumInputChannels() << " in, " << instance.getMainBusNumOutputChannels() << " out)\n"
                  << "input: " << inputFile.getFullPathName() << " (" << fileChannels << " ch at " << input.sampleRate
                  << " Hz), blocks of " << blockSize << " samples\n"
                  << "audio seconds: " << juce::String (audioSeconds, 3) << "\n"
                  << "cpu seconds: " << juce::String (cpuSeconds, 4) << "\n"
                  << "realtime factor: " << juce::String (factor, 2) << std::endl;
        return 0;
    }
}
