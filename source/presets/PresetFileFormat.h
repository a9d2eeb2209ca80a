#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

namespace torvek
{
    /** A preset file: a 16-byte little-endian header, then a state block in preset form.

        | offset | bytes | field                                          |
        |--------|-------|------------------------------------------------|
        | 0      | 8     | magic "wexPdr3N"                               |
        | 8      | 4     | format word, 0x01000000 (not read back)        |
        | 12     | 4     | uint32 total size of the file, header included |

        Preset bytes come from disk, from the user's imports and from messages: every reader
        decides from the header and the size alone, so a candidate never has to be read whole. */
    struct PresetFileFormat
    {
        static constexpr std::uint32_t magicFirstWord = 0x50786577;  // "wexP"
        static constexpr std::uint32_t magicSecondWord = 0x4E337264; // "dr3N"
        static constexpr std::uint32_t formatWord = 0x01000000;
        static constexpr int headerSize = 16;

        /** A real preset is under a hundred bytes; nothing larger is ever read. */
        static constexpr juce::int64 maxFileSize = 1024 * 1024;

        /** Expected raw size that accepts a header-less block of any size. */
        static constexpr int anyRawSize = -1;

        enum class Acceptance
        {
            refused,
            withHeader,
            raw
        };

        /** The acceptance test. header holds the first min (16, totalSize) bytes of the data,
            totalSize is the size of the whole data. A block without the header is accepted
            only when expectedRawSize is anyRawSize or equals its size. */
        static Acceptance accept (const void* header, size_t headerBytes, juce::int64 totalSize, int expectedRawSize) noexcept;

        /** The acceptance test of a whole block in memory. */
        static Acceptance accept (const void* data, juce::int64 size, int expectedRawSize) noexcept;

        /** The acceptance test of a file: reads its size and at most its first 16 bytes. A file
            that cannot be read is refused. */
        static Acceptance acceptFile (const juce::File& file, int expectedRawSize);

        /** Puts the header in front of a state block, in place. */
        static void insertHeader (juce::MemoryBlock& block, std::uint32_t formatWordToWrite = formatWord);

        /** Applies the acceptance test and leaves the state block: the header is removed from an
            accepted file, a raw block stays as it is. Returns false, the block unchanged, when
            the test refuses it. */
        static bool stripHeader (juce::MemoryBlock& block, int expectedRawSize);

        /** The whole file, or nullptr when it does not exist, cannot be read or is larger than
            any preset can be. */
        static std::unique_ptr<juce::MemoryBlock> loadFile (const juce::File& file);
    };
}
