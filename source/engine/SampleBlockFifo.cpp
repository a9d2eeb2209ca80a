/*
 * Fills buffer 0 sample by sample on the audio thread, copies each finished block into a free
 * slot, and lets the message thread take the oldest slot. The juce::AbstractFifo only tracks slot
 * indices; the floats live in one preallocated vector. Each slot is stamped with the size
 * generation it was filled under, and setBlockSize bumps that generation, so readNextBlock can
 * blank blocks cut to an old size.
 */
#include "engine/SampleBlockFifo.h"

#include <algorithm>

namespace torvek
{
    // Buffer 0 is the block being filled; FIFO index i maps to buffer i + 1, hence one buffer more
    // than slots.
    SampleBlockFifo::SampleBlockFifo (int numberOfBlocks)
        : numBlocks (numberOfBlocks)
        , numBuffers (numberOfBlocks + 1)
        , slotGeneration ((size_t) numBuffers, 0)
        , storage ((size_t) numBuffers * maxBlockSize, 0.0f)
        , fifo (numberOfBlocks)
    {
    }

    void SampleBlockFifo::setBlockSize (int newBlockSize) noexcept
    {
        sizeGeneration.fetch_add (1);
        blockSize.store (juce::jlimit (0, maxBlockSize, newBlockSize));
        writePos = 0;
    }

    void SampleBlockFifo::handOver (int length) noexcept
    {
        const auto scope = fifo.write (1);

        if (scope.blockSize1 > 0)
        {
            const int slot = scope.startIndex1 + 1;
            // With the FIFO full, blockSize1 is 0 and the block is dropped, but writePos still
            // restarts.
            std::copy_n (buffer (0), length, buffer (slot));
            slotGeneration[(size_t) slot] = sizeGeneration.load();
        }

        writePos = 0;
    }

    void SampleBlockFifo::push (int length, float sample) noexcept
    {
        push (length, &sample, 1);
    }

    void SampleBlockFifo::push (int length, const float* samples, int count) noexcept
    {
        if (length <= 0 || length > maxBlockSize)
            return;

        while (count > 0)
        {
            // A full block waits until another sample arrives: with length 4 and five samples, the
            // fifth triggers the hand-over and lands at position 0.
            if (writePos >= length)
                handOver (length);

            const int n = std::min (count, length - writePos);
            std::copy_n (samples, n, buffer (0) + writePos);
            writePos += n;
            samples += n;
            count -= n;
        }
    }

    const float* SampleBlockFifo::readNextBlock (int& length) noexcept
    {
        const auto scope = fifo.read (1);

        if (scope.blockSize1 > 0)
        {
            const int slot = scope.startIndex1 + 1;
            length = blockSize.load();
            float* block = buffer (slot);

            // The slot was filled under an older size, so its current length of samples is zeroed.
            if (slotGeneration[(size_t) slot] != sizeGeneration.load())
                std::fill_n (block, length, 0.0f);

            return block;
        }

        length = 0;
        return nullptr;
    }
}
