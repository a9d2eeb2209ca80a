// Feeds arbitrary bytes to the asset archive reader as a file, in whole-file and in lazy mode,
// and looks up the names its index claims to hold. Every returned byte is read, so that a
// pointer or a size outside the file shows up under AddressSanitizer.

#include "toolkit/QVAssetArchive.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
    /** One scratch file per fuzzing process, removed at exit. */
    struct ScratchFile
    {
        ScratchFile() : file (juce::File::createTempFile (".qva")) {}
        ~ScratchFile() { file.deleteFile(); }

        juce::File file;
    };

    std::vector<std::string> candidateNames (const std::uint8_t* data, std::size_t size)
    {
        std::vector<std::string> names { "", "fond_all.png", "presets/btn_presets_left_default.png" };

        // The names in the first slots of the index, as stored (possibly unterminated).
        for (std::size_t slot = 0; slot < 16; ++slot)
        {
            const auto start = 32 + 64 * slot;

            if (start >= size)
                break;

            std::string name;

            for (auto i = start; i < size && i < start + 64 && data[i] != 0; ++i)
                name.push_back ((char) data[i]);

            names.push_back (name);
        }

        // And whatever the last bytes spell.
        if (size > 0)
        {
            const auto tail = size < 24 ? size : 24;
            names.emplace_back (reinterpret_cast<const char*> (data + size - tail), tail);
        }
        return names;
    }

    volatile std::uint8_t sink = 0;

    void touch (const void* bytes, int size)
    {
        if (size < 0 || (bytes == nullptr && size != 0))
            std::abort();

        const auto* p = static_cast<const std::uint8_t*> (bytes);
        std::uint8_t sum = 0;

        for (int i = 0; i < size; ++i)
            sum = (std::uint8_t) (sum + p[i]);

        sink = sum;
    }

    void exercise (const juce::File& file, bool lazy, const std::vector<std::string>& names)
    {
        torvek::QVAssetArchive archive (file, lazy);

        for (const auto& name : names)
        {
            int size = -1;
            const auto* bytes = archive.getData (name.c_str(), &size);
            touch (bytes, size);

            if (bytes == nullptr && size != 0)
                std::abort();

            if (lazy)
            {
                int again = -1;

                if (archive.getData (name.c_str(), &again) != bytes || again != size)
                    std::abort();

                archive.release (name.c_str());
                touch (archive.getData (name.c_str(), &again), again);
            }
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static ScratchFile scratch;

    if (! scratch.file.replaceWithData (data, size))
        return 0;

    const auto names = candidateNames (data, size);
    exercise (scratch.file, false, names);
    exercise (scratch.file, true, names);
    return 0;
}
