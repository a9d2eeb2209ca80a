/*
 * Checks the sample FIFO that gathers single samples into fixed-length blocks for a reader, and
 * the meter slots that hold peak values. A Writer pushes consecutive sample numbers, so firstOfRun
 * can tell from any block which samples it holds and whether it was spliced or zeroed. The tests
 * cover how the processor picks the block size from the sample rate, and that a block is handed
 * over only when the next sample arrives. They also cover dropping once the slots are full, a
 * block just read staying untouched, re-preparing at a new size, pushes before any size is set,
 * and bulk pushes matching single ones.
 */
#include "TestProcessor.h"
#include "engine/MeterSlots.h"
#include "engine/SampleBlockFifo.h"
#include "engine/TorvekAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <limits>
#include <vector>

using namespace torvek;

namespace
{
    /** Pushes consecutive sample numbers, so every block says which samples it holds. */
    struct Writer
    {
        SampleBlockFifo& fifo;
        int length;
        // The next sample number to push. Starting it elsewhere, as the re-prepare test does with
        // 100000, marks which writer a block came from.
        float next = 0.0f;

        // Passes the block length with every push, since the FIFO's push takes it each time. With
        // length 1024, 1025 calls fill one block and start the next.
        void pushSamples (int count)
        {
            for (int i = 0; i < count; ++i)
                fifo.push (length, next++);
        }
    };

    /** The first sample number of a block of consecutive numbers, or -1 when it is not one. */
    float firstOfRun (const float* block, int length)
    {
        // Returns -1 at the first gap, so a block spliced from two runs or filled with zeros
        // fails. A block starting at sample 0 returns 0, which stays distinct from -1.
        for (int i = 1; i < length; ++i)
            if (block[i] != block[0] + (float) i)
                return -1.0f;

        return block[0];
    }
}

TEST (SampleBlockFifo, BlockSizeFollowsTheProcessorsRate)
{
    struct Case
    {
        double rate;
        int blockSize;
    };

    // The expected sizes follow 1024 × rate / 44100, rounded down and capped at 4096. For example,
    // 48000 Hz gives 1114.5, so 1114, and 192000 Hz would give 4458, capped to 4096.
    const Case cases[] = { { 44100.0, 1024 }, { 48000.0, 1114 }, { 88200.0, 2048 }, { 96000.0, 2229 }, { 176400.0, 4096 }, { 192000.0, 4096 }, { 384000.0, 4096 } };

    test::TestProcessor processor;
    // Before prepareToPlay the size is 0, while the slot count of 30 is already fixed by the
    // processor.
    EXPECT_EQ (processor.getSampleFifo().getBlockSize(), 0);
    EXPECT_EQ (processor.getSampleFifo().getNumBlocks(), 30);

    for (const auto& c : cases)
    {
        // Only the rate changes between cases; the host block size stays 512.
        processor.prepareToPlay (c.rate, 512);
        EXPECT_EQ (processor.getSampleFifo().getBlockSize(), c.blockSize) << c.rate;
    }
}

TEST (SampleBlockFifo, ABlockIsHandedOverWhenTheNextSampleArrives)
{
    SampleBlockFifo fifo (30);
    fifo.setBlockSize (1024);
    Writer writer { fifo, 1024 };

    int length = -1;
    // The length comes back through the reference: an empty FIFO sets it to 0 and returns nullptr.
    EXPECT_EQ (fifo.readNextBlock (length), nullptr);
    EXPECT_EQ (length, 0);

    // A full block alone is not handed over; the FIFO waits for the sample that begins the next
    // one.
    writer.pushSamples (1024);
    EXPECT_EQ (fifo.getNumReady(), 0);

    writer.pushSamples (1);
    ASSERT_EQ (fifo.getNumReady(), 1);

    const float* block = fifo.readNextBlock (length);
    ASSERT_NE (block, nullptr);
    EXPECT_EQ (length, 1024);
    EXPECT_EQ (firstOfRun (block, length), 0.0f);
    EXPECT_EQ (fifo.getNumReady(), 0);

    // Reading consumes the block, so a second read finds nothing.
    EXPECT_EQ (fifo.readNextBlock (length), nullptr);
    EXPECT_EQ (length, 0);
}

TEST (SampleBlockFifo, AtMost29BlocksWaitAndLaterOnesAreDropped)
{
    SampleBlockFifo fifo (30);
    fifo.setBlockSize (1114);
    Writer writer { fifo, 1114 };

    // 40 complete blocks, the last handed over by one more sample.
    writer.pushSamples (40 * 1114 + 1);
    // With 30 slots at most 29 blocks wait. Blocks 29 to 39 arrive while all 29 are full and are
    // lost.
    ASSERT_EQ (fifo.getNumReady(), 29);

    int length = 0;

    for (int k = 0; k < 29; ++k)
    {
        const float* block = fifo.readNextBlock (length);
        ASSERT_NE (block, nullptr);
        ASSERT_EQ (length, 1114);
        // Waiting blocks come out oldest first: block k starts at sample k × 1114.
        EXPECT_EQ (firstOfRun (block, length), (float) (k * 1114)) << k;
    }

    EXPECT_EQ (fifo.getNumReady(), 0);

    // Blocks 29 to 39 were dropped; the next one delivered is the block now being filled.
    writer.pushSamples (1114);
    // The 40 × 1114 + 1 samples left block 40 holding one sample. The 1114 more complete it, and
    // the last of them hands it over, so it starts at 40 × 1114 = 44560.
    const float* block = fifo.readNextBlock (length);
    ASSERT_NE (block, nullptr);
    EXPECT_EQ (firstOfRun (block, length), (float) (40 * 1114));
}

TEST (SampleBlockFifo, TheBlockJustReadStaysIntactWhileTheWriterRunsOn)
{
    SampleBlockFifo fifo (30);
    fifo.setBlockSize (64);
    Writer writer { fifo, 64 };
    // 3 × 64 + 1 samples hand over three blocks.
    writer.pushSamples (3 * 64 + 1);

    int length = 0;
    const float* held = fifo.readNextBlock (length);
    ASSERT_NE (held, nullptr);

    // The writer fills every free slot and keeps dropping: the held block must not change.
    writer.pushSamples (100 * 64);
    // The 6400 further samples hand over 100 more blocks, far more than the free slots, so the
    // ready count settles at the 29 limit.
    EXPECT_EQ (fifo.getNumReady(), 29);
    // The held block started at 0 and must still read 0, 1, 2 and so on, so the slot just read is
    // not refilled while the reader may still use it.
    EXPECT_EQ (firstOfRun (held, length), 0.0f);
}

TEST (SampleBlockFifo, RepreparingKeepsWaitingBlocksAsSilenceOfTheNewSize)
{
    SampleBlockFifo fifo (30);
    fifo.setBlockSize (1024);
    Writer writer { fifo, 1024 };
    writer.pushSamples (2 * 1024 + 1);
    ASSERT_EQ (fifo.getNumReady(), 2);

    // The two waiting blocks are kept as blocks of the new size, but their samples are not carried
    // over: both read back as 2229 zeros.
    fifo.setBlockSize (2229);
    EXPECT_EQ (fifo.getNumReady(), 2);

    // The part-filled block restarts empty at the new size.
    Writer after { fifo, 2229, 100000.0f };
    // The old part-filled block held one sample; had it survived, this block would not start at
    // 100000.
    after.pushSamples (2229 + 1);
    ASSERT_EQ (fifo.getNumReady(), 3);

    int length = 0;

    for (int k = 0; k < 2; ++k)
    {
        const float* block = fifo.readNextBlock (length);
        ASSERT_NE (block, nullptr);
        ASSERT_EQ (length, 2229);

        for (int i = 0; i < length; ++i)
            ASSERT_EQ (block[i], 0.0f) << k << " " << i;
    }

    const float* block = fifo.readNextBlock (length);
    ASSERT_NE (block, nullptr);
    EXPECT_EQ (length, 2229);
    EXPECT_EQ (firstOfRun (block, length), 100000.0f);
}

TEST (SampleBlockFifo, NothingHappensBeforeTheFirstBlockSize)
{
    SampleBlockFifo fifo (30);

    // getBlockSize() is 0 here, so every push passes a length of 0 and nothing is gathered.
    for (int i = 0; i < 5000; ++i)
        fifo.push (fifo.getBlockSize(), 1.0f);

    int length = -1;
    EXPECT_EQ (fifo.getNumReady(), 0);
    EXPECT_EQ (fifo.readNextBlock (length), nullptr);
    EXPECT_EQ (length, 0);
}

TEST (MeterSlot, KeepsTheLargestValueUntilTaken)
{
    MeterSlot slot;

    for (const float v : { 0.2f, 0.5f, 0.3f })
        slot.raise (v);

    // take returns the largest value raised since the last take and resets the slot to 0.
    EXPECT_EQ (slot.take(), 0.5f);
    EXPECT_EQ (slot.take(), 0.0f);

    // A NaN alone leaves the slot at 0. After 0.7, a NaN neither replaces it nor hides a later
    // infinity, which is kept as the largest.
    slot.raise (std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (slot.take(), 0.0f);

    slot.raise (0.7f);
    slot.raise (std::numeric_limits<float>::quiet_NaN());
    slot.raise (std::numeric_limits<float>::infinity());
    EXPECT_EQ (slot.take(), std::numeric_limits<float>::infinity());
}

TEST (MeterSlot, ProcessorStartsWithEverySlotAtZero)
{
    test::TestProcessor processor;
    auto& m = processor.meterSlots;

    // Covers each of the six slots listed, all of which must read 0 on a fresh processor.
    for (auto* slot : { &m.inputPeak, &m.triggerPeak, &m.oscillatorPeak, &m.noisePeak, &m.outputPower, &m.scopeOscillatorPeak })
        EXPECT_EQ (slot->take(), 0.0f);
}

TEST (SampleBlockFifo, PushingRunsHandsOverTheSameBlocksAsPushingSamples)
{
    // Runs of awkward lengths that straddle block ends, and a full FIFO that drops blocks.
    constexpr int length = 100;
    // The runs sum to 1657 samples, about 16 blocks of 100, against at most 4 waiting blocks in a
    // 5-slot FIFO, so both FIFOs drop blocks.
    const int runs[] = { 1, 99, 100, 101, 37, 250, 3, 1000, 2, 64 };
    SampleBlockFifo single (5), bulk (5);
    single.setBlockSize (length);
    bulk.setBlockSize (length);
    Writer singleWriter { single, length };
    std::vector<float> run;
    float next = 0.0f;

    for (int count : runs)
    {
        singleWriter.pushSamples (count);
        run.clear();

        for (int i = 0; i < count; ++i)
            run.push_back (next++);

        // The bulk run holds the same numbers the single writer just pushed, so both FIFOs must
        // end up with identical blocks.
        bulk.push (length, run.data(), count);
        ASSERT_EQ (bulk.getNumReady(), single.getNumReady());

        // Take one block now and then, so that hand-overs resume after a full FIFO.
        if (count > 200)
        {
            int singleLength = 0, bulkLength = 0;
            // Only the runs of 250 and 1000 take a block here.
            const float* fromSingle = single.readNextBlock (singleLength);
            const float* fromBulk = bulk.readNextBlock (bulkLength);
            ASSERT_EQ (bulkLength, singleLength);
            ASSERT_TRUE (std::equal (fromBulk, fromBulk + bulkLength, fromSingle));
        }
    }

    while (single.getNumReady() > 0)
    {
        int singleLength = 0, bulkLength = 0;
        const float* fromSingle = single.readNextBlock (singleLength);
        const float* fromBulk = bulk.readNextBlock (bulkLength);
        ASSERT_EQ (bulkLength, singleLength);
        // Besides matching, each remaining block must be one unbroken run, which catches a bulk
        // push that joins samples across a dropped block.
        ASSERT_NE (firstOfRun (fromBulk, bulkLength), -1.0f);
        ASSERT_TRUE (std::equal (fromBulk, fromBulk + bulkLength, fromSingle));
    }

    EXPECT_EQ (bulk.getNumReady(), 0);
}
