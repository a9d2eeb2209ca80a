/*
 * Packs a folder into one archive file. packFolder lists the regular files under the folder and
 * sorts them by relative name. It reads each file and hands it to an AssetArchiveWriter through
 * addEntry. build then lays out the whole archive in memory: a first pass works out and checks
 * every offset, and a second fills the header, name slots, offset table, size table and data. The
 * bytes go to a ".partial" file beside the output, and the output itself is touched only by the
 * final rename. Every failure returns false with its message in the caller's error string.
 */
#include "qva-pack/AssetArchiveWriter.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <system_error>

namespace torvek
{
    namespace
    {
        // Four bytes of magic, four of entry count, then 24 reserved bytes left zero.
        constexpr std::size_t headerSize = 32;
        constexpr std::size_t nameSize = 64;
        // Offsets and sizes are stored as signed 32-bit values, so neither may pass 2147483647.
        constexpr std::uint64_t largestField = (std::uint64_t) std::numeric_limits<std::int32_t>::max();

        // Writes little-endian whatever the host order: 0x12345678 becomes 78 56 34 12. There is
        // no bounds check, so the caller must have sized out beforehand.
        void putUInt32 (std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
        {
            out[at] = (std::uint8_t) (v & 0xffu);
            out[at + 1] = (std::uint8_t) ((v >> 8) & 0xffu);
            out[at + 2] = (std::uint8_t) ((v >> 16) & 0xffu);
            out[at + 3] = (std::uint8_t) ((v >> 24) & 0xffu);
        }

        // The size is taken before reading, and the read must return exactly that many bytes and
        // then hit end of file. A file that shrank or grew in between is therefore refused rather
        // than packed half-changed.
        bool readFile (const std::filesystem::path& path, std::vector<std::uint8_t>& data, std::string& error)
        {
            std::error_code ec;
            const auto size = std::filesystem::file_size (path, ec);
            std::ifstream in (path, std::ios::binary);

            // ec catches a missing file or a failed size query; a false stream catches a failed
            // open.
            if (ec || ! in)
            {
                error = "cannot open " + path.string();
                return false;
            }

            data.resize ((std::size_t) size);

            if (! in.read (reinterpret_cast<char*> (data.data()), (std::streamsize) size) || in.peek() != std::ifstream::traits_type::eof())
            {
                error = "cannot read " + path.string() + " (did it change while being packed?)";
                return false;
            }

            return true;
        }
    }

    bool AssetArchiveWriter::addEntry (const std::string& name, std::vector<std::uint8_t> data, std::string& error)
    {
        if (name.empty())
        {
            error = "an entry needs a name";
            return false;
        }

        // At most 63 bytes, so the 64-byte slot always keeps at least one zero byte to end the
        // name.
        if (name.size() > maxNameBytes)
        {
            error = "name too long (" + std::to_string (name.size()) + " bytes, at most " + std::to_string (maxNameBytes) + "): " + name;
            return false;
        }

        // An embedded NUL would cut the name short for a reader of the NUL-padded slot.
        if (name.find ('\0') != std::string::npos)
        {
            error = "name holds a NUL byte";
            return false;
        }

        entries.push_back ({ name, std::move (data) });
        return true;
    }

    bool AssetArchiveWriter::build (std::vector<std::uint8_t>& archive, std::string& error) const
    {
        const auto count = (std::uint64_t) entries.size();
        // Data starts after the header plus 72 bytes per entry (64 for the name, 4 for the offset,
        // 4 for the size): 3 entries give 32 + 216 = 248.
        auto position = (std::uint64_t) headerSize + (nameSize + 8) * count;

        std::vector<std::uint64_t> offsets;
        offsets.reserve (entries.size());

        for (const auto& entry : entries)
        {
            // Every limit is checked before archive is touched, so a refusal leaves the caller's
            // vector as it was.
            if (position > largestField || (std::uint64_t) entry.data.size() > largestField)
            {
                error = "archive too large for 32-bit offsets and sizes at " + entry.name;
                return false;
            }

            offsets.push_back (position);
            position += entry.data.size();
        }

        // Zero fill supplies the reserved header bytes and the padding and terminator of every
        // name.
        archive.assign ((std::size_t) position, 0);
        archive[0] = 'r';
        archive[1] = 'a';
        archive[2] = 'v';
        archive[3] = 'q';
        putUInt32 (archive, 4, (std::uint32_t) count);

        // With 3 entries, the names fill bytes 32 to 223, the offsets start at 224, the sizes at
        // 236 and the data at 248, matching the position computed above.
        const auto offsetTable = headerSize + nameSize * entries.size();
        const auto sizeTable = offsetTable + 4 * entries.size();

        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            const auto& entry = entries[i];
            std::copy (entry.name.begin(), entry.name.end(), archive.begin() + (std::ptrdiff_t) (headerSize + nameSize * i));
            putUInt32 (archive, offsetTable + 4 * i, (std::uint32_t) offsets[i]);
            putUInt32 (archive, sizeTable + 4 * i, (std::uint32_t) entry.data.size());
            std::copy (entry.data.begin(), entry.data.end(), archive.begin() + (std::ptrdiff_t) offsets[i]);
        }

        return true;
    }

    bool packFolder (const std::filesystem::path& folder, const std::filesystem::path& output, std::string& error)
    {
        namespace fs = std::filesystem;
        std::error_code ec;

        if (! fs::is_directory (folder, ec))
        {
            error = "not a folder: " + folder.string();
            return false;
        }

        // Canonical forms let the output match the listed path even when it was given relative or
        // through "..", and they work for an output that does not exist yet.
        const auto outputPath = fs::weakly_canonical (output, ec);
        std::vector<std::pair<std::string, fs::path>> files;

        for (fs::recursive_directory_iterator it (folder, ec), end; it != end; it.increment (ec))
        {
            // A listing error ends the walk and is reported below instead of yielding a partial
            // archive.
            if (ec)
                break;

            if (! it->is_regular_file (ec))
                continue;

            // An archive written inside the folder it packs would otherwise pack an earlier copy
            // of itself.
            if (fs::weakly_canonical (it->path(), ec) == outputPath)
                continue;

            // generic_string puts "/" between the parts on every platform.
            files.emplace_back (it->path().lexically_relative (folder).generic_string(), it->path());
        }

        if (ec)
        {
            error = "cannot list " + folder.string() + ": " + ec.message();
            return false;
        }

        // Sorting makes the archive independent of the order the file system lists entries in.
        std::sort (files.begin(), files.end());

        AssetArchiveWriter writer;

        for (const auto& [name, path] : files)
        {
            std::vector<std::uint8_t> data;

            if (! readFile (path, data, error) || ! writer.addEntry (name, std::move (data), error))
                return false;
        }

        std::vector<std::uint8_t> archive;

        if (! writer.build (archive, error))
            return false;

        // A failed write leaves any existing output intact, since only the sibling ".partial" file
        // is written.
        auto partial = output;
        partial += ".partial";

        {
            std::ofstream out (partial, std::ios::binary | std::ios::trunc);
            out.write (reinterpret_cast<const char*> (archive.data()), (std::streamsize) archive.size());
            // Closing before the check makes a failure while flushing show up in the stream state.
            out.close();

            if (! out)
            {
                error = "cannot write " + partial.string();
                fs::remove (partial, ec);
                return false;
            }
        }

        fs::rename (partial, output, ec);

        if (ec)
        {
            error = "cannot replace " + output.string() + ": " + ec.message();
            fs::remove (partial, ec);
            return false;
        }

        return true;
    }
}
