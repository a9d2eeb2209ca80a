/*
 * Tests the preset container, which puts a 16-byte header in front of a processor's raw state:
 * four little-endian 32-bit words, namely two magic words, a format word and the total file size.
 * accept sorts a byte range into withHeader, raw or refused for a given expected raw size, and
 * acceptFile must give the same answer for a file on disk. stripHeader drops the header, leaves
 * raw bytes as they are, and returns false only for refused input. insertHeader prepends the
 * header. The local helpers build headers byte by byte, so the expected bytes never come from the
 * code under test.
 */
#include "TestProcessor.h"
#include "engine/TorvekAudioProcessor.h"
#include "presets/PresetFileFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace torvek;
using Acceptance = PresetFileFormat::Acceptance;

namespace
{
    using Bytes = std::vector<std::uint8_t>;

    // Writes each word lowest byte first, so a format word of 0x01000000 becomes 00 00 00 01.
    Bytes header (std::uint32_t first, std::uint32_t second, std::uint32_t format, std::uint32_t size)
    {
        Bytes b;

        for (auto word : { first, second, format, size })
            for (int shift = 0; shift < 32; shift += 8)
                b.push_back ((std::uint8_t) ((word >> shift) & 0xff));

        return b;
    }

    /** A file of total bytes with the right magic, the given size field and a payload of 0x5a. */
    Bytes file (size_t total, std::uint32_t sizeField, std::uint32_t format = 0x01000000)
    {
        // resize pads the payload with 0x5a, or cuts into the header itself when total is under
        // 16, so file (4, 4) leaves only the first magic word.
        auto b = header (0x50786577, 0x4E337264, format, sizeField);
        b.resize (total, 0x5a);
        return b;
    }

    Bytes toBytes (const juce::MemoryBlock& block)
    {
        const auto* p = static_cast<const std::uint8_t*> (block.getData());
        return { p, p + block.getSize() };
    }
}

TEST (PresetFileFormat, HeaderOfAPresetFromAFreshInstance)
{
    test::TestProcessor processor;
    juce::MemoryBlock block;
    processor.writeState (block, true);
    const auto stateBytes = toBytes (block);

    PresetFileFormat::insertHeader (block);

    // 97 bytes: the 16-byte header plus the state written above.
    ASSERT_EQ (block.getSize(), 97u);
    const auto bytes = toBytes (block);
    // The format word lands as 00 00 00 01, and the size word as 0x61, which is 97, the whole file
    // including its header.
    const Bytes expectedHeader { 0x77, 0x65, 0x78, 0x50, 0x64, 0x72, 0x33, 0x4e, 0x00, 0x00, 0x00, 0x01, 0x61, 0x00, 0x00, 0x00 };
    EXPECT_EQ (Bytes (bytes.begin(), bytes.begin() + 16), expectedHeader);
    EXPECT_EQ (Bytes (bytes.begin() + 16, bytes.end()), stateBytes);
    EXPECT_EQ (std::memcmp (block.getData(), "wexPdr3N", 8), 0);

    // With an expected raw size of 0 only the headed form is accepted, which is how the factory
    // tests read their files.
    EXPECT_EQ (PresetFileFormat::accept (block.getData(), (juce::int64) block.getSize(), 0), Acceptance::withHeader);
    ASSERT_TRUE (PresetFileFormat::stripHeader (block, 0));
    EXPECT_EQ (toBytes (block), stateBytes);
}

TEST (PresetFileFormat, AcceptanceTable)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        int expectedRawSize;
        Acceptance expected;
    };

    auto swapped = header (0x4E337264, 0x50786577, 0x01000000, 97);
    swapped.resize (97, 0);
    auto secondHalfWrong = header (0x50786577, 0x4E337265, 0x01000000, 97);
    secondHalfWrong.resize (97, 0);

    // The third field is the expected raw size. -1 sets no size for headerless bytes (the swapped
    // case is taken as raw), 0 refuses them, and a positive value requires that exact size. Empty
    // input, three bytes and anything over 1 MiB are refused whatever the raw size. Headed files
    // need at least one payload byte, a size field equal to the length and at most 1 MiB; the
    // format word is not checked. A right first magic word with a wrong second one is refused
    // rather than read as raw.
    const Case cases[] = {
        { "empty", {}, -1, Acceptance::refused },
        { "3 bytes", { 0x77, 0x65, 0x78 }, -1, Acceptance::refused },
        { "3 bytes, raw size 3", { 1, 2, 3 }, 3, Acceptance::refused },
        { "16 bytes, header only", file (16, 16), -1, Acceptance::refused },
        { "17 bytes", file (17, 17), 0, Acceptance::withHeader },
        { "97 bytes", file (97, 97), 0, Acceptance::withHeader },
        { "size field one more", file (97, 98), -1, Acceptance::refused },
        { "size field one less", file (97, 96), -1, Acceptance::refused },
        { "cut short", file (60, 97), -1, Acceptance::refused },
        { "any format word", file (97, 97, 0xdeadbeef), 0, Acceptance::withHeader },
        { "swapped magic halves", swapped, 0, Acceptance::refused },
        { "swapped magic halves, any raw size", swapped, -1, Acceptance::raw },
        { "second magic word wrong", secondHalfWrong, -1, Acceptance::refused },
        { "raw, size as expected", Bytes (81, 0), 81, Acceptance::raw },
        { "raw, other size", Bytes (80, 0), 81, Acceptance::refused },
        { "raw, expected size 0", Bytes (81, 0), 0, Acceptance::refused },
        { "magic, 4 bytes", file (4, 4), -1, Acceptance::refused },
        { "largest accepted", file (1024 * 1024, 1024 * 1024), 0, Acceptance::withHeader },
        { "larger than 1 MiB", file (1024 * 1024 + 1, 1024 * 1024 + 1), 0, Acceptance::refused },
        { "raw larger than 1 MiB", Bytes (1024 * 1024 + 1, 0), -1, Acceptance::refused },
    };

    // createTempFile only picks an unused name; the directory is made here and removed at the end.
    const auto folder = juce::File::createTempFile ("presetformat");
    ASSERT_TRUE (folder.createDirectory());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (PresetFileFormat::accept (c.bytes.data(), (juce::int64) c.bytes.size(), c.expectedRawSize), c.expected);

        // The same answer from disk, where only the size and the first 16 bytes are read.
        const auto f = folder.getChildFile ("candidate.torvekpreset");
        ASSERT_TRUE (f.replaceWithData (c.bytes.data(), c.bytes.size()));
        EXPECT_EQ (PresetFileFormat::acceptFile (f, c.expectedRawSize), c.expected);

        juce::MemoryBlock block (c.bytes.data(), c.bytes.size());
        // stripHeader must agree with accept: it returns true for everything but refused input,
        // and it shortens the block by 16 bytes only for headed input, leaving raw and refused
        // bytes as they were.
        const bool kept = PresetFileFormat::stripHeader (block, c.expectedRawSize);
        EXPECT_EQ (kept, c.expected != Acceptance::refused);

        const size_t expectedSize = c.expected == Acceptance::withHeader ? c.bytes.size() - 16 : c.bytes.size();
        EXPECT_EQ (block.getSize(), expectedSize);

        if (c.expected == Acceptance::withHeader)
        {
            EXPECT_EQ (toBytes (block), Bytes (c.bytes.begin() + 16, c.bytes.end()));
        }
    }

    // A missing path and a directory are both refused.
    EXPECT_EQ (PresetFileFormat::acceptFile (folder.getChildFile ("missing.torvekpreset"), -1), Acceptance::refused);
    EXPECT_EQ (PresetFileFormat::acceptFile (folder, -1), Acceptance::refused);
    EXPECT_TRUE (folder.deleteRecursively());
}

TEST (PresetFileFormat, LoadingRefusesWhatNoPresetCanBe)
{
    const auto folder = juce::File::createTempFile ("presetload");
    ASSERT_TRUE (folder.createDirectory());

    const auto small = folder.getChildFile ("a.torvekpreset");
    const auto bytes = file (97, 97);
    ASSERT_TRUE (small.replaceWithData (bytes.data(), bytes.size()));
    // loadFile returns the whole file, header included. It returns null for a file over 1 MiB, a
    // missing path or a directory.
    auto loaded = PresetFileFormat::loadFile (small);
    ASSERT_NE (loaded, nullptr);
    EXPECT_EQ (toBytes (*loaded), bytes);

    const auto large = folder.getChildFile ("b.torvekpreset");
    ASSERT_TRUE (large.replaceWithData (Bytes (1024 * 1024 + 1, 1).data(), 1024 * 1024 + 1));
    EXPECT_EQ (PresetFileFormat::loadFile (large), nullptr);

    EXPECT_EQ (PresetFileFormat::loadFile (folder.getChildFile ("missing")), nullptr);
    EXPECT_EQ (PresetFileFormat::loadFile (folder), nullptr);
    EXPECT_TRUE (folder.deleteRecursively());
}

TEST (PresetFileFormat, InsertingAHeaderKeepsTheBlockAndCountsItsSize)
{
    // For each size, including an empty block, the header's size field is the block's size plus
    // 16, so 81 bytes are written as 97.
    for (const size_t size : { 0u, 1u, 81u, 89u, 1000u })
    {
        juce::MemoryBlock block (size, false);

        for (size_t i = 0; i < size; ++i)
            static_cast<std::uint8_t*> (block.getData())[i] = (std::uint8_t) (i * 7);

        const auto original = toBytes (block);
        // The one-argument form used in the first test wrote this same format word.
        PresetFileFormat::insertHeader (block, 0x01000000);

        const auto expectedHeader = header (0x50786577, 0x4E337264, 0x01000000, (std::uint32_t) size + 16);
        const auto bytes = toBytes (block);
        ASSERT_EQ (bytes.size(), size + 16);
        EXPECT_EQ (Bytes (bytes.begin(), bytes.begin() + 16), expectedHeader);
        EXPECT_EQ (Bytes (bytes.begin() + 16, bytes.end()), original);
    }
}
