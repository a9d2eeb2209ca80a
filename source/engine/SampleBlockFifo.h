#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <vector>

namespace torvek
{
    /** One-writer, one-reader FIFO of fixed-size blocks of float samples, from the audio thread
        to the editor.

        Every block is allocated once, at the largest size, before any reader can exist, and
        lives as long as the FIFO: a host may re-prepare the processor (changing the block size)
        while the editor's timer is reading a block, so a block must never be freed or moved
        under the reader. Changing the block size only changes atomic counts. */
    class SampleBlockFifo
    {
    public:
        static constexpr int maxBlockSize = 4096;

        /** Creates the FIFO with numBlocks slots (at most numBlocks - 1 blocks wait at once). */
        explicit SampleBlockFifo (int numBlocks);

        /** While no block is processed: samples per block, at most maxBlockSize. The block
            being filled starts empty; blocks already waiting stay ready and are delivered as
            silence, since they hold samples cut to the old size. */
        void setBlockSize (int newBlockSize) noexcept;

        /** Audio thread. */
        int getBlockSize() const noexcept { return blockSize.load(); }

        /** Audio thread: appends one sample. A complete block is handed over when the next
            sample arrives, and dropped when the FIFO is full. length is the block size read
            once at the start of the audio block. */
        void push (int length, float sample) noexcept;

        /** Audio thread: appends count samples, as count single pushes would. */
        void push (int length, const float* samples, int count) noexcept;

        /** Message thread: the oldest waiting block, or nullptr with length 0 when none waits.
            The block stays intact until the next call. */
        const float* readNextBlock (int& length) noexcept;

        /** Message thread: the number of waiting blocks. */
        int getNumReady() const noexcept { return fifo.getNumReady(); }

        int getNumBlocks() const noexcept { return numBlocks; }

    private:
        void handOver (int length) noexcept;
        float* buffer (int index) noexcept { return storage.data() + (size_t) index * maxBlockSize; }

        const int numBlocks;
        const int numBuffers;
        int writePos = 0;
        std::atomic<int> blockSize { 0 };

        // Counts the block-size changes. Each slot remembers the count it was filled under:
        // the reader owns a slot once it has taken it, so it can blank a stale one without
        // racing the writer.
        std::atomic<std::uint32_t> sizeGeneration { 0 };
        std::vector<std::uint32_t> slotGeneration;

        std::vector<float> storage;
        juce::AbstractFifo fifo;

        JUCE_DECLARE_NON_COPYABLE (SampleBlockFifo)
    };
}
