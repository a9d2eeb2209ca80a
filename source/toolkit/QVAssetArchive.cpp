/*
 * Reads an asset archive's index into a list of entries that pass bounds checks, then serves each
 * entry's bytes by name. In whole-file mode the constructor loads the entire file into buffer, and
 * getData returns pointers into it. In lazy mode only the header and index are loaded and the
 * stream stays open. getData then reads each entry into a map keyed by name, where it stays until
 * release erases it. Both modes build entries through readIndex, which runs only from the
 * constructor, and look names up with findEntry's linear scan. getSharedAppDataFile only builds a
 * path and touches no archive.
 */
#include "toolkit/QVAssetArchive.h"

#include <cstring>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

namespace torvek
{
    namespace
    {
        constexpr juce::uint32 archiveMagic = 0x71766172; // "ravq" read little-endian

        juce::uint32 readUInt32 (const juce::uint8* p) noexcept
        {
            // Assembles the value little-endian whatever the host byte order: bytes 01 00 00 00
            // give 1.
            return (juce::uint32) p[0] | ((juce::uint32) p[1] << 8) | ((juce::uint32) p[2] << 16) | ((juce::uint32) p[3] << 24);
        }

        juce::int32 readInt32 (const juce::uint8* p) noexcept
        {
            const auto bits = readUInt32 (p);
            juce::int32 result;
            // Copies the bits unchanged, so 0xFFFFFFFF becomes -1, which readIndex skips as a
            // negative offset or size.
            std::memcpy (&result, &bits, sizeof (result));
            return result;
        }

        bool isRegularFile (const juce::File& file)
        {
           #if JUCE_WINDOWS
            // On Windows only existence is checked.
            return file.existsAsFile();
           #else
            // A device or a pipe could block or never end.
            struct stat info;
            return file.existsAsFile() && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
           #endif
        }

        /** Reads exactly count bytes, in pieces the stream's int-sized reads can take. */
        bool readFully (juce::InputStream& input, void* destination, juce::int64 count)
        {
            auto* out = static_cast<char*> (destination);

            while (count > 0)
            {
                // Each piece is at most 2^30 bytes, so it fits the int that read takes. E.g. 3 GiB
                // is read in three pieces.
                const auto chunk = (int) juce::jmin (count, (juce::int64) (1 << 30));
                const auto got = input.read (out, chunk);

                // A short read, such as end of file or an error, fails the whole request.
                if (got != chunk)
                    return false;

                out += chunk;
                count -= chunk;
            }

            return true;
        }
    }

    juce::File getSharedAppDataFile (const juce::String& name)
    {
        auto folder = juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);

#if JUCE_MAC
        folder = folder.getChildFile ("Application Support");
#endif

        return folder.getChildFile ("Vimbrelle").getChildFile (name);
    }

    QVAssetArchive::QVAssetArchive (const juce::File& file, bool lazyMode)
        : lazy (lazyMode)
    {
        // Each early return leaves entries empty, so every getData returns nullptr with size 0.
        if (! isRegularFile (file))
            return;

        stream = std::make_unique<juce::FileInputStream> (file);

        if (! stream->openedOk())
        {
            // Dropping the stream keeps lazy getData from reading through a failed stream; it
            // checks for nullptr.
            stream.reset();
            return;
        }

        const auto fileSize = stream->getTotalLength();

        if (! lazy)
        {
            // An empty file gets no buffer and no entries.
            if (fileSize <= 0)
                return;

            buffer.malloc ((size_t) fileSize);

            if (buffer == nullptr || ! readFully (*stream, buffer.get(), fileSize))
            {
                buffer.free();
                return;
            }

            bufferSize = fileSize;
            // Here readIndex also performs the magic check, reading from the loaded buffer.
            readIndex (buffer.get(), bufferSize, fileSize);
            return;
        }

        if (fileSize < headerSize)
            return;

        juce::uint8 start[8];

        // The first 8 bytes are the magic and the entry count.
        if (! readFully (*stream, start, (juce::int64) sizeof (start)) || readUInt32 (start) != archiveMagic)
            return;

        const auto count = (juce::int64) readUInt32 (start + 4);
        // Uses 64 bits, because a count up to 2^32 - 1 times 72 would overflow 32 bits. E.g. 10
        // entries need 32 + 720 = 752 bytes.
        const auto indexSize = headerSize + indexBytesPerEntry * count;

        if (indexSize > fileSize)
            return;

        buffer.malloc ((size_t) indexSize);

        // Rewinds so the buffer starts at the header, matching the layout readIndex expects.
        if (buffer == nullptr || ! stream->setPosition (0) || ! readFully (*stream, buffer.get(), indexSize))
        {
            buffer.free();
            return;
        }

        bufferSize = indexSize;
        readIndex (buffer.get(), bufferSize, fileSize);
    }

    QVAssetArchive::~QVAssetArchive() = default;

    void QVAssetArchive::readIndex (const juce::uint8* index, juce::int64 available, juce::int64 fileSize)
    {
        if (available < headerSize || readUInt32 (index) != archiveMagic)
            return;

        const auto count = (juce::int64) readUInt32 (index + 4);

        // 64-bit arithmetic: a count near 2^32 must not wrap around.
        if (headerSize + indexBytesPerEntry * count > juce::jmin (available, fileSize))
            return;

        const auto* names = index + headerSize;
        // The index holds three arrays in sequence: names, offsets, sizes. With 3 entries, offsets
        // start at byte 32 + 192 = 224 and sizes at 236.
        const auto* offsets = names + nameSize * count;
        const auto* sizes = offsets + 4 * count;

        entries.reserve ((size_t) count);

        for (juce::int64 i = 0; i < count; ++i)
        {
            const auto* name = reinterpret_cast<const char*> (names + nameSize * i);
            // strnlen stops at nameSize, so an unterminated name is never read past its 64 bytes.
            const auto nameLength = ::strnlen (name, (size_t) nameSize);

            if (nameLength == (size_t) nameSize)
                continue;

            const auto offset = readInt32 (offsets + 4 * i);
            const auto size = readInt32 (sizes + 4 * i);

            // An entry must end within the file: offset 100 with size 50 in a 140-byte file is
            // skipped. Zero-size entries are kept.
            if (offset < 0 || size < 0 || (juce::int64) offset + (juce::int64) size > fileSize)
                continue;

            // Duplicate names are all stored; findEntry returns the first.
            entries.push_back ({ std::string (name, nameLength), (juce::int64) offset, (int) size });
        }
    }

    const QVAssetArchive::Entry* QVAssetArchive::findEntry (const char* name) const
    {
        // The first of several entries with one name wins.
        for (const auto& entry : entries)
            if (entry.name == name)
                return &entry;

        return nullptr;
    }

    const void* QVAssetArchive::getData (const char* name, int* size)
    {
        // Zeroed first, so every failure path below reports size 0.
        if (size != nullptr)
            *size = 0;

        if (name == nullptr)
            return nullptr;

        if (lazy)
        {
            if (const auto cached = cache.find (name); cached != cache.end())
            {
                if (size != nullptr)
                    *size = cached->second.size;

                return cached->second.data.get();
            }
        }

        const auto* entry = findEntry (name);

        if (entry == nullptr)
            return nullptr;

        if (! lazy)
        {
            if (size != nullptr)
                *size = entry->size;

            // Points into buffer, so it lives until the archive is destroyed.
            return buffer.get() + entry->offset;
        }

        CachedEntry loaded;
        // At least one byte is allocated, so a found zero-size entry still returns a non-null
        // pointer with size 0.
        loaded.data.malloc ((size_t) juce::jmax (1, entry->size));
        loaded.size = entry->size;

        // The file may have changed since it was opened.
        if (loaded.data == nullptr || stream == nullptr || ! stream->setPosition (entry->offset) || ! readFully (*stream, loaded.data.get(), entry->size))
            return nullptr;

        // Map nodes do not move, so pointers returned for other names survive this insertion.
        auto& stored = cache[entry->name];
        stored = std::move (loaded);

        if (size != nullptr)
            *size = stored.size;

        return stored.data.get();
    }

    void QVAssetArchive::release (const char* name)
    {
        // Erasing frees the block, and any pointer returned earlier for that name becomes invalid.
        // In whole-file mode this does nothing.
        if (lazy && name != nullptr)
            cache.erase (name);
    }
}
