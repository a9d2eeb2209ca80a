/*
 * Checks how the processor writes and reads its state block. The block is two 32-bit words
 * (version, then revision), one 32-bit float per parameter row in normalised form, a lock byte,
 * and optionally two preset hash codes. Written bytes are compared with ones built by StateBytes.
 * Blocks are then read back in host or preset form to see which rows and whether the lock change.
 * Further cases cover older revisions storing the floor as an amplitude, truncated, mis-versioned
 * and non-finite blocks, a change message on every read, and hash codes written after the lock.
 */
#include "TestProcessor.h"
#include "StateBytes.h"

#include "engine/ParameterSpecs.h"
#include "engine/StateBlock.h"
#include "engine/TorvekAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace torvek;

namespace
{
    constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();

    std::vector<float> valuesOf (const TorvekAudioProcessor& processor)
    {
        std::vector<float> values;

        for (int row = 0; row < numParameters; ++row)
            values.push_back (processor.parameterAt (row).getValue());

        return values;
    }

    /** Distinctive normalised values, none a default: what a hostile block must not wipe. */
    void setDistinctValues (TorvekAudioProcessor& processor)
    {
        // Solo gets 1, and every other row gets 0.11 + 0.04 × row (row 0 gives 0.11, row 17 gives
        // 0.79), so rows differ from one another.
        for (int row = 0; row < numParameters; ++row)
            processor.parameterAt (row).setValueNotifyingHost (row == Param::trigSolo ? 1.0f : 0.11f + 0.04f * (float) row);
    }

    /** The normalised value a parameter holds after being set to v: the mapping may move the
        last bit, so compare against the parameter's own round trip. */
    float asStored (TorvekAudioProcessor& scratch, int row, float v)
    {
        // A separate scratch processor does the round trip, so the processor under test is not
        // touched.
        scratch.parameterAt (row).setValueNotifyingHost (v);
        return scratch.parameterAt (row).getValue();
    }

    std::vector<std::uint8_t> littleEndian (float v)
    {
        StateBytes b;
        b.float32 (v);
        return b.bytes;
    }

    struct ChangeCounter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    };

    class StateBlockTest : public ::testing::Test
    {
    protected:
        // Keeps JUCE's GUI and message manager initialised while each test runs, which the
        // change-message test needs.
        juce::ScopedJuceInitialiser_GUI juce;
    };
}

TEST_F (StateBlockTest, FreshInstanceWritesTheTableDefaultsByteForByte)
{
    test::TestProcessor processor;
    juce::MemoryBlock block;
    processor.writeState (block, true);

    // The normalised defaults, worked out from the table's min, max and default with each row's
    // curve in single precision.
    enum Curve
    {
        linear,
        square,
        cube,
        toggle
    };
    // One curve per row, telling how the stored normalised value relates to the linear position p
    // between min and max.
    const Curve curves[numParameters] = { square, linear, linear, linear, toggle, linear, square, square, linear,
                                          square, cube, linear, linear, square, square, linear, cube, linear };

    StateBytes expected;
    // The header: version 65536, then revision 6.
    expected.int32 (65536).int32 (6);

    for (int row = 0; row < numParameters; ++row)
    {
        const auto& spec = parameterSpecs[(size_t) row];
        // For example, a default halfway between min and max gives p = 0.5, which a square row
        // stores as √0.5 ≈ 0.707 and a cube row as 0.125.
        const float p = (spec.defaultValue - spec.min) / (spec.max - spec.min);
        float v = p;

        if (curves[row] == square)
            v = std::sqrt (p);
        else if (curves[row] == cube)
            v = std::pow (p, 3.0f);
        else if (curves[row] == toggle)
            v = 0.0f;

        expected.float32 (v);
    }

    // The lock byte, 0 for a fresh instance.
    expected.byte (0);

    EXPECT_EQ (toVector (block), expected.bytes);
    // 8 header bytes + 18 values × 4 + 1 lock byte = 81.
    ASSERT_EQ (block.getSize(), 81u);

    const std::vector<std::uint8_t> head { 0x00, 0x00, 0x01, 0x00, 0x06, 0x00, 0x00, 0x00 };
    // Pins the byte order of the two header words.
    EXPECT_EQ (std::vector<std::uint8_t> (expected.bytes.begin(), expected.bytes.begin() + 8), head);

    // The two -80..6 dB gains come out like this only with the single-precision power function.
    const std::vector<std::uint8_t> gainDefault { 0xe6, 0x11, 0x4e, 0x3f };
    // The values at bytes 48 and 72 are rows 10 and 16, both cube rows.
    EXPECT_EQ (std::vector<std::uint8_t> (expected.bytes.begin() + 8 + 4 * 10, expected.bytes.begin() + 8 + 4 * 11), gainDefault);
    EXPECT_EQ (std::vector<std::uint8_t> (expected.bytes.begin() + 8 + 4 * 16, expected.bytes.begin() + 8 + 4 * 17), gainDefault);
}

TEST_F (StateBlockTest, WriterAppendsToWhatTheBlockHolds)
{
    test::TestProcessor processor;
    processor.trigLock = true;

    juce::MemoryBlock alone;
    processor.writeState (alone, true);

    // writeState appends, so the three bytes already in the block must stay in front of the state.
    juce::MemoryBlock block ("xyz", 3);
    processor.writeState (block, true);

    ASSERT_EQ (block.getSize(), 3u + alone.getSize());
    EXPECT_EQ (std::memcmp (block.getData(), "xyz", 3), 0);
    EXPECT_EQ (std::memcmp (static_cast<const char*> (block.getData()) + 3, alone.getData(), alone.getSize()), 0);
    // With the lock on, the last byte, at offset 80, is 1.
    EXPECT_EQ (static_cast<const std::uint8_t*> (alone.getData())[80], 1);
}

TEST_F (StateBlockTest, HostRoundTripRestoresEverythingButTheSoloSwitch)
{
    test::TestProcessor source;
    setDistinctValues (source);
    source.trigLock = true;

    juce::MemoryBlock block;
    source.getStateInformation (block);

    for (const float soloBefore : { 0.0f, 1.0f })
    {
        test::TestProcessor restored;
        // Solo's value before the restore survives it, whether 0 or 1.
        restored.parameterAt (Param::trigSolo).setValueNotifyingHost (soloBefore);
        restored.setStateInformation (block.getData(), (int) block.getSize());

        for (int row = 0; row < numParameters; ++row)
        {
            SCOPED_TRACE (parameterSpecs[(size_t) row].name);
            const float expected = row == Param::trigSolo ? soloBefore : source.parameterAt (row).getValue();
            EXPECT_NEAR (restored.parameterAt (row).getValue(), expected, 1.0e-6f);
        }

        EXPECT_TRUE (restored.trigLock.load());
    }
}

TEST_F (StateBlockTest, LockRulesInBothForms)
{
    struct Case
    {
        bool forPreset;
        bool lockBefore;
        std::uint8_t storedLock;
        bool triggerValuesApplied;
        bool lockAfter;
    };

    // In host form, a lock already on keeps the trigger rows, and the lock afterwards follows the
    // stored byte. In preset form, the old lock guards the same rows, but the lock itself never
    // changes.
    const Case cases[] = {
        { false, false, 1, true, true },
        { false, false, 0, true, false },
        { false, true, 0, false, false }, // the lock held before the read guards the values
        { false, true, 1, false, true },
        { false, false, 7, true, true }, // any non-zero byte sets the lock
        { true, false, 1, true, false }, // presets never touch the lock
        { true, true, 0, false, true },
        { true, true, 1, false, true },
    };

    std::vector<float> stored;

    for (int row = 0; row < numParameters; ++row)
        stored.push_back (row == Param::trigSolo ? 0.0f : 0.9f - 0.03f * (float) row);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.forPreset ? "preset" : "host") + " lock before " + juce::String ((int) c.lockBefore)
                      + " stored " + juce::String ((int) c.storedLock));

        test::TestProcessor processor;
        setDistinctValues (processor);
        processor.trigLock = c.lockBefore;
        const auto before = valuesOf (processor);

        const auto block = StateBytes::preset (stored, c.storedLock);
        processor.readState (block.data(), block.size(), c.forPreset);

        test::TestProcessor scratch;

        for (int row = 0; row < numParameters; ++row)
        {
            SCOPED_TRACE (parameterSpecs[(size_t) row].name);
            // Rows below trigSolo are the trigger rows guarded by the lock. Rows above it are
            // always applied, and solo never is.
            const bool applied = row != Param::trigSolo && (row > Param::trigSolo || c.triggerValuesApplied);
            // Applied rows are compared with what a parameter stores for that input, not with the
            // raw float.
            const float expected = applied ? asStored (scratch, row, stored[(size_t) row]) : before[(size_t) row];
            EXPECT_EQ (processor.parameterAt (row).getValue(), expected);
        }

        EXPECT_EQ (processor.trigLock.load(), c.lockAfter);
    }
}

TEST_F (StateBlockTest, OlderRevisionsStoredTheFloorAsAnAmplitude)
{
    struct Case
    {
        std::int32_t version;
        std::int32_t revision;
        float stored;
        float expected; // NaN: the parameter keeps its value
    };

    // Up to revision 5, an amplitude of 0.5 becomes 0.92474246, about −6.02 dB on the floor's
    // −80..0 scale as the last line checks. Tiny, zero and negative amplitudes give 0, amplitudes
    // above 1 give 1, and non-finite ones keep the parameter. From revision 6 the value is stored
    // as it is. The revision compares signed, so −1 counts as older.
    const Case cases[] = {
        { 65536, 5, 0.5f, 0.92474246f },
        { 65536, 5, 1.0f, 1.0f },
        { 65536, 5, 0.0001f, 0.0f },
        { 65536, 5, 0.00001f, 0.0f },
        { 65536, 5, 0.00005f, 0.0f }, // converts below 0, limited to 0
        { 65536, 5, 0.0f, 0.0f },
        { 65536, 5, -3.0f, 0.0f },
        { 65536, 5, 4.0f, 1.0f },
        { 65536, -1, 0.5f, 0.92474246f }, // revisions compare signed
        { 65536, 0, 0.5f, 0.92474246f },
        { 65536, 6, 0.5f, 0.5f },
        { 65536, 7, 0.5f, 0.5f },
        { 65536, 5, notANumber, notANumber },
        { 65536, 5, infinity, notANumber },
        { 65536, 5, -infinity, notANumber },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.revision) + " " + juce::String (c.stored));

        test::TestProcessor processor;
        processor.parameterAt (Param::trigFloor).setValueNotifyingHost (0.3f);

        // Every other row gets 0.25, and trigLevel is checked to show that the rest of the block
        // was still applied.
        std::vector<float> stored (numParameters, 0.25f);
        stored[Param::trigSolo] = 0.0f;
        stored[Param::trigFloor] = c.stored;

        const auto block = StateBytes::preset (stored, 0, c.revision, c.version);
        processor.readState (block.data(), block.size(), false);

        const float expected = std::isnan (c.expected) ? 0.3f : c.expected;
        EXPECT_EQ (processor.parameterAt (Param::trigFloor).getValue(), expected);
        EXPECT_EQ (processor.parameterAt (Param::trigLevel).getValue(), 0.25f);
    }

    EXPECT_NEAR ((1.0f - 0.92474246f) * -80.0f, -6.02f, 0.01f);
}

TEST_F (StateBlockTest, HostileBlocksChangeOnlyWhatTheyWhollyHold)
{
    std::vector<float> good;

    for (int row = 0; row < numParameters; ++row)
        good.push_back (row == Param::trigSolo ? 0.0f : 0.95f - 0.05f * (float) row);

    // Puts one bad value into an otherwise good block with the lock byte set.
    auto withValue = [&good] (int row, float v)
    {
        auto values = good;
        values[(size_t) row] = v;
        return StateBytes::preset (values, 1);
    };

    struct Case
    {
        const char* name;
        StateBytes block;
        int valuesApplied; // rows 0 .. valuesApplied - 1 take the stored values
        bool lockApplied;
        int untouchedRow = -1; // a row inside the applied range that must keep its value
        // When 0 or more, row 15 must be clamped to this value instead of taking the stored one.
        float limitedTo = -1.0f;
    };

    // Each value is 4 bytes after an 8-byte header: 28 bytes hold 5 values, 31 bytes hold 5 plus
    // part of the sixth, 76 bytes hold 17, and 80 bytes hold all 18 but no lock. A partial value
    // is ignored, and a wrong, byte-swapped or zero version rejects everything.
    const Case cases[] = {
        { "empty", StateBytes(), 0, false },
        { "seven bytes", StateBytes::preset (good, 1).truncate (7), 0, false },
        { "version words only", StateBytes::preset (good, 1).truncate (8), 0, false },
        { "wrong version", StateBytes::preset (good, 1, 6, 65537), 0, false },
        { "big-endian version", StateBytes::preset (good, 1, 6, 256), 0, false },
        { "zero version", StateBytes::preset (good, 1, 6, 0), 0, false },
        { "inside the first value", StateBytes::preset (good, 1).truncate (10), 0, false },
        { "after five values", StateBytes::preset (good, 1).truncate (28), 5, false },
        { "inside the sixth value", StateBytes::preset (good, 1).truncate (31), 5, false },
        { "after seventeen values", StateBytes::preset (good, 1).truncate (76), 17, false },
        { "before the lock", StateBytes::preset (good, 1).truncate (80), 18, false },
        { "whole preset form", StateBytes::preset (good, 1), 18, true },
        { "inside the hash codes", StateBytes::preset (good, 1).int32 (5).byte (1), 18, true },
        { "trailing bytes", StateBytes::preset (good, 1).int32 (1).int32 (2).int32 (3), 18, true },
        { "NaN", withValue (7, notANumber), 18, true, 7 },
        { "infinity", withValue (12, infinity), 18, true, 12 },
        { "minus infinity", withValue (1, -infinity), 18, true, 1 },
        { "above 1", withValue (15, 7.5f), 18, true, -1, 1.0f },
        { "below 0", withValue (15, -0.5f), 18, true, -1, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        for (const bool forPreset : { false, true })
        {
            SCOPED_TRACE (forPreset ? "preset form" : "host form");

            test::TestProcessor processor;
            setDistinctValues (processor);
            // The lock starts off, so no trigger rows are guarded and lockApplied checks only the
            // stored byte.
            processor.trigLock = false;
            const auto before = valuesOf (processor);

            processor.readState (c.block.data(), c.block.size(), forPreset);

            test::TestProcessor scratch;

            for (int row = 0; row < numParameters; ++row)
            {
                SCOPED_TRACE (parameterSpecs[(size_t) row].name);
                const float actual = processor.parameterAt (row).getValue();

                if (row == Param::trigSolo || row >= c.valuesApplied || row == c.untouchedRow)
                    EXPECT_EQ (actual, before[(size_t) row]);
                else if (row == 15 && c.limitedTo >= 0.0f)
                    EXPECT_EQ (actual, c.limitedTo);
                else
                    EXPECT_EQ (actual, asStored (scratch, row, good[(size_t) row]));

                // Whatever the block holds, no parameter may end up non-finite.
                EXPECT_TRUE (std::isfinite (actual));
            }

            // Only the host form takes the lock, and only when the lock byte is wholly present.
            EXPECT_EQ (processor.trigLock.load(), c.lockApplied && ! forPreset);
        }
    }

    test::TestProcessor processor;
    const auto before = valuesOf (processor);
    // A null pointer or a negative size must change nothing.
    processor.readState (nullptr, 81, false);
    processor.readState (good.data(), -5, false);
    EXPECT_EQ (valuesOf (processor), before);
}

TEST_F (StateBlockTest, EveryReadSendsAChangeMessage)
{
    test::TestProcessor processor;
    ChangeCounter counter;
    processor.addChangeListener (&counter);

    std::vector<float> good (numParameters, 0.5f);
    // An empty block, one with version 3 and a good one: each read must send a message regardless.
    const StateBytes blocks[] = { StateBytes(), StateBytes::preset (good, 0, 6, 3), StateBytes::preset (good, 0) };

    int expected = 0;

    for (const auto& block : blocks)
    {
        for (const bool forPreset : { false, true })
        {
            processor.readState (block.data(), block.size(), forPreset);
            // The message arrives asynchronously, so the dispatch loop runs for up to 50 ms to let
            // the listener see it.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
            EXPECT_EQ (counter.count, ++expected);
        }
    }

    processor.removeChangeListener (&counter);
}

TEST (StateBlockFormat, WrittenHashCodesFollowTheLock)
{
    StateBlock block;
    block.values.fill (0.25f);
    block.lock = true;
    block.preset = PresetHashes { juce::String ("abc").hashCode(), -7 };

    juce::MemoryBlock bytes;
    block.appendTo (bytes);

    // The expected bytes are the ordinary preset form with lock 1, then the two hash codes as
    // 32-bit words, the hash of "abc" first.
    auto expected = StateBytes::preset (std::vector<float> (numParameters, 0.25f), 1).int32 (96354).int32 (-7);
    EXPECT_EQ (toVector (bytes), expected.bytes);

    const auto parsed = ParsedStateBlock::parse (bytes.getData(), (int) bytes.getSize());
    ASSERT_TRUE (parsed.preset.has_value());
    EXPECT_EQ (*parsed.preset, (PresetHashes { 96354, -7 }));
    // Values are compared through their byte encoding, so any changed bit is caught, even where ==
    // would not see it.
    EXPECT_EQ (littleEndian (parsed.values[3]), littleEndian (0.25f));
}
