/*
 * Decides whether bytes are a preset from the first 16 bytes and the total size only, and adds,
 * strips and reads the 16-byte header. The pointer-based accept holds the whole test. The block
 * and file overloads only gather the header bytes and the size for it. stripHeader and loadFile
 * build on them.
 */
#include "presets/PresetFileFormat.h"

namespace torvek
{
    PresetFileFormat::Acceptance PresetFileFormat::accept (const void* header,
        size_t headerBytes,
        juce::int64 totalSize,
        int expectedRawSize) noexcept
    {
        // Four bytes are the least the first magic word can be read from. headerBytes must cover
        // the whole header, or all of a shorter block.
        if (header == nullptr || totalSize < 4 || totalSize > maxFileSize
            || headerBytes < (size_t) juce::jmin ((juce::int64) headerSize, totalSize))
            return Acceptance::refused;

        const auto* bytes = static_cast<const std::uint8_t*> (header);

        if (juce::ByteOrder::littleEndianInt (bytes) == magicFirstWord)
        {
            // The size test comes first, so offsets 4 and 12 are read only when all 16 bytes are
            // there. The format word at offset 8 is not checked. For example, a 96-byte file is
            // accepted only when its size field reads 96.
            if (totalSize <= headerSize
                || juce::ByteOrder::littleEndianInt (bytes + 4) != magicSecondWord
                || (juce::int64) juce::ByteOrder::littleEndianInt (bytes + 12) != totalSize)
                return Acceptance::refused;

            return Acceptance::withHeader;
        }

        // Data whose first word does not match is judged as a raw state block by its size alone.
        if (expectedRawSize == anyRawSize || totalSize == (juce::int64) expectedRawSize)
            return Acceptance::raw;

        return Acceptance::refused;
    }

    PresetFileFormat::Acceptance PresetFileFormat::accept (const void* data, juce::int64 size, int expectedRawSize) noexcept
    {
        if (size < 0)
            return Acceptance::refused;

        return accept (data, (size_t) juce::jmin ((juce::int64) headerSize, size), size, expectedRawSize);
    }

    PresetFileFormat::Acceptance PresetFileFormat::acceptFile (const juce::File& file, int expectedRawSize)
    {
        if (! file.existsAsFile())
            return Acceptance::refused;

        const auto size = file.getSize();

        if (size < 4 || size > maxFileSize)
            return Acceptance::refused;

        juce::FileInputStream in (file);

        if (in.failedToOpen())
            return Acceptance::refused;

        // Zeroed, so a file shorter than 16 bytes leaves no unset bytes; only wanted of them are
        // passed on.
        std::uint8_t header[headerSize] {};
        const auto wanted = (int) juce::jmin ((juce::int64) headerSize, size);

        if (in.read (header, wanted) != wanted)
            return Acceptance::refused;

        return accept (header, (size_t) wanted, size, expectedRawSize);
    }

    void PresetFileFormat::insertHeader (juce::MemoryBlock& block, std::uint32_t formatWordToWrite)
    {
        juce::MemoryBlock header;

        {
            // JUCE output streams write integers little-endian. The stream is scoped so that its
            // bytes are in header before the insert. The size field counts the header, so an
            // 80-byte state gives 96.
            juce::MemoryOutputStream out (header, false);
            out.writeInt ((int) magicFirstWord);
            out.writeInt ((int) magicSecondWord);
            out.writeInt ((int) formatWordToWrite);
            out.writeInt ((int) (std::uint32_t) (block.getSize() + headerSize));
        }

        block.insert (header.getData(), header.getSize(), 0);
    }

    bool PresetFileFormat::stripHeader (juce::MemoryBlock& block, int expectedRawSize)
    {
        switch (accept (block.getData(), (juce::int64) block.getSize(), expectedRawSize))
        {
            case Acceptance::withHeader:
                block.removeSection (0, headerSize);
                return true;

            case Acceptance::raw:
                return true;

            case Acceptance::refused:
            default:
                return false;
        }
    }

    std::unique_ptr<juce::MemoryBlock> PresetFileFormat::loadFile (const juce::File& file)
    {
        if (! file.existsAsFile() || file.getSize() > maxFileSize)
            return nullptr;

        auto data = std::make_unique<juce::MemoryBlock>();

        // Read through a bounded stream: the file may have grown since its size was taken.
        juce::FileInputStream in (file);

        if (in.failedToOpen())
            return nullptr;

        // Reading one byte over the limit is enough to show that a file grew past it.
        in.readIntoMemoryBlock (*data, (ssize_t) maxFileSize + 1);

        if ((juce::int64) data->getSize() > maxFileSize || in.getStatus().failed())
            return nullptr;

        return data;
    }
}
