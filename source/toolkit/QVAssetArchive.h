#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace torvek
{
    /** "Vimbrelle" / name below the system-wide application-data folder (with the
        "Application Support" level between them on macOS). */
    juce::File getSharedAppDataFile (const juce::String& name);

    /** Reader of the packed asset archive that supplies images and fonts by name.

        The file: "ravq", the entry count n (uint32), 24 reserved bytes, n names of 64 bytes
        (NUL-terminated), n offsets and n sizes (int32, from the start of the file), then the
        data; all little-endian. Whole-file mode reads everything at once; lazy mode reads the
        header and the index, and each entry on its first request, keeping it until released.

        The file is checked when it is opened: a missing, unreadable or malformed file gives an
        archive without entries, and an entry whose name is unterminated or whose bytes lie
        outside the file is left out. Anything absent is a null pointer with size 0; nothing is
        reported. Message thread only. */
    class QVAssetArchive
    {
    public:
        static constexpr int headerSize = 32;
        static constexpr int nameSize = 64;
        static constexpr int indexBytesPerEntry = nameSize + 4 + 4;

        QVAssetArchive (const juce::File& file, bool lazy);
        ~QVAssetArchive();

        /** The entry's bytes and their count, or nullptr and 0. The bytes belong to the archive:
            in whole-file mode until it is destroyed, in lazy mode until the name is released.
            Names are compared exactly, byte for byte. size may be null. */
        const void* getData (const char* name, int* size);

        /** Lazy mode: frees the name's cached bytes, so a later request reads them again. */
        void release (const char* name);

        bool isLazy() const noexcept { return lazy; }

        /** The entries that passed the checks at open. */
        int getNumEntries() const noexcept { return (int) entries.size(); }

    private:
        struct Entry
        {
            std::string name;
            juce::int64 offset = 0;
            int size = 0;
        };

        struct CachedEntry
        {
            juce::HeapBlock<char> data;
            int size = 0;
        };

        void readIndex (const juce::uint8* index, juce::int64 available, juce::int64 fileSize);
        const Entry* findEntry (const char* name) const;

        const bool lazy;
        std::map<std::string, CachedEntry> cache;
        std::unique_ptr<juce::FileInputStream> stream;
        juce::HeapBlock<juce::uint8> buffer;
        juce::int64 bufferSize = 0;
        std::vector<Entry> entries;

        JUCE_DECLARE_NON_COPYABLE (QVAssetArchive)
    };
}
