#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace torvek
{
    /** Builds an asset archive: "ravq", the entry count (uint32), 24 zero bytes, the names in
        64-byte NUL-padded slots, the offsets and the sizes (int32, from the start of the file),
        then the data in entry order; all little-endian. */
    class AssetArchiveWriter
    {
    public:
        /** A name needs its terminating NUL inside its 64-byte slot. */
        static constexpr std::size_t maxNameBytes = 63;

        /** Adds an entry after the others. Refuses (false, with a reason) an empty name, a name
            of 64 bytes or more and a name holding a NUL. Duplicate names are stored as given;
            readers take the first. */
        bool addEntry (const std::string& name, std::vector<std::uint8_t> data, std::string& error);

        /** The whole archive; false (with a reason) when an offset or a size would not fit the
            format's signed 32 bits. */
        bool build (std::vector<std::uint8_t>& archive, std::string& error) const;

        std::size_t getNumEntries() const noexcept { return entries.size(); }

    private:
        struct Entry
        {
            std::string name;
            std::vector<std::uint8_t> data;
        };

        std::vector<Entry> entries;
    };

    /** Packs every regular file below folder, named by its path relative to folder with "/"
        between the parts, in byte order of those names, into the archive file output. The
        output file itself is never packed; it is replaced only once the archive is complete.
        Returns false with a reason on any failure. */
    bool packFolder (const std::filesystem::path& folder, const std::filesystem::path& output, std::string& error);
}
