// The audio thread and the editor's timer share the sample FIFO, the meter slots and a few
// display values without locks. These tests run both sides flat out at once; under
// ThreadSanitizer they also prove the hand-over free of data races.

#include "TestProcessor.h"
#include "engine/SampleBlockFifo.h"
#include "engine/TorvekAudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace torvek;

namespace
{
    constexpr int blockSizes[] = { 1024, 1114, 2229, 4096, 64 };

    /** A block is whole when it is one run of consecutive sample numbers, or silence (a block
        that was waiting across a change of block size). */
    bool isWholeBlock (const float* block, int length)
    {
        bool silent = true;
        bool run = true;

        for (int i = 0; i < length; ++i)
        {
            silent = silent && block[i] == 0.0f;
            run = run && std::fmod (block[i] - block[0] - (float) i, 16777216.0f) == 0.0f;
        }

        return silent || run;
    }
}

TEST (HandOverStress, ReaderDrainsWhileTheWriterPushesAndRepreparesTheFifo)
{
    SampleBlockFifo fifo (30);
    fifo.setBlockSize (blockSizes[0]);

    std::atomic<bool> writerDone { false };
    std::atomic<int> brokenBlocks { 0 };
    int blocksRead = 0;

    std::thread writer ([&]
    {
        // Sample numbers wrap at 2^24, where floats stop counting exactly.
        std::uint32_t sampleNumber = 0;

        for (int round = 0; round < 400; ++round)
        {
            fifo.setBlockSize (blockSizes[(size_t) round % std::size (blockSizes)]);
            const int length = fifo.getBlockSize();

            for (int i = 0; i < 40 * length; ++i)
            {
                fifo.push (length, (float) sampleNumber);
                sampleNumber = (sampleNumber + 1) & 0xffffff;
            }
        }

        writerDone = true;
    });

    while (! writerDone.load() || fifo.getNumReady() > 0)
    {
        while (fifo.getNumReady() > 0)
        {
            int length = 0;
            const float* block = fifo.readNextBlock (length);

            if (block == nullptr)
                break;

            ++blocksRead;

            if (length <= 0 || length > SampleBlockFifo::maxBlockSize || ! isWholeBlock (block, length))
                ++brokenBlocks;
        }

        std::this_thread::yield();
    }

    writer.join();
    EXPECT_EQ (brokenBlocks.load(), 0);
    EXPECT_GT (blocksRead, 0);
}

TEST (HandOverStress, EditorSideReadsWhileTheAudioThreadProcessesAndReprepares)
{
    test::TestProcessor processor;
    processor.setNoiseSeed (1234);

    std::atomic<bool> audioDone { false };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        juce::Random random (99);
        const double rates[] = { 44100.0, 48000.0, 96000.0, 192000.0 };

        for (int round = 0; round < 24; ++round)
        {
            processor.prepareToPlay (rates[round % 4], 512);

            for (int b = 0; b < 40; ++b)
            {
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < 512; ++i)
                        buffer.setSample (ch, i, (i % 100 == 0 ? 0.9f : 0.0f) + random.nextFloat() * 0.01f);

                processor.processBlock (buffer, midi);
            }
        }

        audioDone = true;
    });

    // The host saving and restoring the state on a thread of its own, meanwhile.
    std::thread host ([&]
    {
        while (! audioDone.load())
        {
            juce::MemoryBlock state;
            processor.getStateInformation (state);
            processor.setStateInformation (state.getData(), (int) state.getSize());
        }
    });

    auto& m = processor.meterSlots;
    float largestInput = 0.0f;
    int blocksRead = 0;
    bool allFinite = true;

    while (! audioDone.load())
    {
        largestInput = juce::jmax (largestInput, m.inputPeak.take());

        for (auto* slot : { &m.triggerPeak, &m.oscillatorPeak, &m.noisePeak, &m.outputPower, &m.scopeOscillatorPeak })
            allFinite = allFinite && std::isfinite (slot->take());

        allFinite = allFinite && std::isfinite (processor.getNoiseAmplitude()) && std::isfinite (processor.getOscillatorFrequency());

        // Hosts ask for the tail on threads of their own, while the audio runs.
        EXPECT_GT (processor.getTailLengthSeconds(), 0.0);
        const double rate = processor.getSampleRate();
        EXPECT_TRUE (rate == 0.0 || rate >= 44100.0);

        auto& fifo = processor.getSampleFifo();

        while (fifo.getNumReady() > 0)
        {
            int length = 0;

            if (const float* block = fifo.readNextBlock (length))
            {
                ++blocksRead;
                float sum = 0.0f;

                for (int i = 0; i < length; ++i)
                    sum += std::abs (block[i]);

                allFinite = allFinite && std::isfinite (sum);
            }
        }

        processor.trigLock = ! processor.trigLock.load();
        std::this_thread::yield();
    }

    audio.join();
    host.join();

    EXPECT_TRUE (allFinite);
    EXPECT_GT (blocksRead, 0);
    EXPECT_GT (largestInput, 0.5f);
}
