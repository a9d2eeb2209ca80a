/*
 * Tests the asset archive writer, folder packing and its command-line tool, and the QVAssetArchive
 * reader in both modes: lazy when its second argument is true, whole-file otherwise. Archives are
 * either built by the writer or assembled byte by byte by rawArchive in the same layout: a 32-byte
 * header with magic and entry count, then 64-byte name slots, 32-bit offsets, 32-bit sizes and
 * data. This lets damaged indexes reach the reader. ArchiveFiles gives every test its own
 * temporary folder and deletes it afterwards. Parameterised suites repeat cases in both reader
 * modes.
 */
#include "ToolkitTestSupport.h"

#include "qva-pack/AssetArchiveWriter.h"
#include "toolkit/QVAssetArchive.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using namespace torvek;
using namespace torvek::test;

namespace
{
    using Bytes = std::vector<std::uint8_t>;

    Bytes bytesOf (const std::string& text)
    {
        return Bytes (text.begin(), text.end());
    }

    // Takes a by value and returns it grown, so bytesOf ("x") + Bytes (3, 0) yields a new vector
    // and leaves b untouched.
    Bytes operator+ (Bytes a, const Bytes& b)
    {
        a.insert (a.end(), b.begin(), b.end());
        return a;
    }

    // Little-endian, low byte first: 176 becomes b0 00 00 00. It writes in place, so bytes at
    // through at + 3 must already exist.
    void putInt32 (Bytes& out, std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out[at + (std::size_t) i] = (std::uint8_t) (v >> (8 * i));
    }

    /** An archive with any index at all, for damaged files: names are copied into their
        64-byte slots as given (up to 64 bytes, unterminated when 64). */
    struct RawEntry
    {
        std::string name;
        std::uint32_t offset;
        std::uint32_t size;
    };

    // Writes `count` into the header regardless of entries.size(), so the index can disagree with
    // the count. For n entries, names sit at 32 + 64 i, offsets at 32 + 64 n + 4 i and sizes at 32
    // + 68 n + 4 i, and data starts at 32 + 72 n. With n = 2 that gives names at 32 and 96,
    // offsets at 160, sizes at 168 and data at 176. Offsets are absolute file positions.
    Bytes rawArchive (std::uint32_t count, const std::vector<RawEntry>& entries, const Bytes& data)
    {
        const auto n = entries.size();
        // The zero fill leaves the rest of the header blank and ends every name shorter than 64
        // bytes with a nul.
        Bytes out (32 + 72 * n, 0);
        std::memcpy (out.data(), "ravq", 4);
        putInt32 (out, 4, count);

        for (std::size_t i = 0; i < n; ++i)
        {
            std::memcpy (out.data() + 32 + 64 * i, entries[i].name.data(), std::min<std::size_t> (64, entries[i].name.size()));
            putInt32 (out, 32 + 64 * n + 4 * i, entries[i].offset);
            putInt32 (out, 32 + 68 * n + 4 * i, entries[i].size);
        }

        out.insert (out.end(), data.begin(), data.end());
        return out;
    }

    // Writer failures are reported through EXPECT and do not stop the test; whatever the writer
    // built is returned.
    Bytes buildArchive (const std::vector<std::pair<std::string, std::string>>& entries)
    {
        AssetArchiveWriter writer;
        std::string error;

        for (const auto& [name, data] : entries)
            EXPECT_TRUE (writer.addEntry (name, bytesOf (data), error)) << error;

        Bytes archive;
        EXPECT_TRUE (writer.build (archive, error)) << error;
        return archive;
    }

    class ArchiveFiles : public ::testing::Test
    {
    protected:
        ArchiveFiles()
        {
            // Test processes run in parallel: each needs a folder of its own.
            folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("torvek-archive-test-" + juce::Uuid().toString());
            folder.createDirectory();
        }

        ~ArchiveFiles() override
        {
            folder.deleteRecursively();
        }

        // Creates missing parent folders and replaces the file as a whole, unlike
        // overwriteInPlace.
        juce::File write (const Bytes& bytes, const juce::String& name = "Assets.qva")
        {
            auto file = folder.getChildFile (name);
            file.getParentDirectory().createDirectory();
            file.replaceWithData (bytes.data(), bytes.size());
            return file;
        }

        /** Changes the bytes of the open file itself (a replacement would be a new file). */
        static void overwriteInPlace (const juce::File& file, const Bytes& bytes)
        {
            // Opening for input and output does not truncate, so writing starts at byte 0 of the
            // existing file. With bytes of equal length, the file keeps its size.
            std::fstream out (file.getFullPathName().toStdString(), std::ios::in | std::ios::out | std::ios::binary);
            out.write (reinterpret_cast<const char*> (bytes.data()), (std::streamsize) bytes.size());
            ASSERT_TRUE (out.good());
        }

        /** The entry's bytes as text, or "<absent>" when the archive yields null with size 0. */
        static std::string lookUp (QVAssetArchive& archive, const std::string& name)
        {
            // size starts at -1, so a reader that leaves it untouched on a miss shows up as "<null
            // with size -1>" rather than as absent.
            int size = -1;
            const auto* data = archive.getData (name.c_str(), &size);

            if (data == nullptr)
                return size == 0 ? "<absent>" : "<null with size " + std::to_string (size) + ">";

            // Copies exactly size bytes, since entry data has no terminator; an empty entry gives
            // "" rather than "<absent>".
            return std::string (static_cast<const char*> (data), (std::size_t) size);
        }

        juce::File folder;
    };

    // The bool parameter is the reader's lazy flag.
    class ArchiveModes : public ArchiveFiles
                       , public ::testing::WithParamInterface<bool>
    {
    };

    std::string modeName (const ::testing::TestParamInfo<bool>& info)
    {
        return info.param ? "Lazy" : "WholeFile";
    }
}

TEST (AssetArchiveWriter, LaysOutHeaderIndexAndData)
{
    const auto archive = buildArchive ({ { "a.png", "xyz" }, { "presets/b.ttf", "12" } });

    // With two entries the index ends at 32 + 2 * 72 = 176, so "xyz" lies at 176 with size 3 and
    // "12" right after, at 179 with size 2.
    Bytes expected (32 + 2 * 72, 0);
    std::memcpy (expected.data(), "ravq", 4);
    putInt32 (expected, 4, 2);
    std::memcpy (expected.data() + 32, "a.png", 5);
    std::memcpy (expected.data() + 96, "presets/b.ttf", 13);
    putInt32 (expected, 160, 176);
    putInt32 (expected, 164, 179);
    putInt32 (expected, 168, 3);
    putInt32 (expected, 172, 2);
    const auto data = bytesOf ("xyz12");
    expected.insert (expected.end(), data.begin(), data.end());

    EXPECT_EQ (archive, expected);
}

TEST (AssetArchiveWriter, RefusesNamesThatCannotBeStored)
{
    AssetArchiveWriter writer;
    std::string error;

    // A 63-byte name fits its 64-byte slot with a terminator and 64 bytes do not. Empty names and
    // names with an embedded nul are refused too, leaving one entry.
    EXPECT_TRUE (writer.addEntry (std::string (63, 'n'), {}, error));
    EXPECT_FALSE (writer.addEntry (std::string (64, 'n'), {}, error));
    EXPECT_NE (error.find ("64 bytes"), std::string::npos) << error;
    EXPECT_FALSE (writer.addEntry ("", {}, error));
    EXPECT_FALSE (writer.addEntry (std::string ("a\0b", 3), {}, error));
    EXPECT_EQ (writer.getNumEntries(), 1u);
}

TEST_P (ArchiveModes, FindsEntriesByExactName)
{
    const std::string longName (63, 'L');
    // Both dup.png entries are stored and the first wins. The misses show that matching is exact,
    // case-sensitive and on the whole stored path, with no prefix, suffix or trailing space
    // allowed.
    auto file = write (buildArchive ({ { "fond_all.png", "background" },
        { "presets/btn_presets_left_default.png", "arrow" },
        { "dup.png", "first" },
        { "dup.png", "second" },
        { longName, "long" },
        { "empty.ttf", "" } }));

    QVAssetArchive archive (file, GetParam());
    EXPECT_EQ (archive.isLazy(), GetParam());
    EXPECT_EQ (archive.getNumEntries(), 6);

    EXPECT_EQ (lookUp (archive, "fond_all.png"), "background");
    EXPECT_EQ (lookUp (archive, "presets/btn_presets_left_default.png"), "arrow");
    EXPECT_EQ (lookUp (archive, "dup.png"), "first");
    EXPECT_EQ (lookUp (archive, longName), "long");
    EXPECT_EQ (lookUp (archive, "empty.ttf"), "");

    for (const auto& miss : { std::string ("Fond_all.png"),
             std::string ("fond_all"),
             std::string ("fond_all.png "),
             std::string ("btn_presets_left_default.png"),
             std::string(),
             longName + "X",
             std::string (62, 'L') })
        EXPECT_EQ (lookUp (archive, miss), "<absent>") << miss;

    // A null name gives null, and the size pointer may be null on a hit.
    EXPECT_EQ (archive.getData (nullptr, nullptr), nullptr);
    EXPECT_NE (archive.getData ("fond_all.png", nullptr), nullptr);
}

TEST_P (ArchiveModes, EmptyOrWrongArchivesHoldNothing)
{
    // An archive with no entries and a 64-byte file whose first four bytes are not the magic both
    // hold nothing and accept release of an unknown name.
    for (const auto& bytes : { buildArchive ({}), bytesOf ("qvar") + Bytes (60, 0) })
    {
        QVAssetArchive archive (write (bytes), GetParam());
        EXPECT_EQ (archive.getNumEntries(), 0);
        EXPECT_EQ (lookUp (archive, "fond_all.png"), "<absent>");
        archive.release ("fond_all.png");
    }

    // A file that does not exist and a default-constructed File both read as an empty archive.
    QVAssetArchive missing (folder.getChildFile ("nothing.qva"), GetParam());
    EXPECT_EQ (lookUp (missing, "fond_all.png"), "<absent>");
    missing.release ("fond_all.png");

    QVAssetArchive none (juce::File(), GetParam());
    EXPECT_EQ (lookUp (none, "fond_all.png"), "<absent>");
}

namespace
{
    struct HostileCase
    {
        const char* name;
        Bytes bytes;
        std::vector<std::pair<std::string, std::string>> expected;
    };

    std::vector<HostileCase> hostileCases()
    {
        const auto magic = bytesOf ("ravq");
        const auto data = bytesOf ("0123456789");
        // Data starts right after a two-entry index, at 176, and is ten bytes long, so these files
        // end at 186.
        const auto dataStart = (std::uint32_t) (32 + 72 * 2);

        // In EntryPastTheEnd "a" would end at 187, one byte past the end, while "b" ends exactly
        // at 186. A size-0 entry at 186 is allowed and one at 187 is not. CountBeyondTheFile needs
        // a 248-byte index in a 186-byte file and empties the whole archive. A 64-byte
        // unterminated name matches neither its 64- nor its 63-byte form. An invalid first "a"
        // lets the valid second one at 180 be found, and offset 0 reads the header's own magic.
        return {
            { "Empty", {}, { { "a", "<absent>" } } },
            { "SevenBytes", magic + Bytes { 1, 0, 0 }, { { "a", "<absent>" } } },
            { "ThirtyOneBytesWithMagic", magic + Bytes (27, 0), { { "a", "<absent>" } } },
            { "HugeCount", rawArchive (0x7fffffff, {}, {}), { { "a", "<absent>" } } },
            { "CountThatWrapsIn32Bits", rawArchive (0xffffffff, {}, Bytes (200, 0)), { { "a", "<absent>" } } },
            { "CountBeyondTheFile", rawArchive (3, { { "a", dataStart, 2 }, { "b", dataStart + 2, 2 } }, data), { { "a", "<absent>" } } },
            { "EntryPastTheEnd",
                rawArchive (2, { { "a", dataStart, 11 }, { "b", dataStart + 2, 8 } }, data),
                { { "a", "<absent>" }, { "b", "23456789" } } },
            { "EntryStartingPastTheEnd",
                rawArchive (2, { { "a", dataStart + 11, 0 }, { "b", dataStart + 10, 0 } }, data),
                { { "a", "<absent>" }, { "b", "" } } },
            { "NegativeSize",
                rawArchive (2, { { "a", dataStart, 0xffffffff }, { "b", dataStart, 1 } }, data),
                { { "a", "<absent>" }, { "b", "0" } } },
            { "NegativeOffset",
                rawArchive (2, { { "a", 0xfffffff0, 4 }, { "b", dataStart, 1 } }, data),
                { { "a", "<absent>" }, { "b", "0" } } },
            { "HugeOffsetAndSize",
                rawArchive (2, { { "a", 0x7ffffff0, 0x7ffffff0 }, { "b", dataStart, 1 } }, data),
                { { "a", "<absent>" }, { "b", "0" } } },
            { "UnterminatedName",
                rawArchive (2, { { std::string (64, 'u'), dataStart, 2 }, { "b", dataStart + 2, 2 } }, data),
                { { std::string (64, 'u'), "<absent>" }, { std::string (63, 'u'), "<absent>" }, { "b", "23" } } },
            { "InvalidFirstOfTwoEqualNames",
                rawArchive (2, { { "a", dataStart, 100 }, { "a", dataStart + 4, 3 } }, data),
                { { "a", "456" } } },
            { "EntryOverlappingTheIndex",
                rawArchive (2, { { "a", 0, 4 }, { "b", dataStart, 1 } }, data),
                { { "a", "ravq" }, { "b", "0" } } },
        };
    }

    struct HostileParam
    {
        HostileCase hostile;
        bool lazy;
    };

    class HostileArchiveTest : public ArchiveFiles
                             , public ::testing::WithParamInterface<HostileParam>
    {
    };

    // Lets gtest show the parameter in messages by case and mode instead of dumping its bytes.
    void PrintTo (const HostileParam& param, std::ostream* out)
    {
        *out << param.hostile.name << (param.lazy ? " (lazy)" : " (whole file)");
    }

    // Gives names such as "EntryPastTheEndLazy"; gtest needs them unique and made of letters,
    // digits and underscores.
    std::string hostileName (const ::testing::TestParamInfo<HostileParam>& info)
    {
        return std::string (info.param.hostile.name) + (info.param.lazy ? "Lazy" : "WholeFile");
    }

    std::vector<HostileParam> hostileParams()
    {
        std::vector<HostileParam> result;

        // Every case runs in both modes, so 14 cases give 28 tests.
        for (const auto& c : hostileCases())
            for (const auto lazy : { false, true })
                result.push_back ({ c, lazy });

        return result;
    }
}

TEST_P (HostileArchiveTest, DamagedPartsAreAbsentAndSoundPartsStillRead)
{
    const auto& param = GetParam();
    QVAssetArchive archive (write (param.hostile.bytes), param.lazy);

    for (const auto& [name, expected] : param.hostile.expected)
    {
        EXPECT_EQ (lookUp (archive, name), expected) << name;
        EXPECT_EQ (lookUp (archive, name), expected) << name; // again, from the cache when lazy
        // Releasing after each name also covers freeing absent and damaged entries.
        archive.release (name.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P (Files,
    HostileArchiveTest,
    ::testing::ValuesIn (hostileParams()),
    hostileName);

TEST_P (ArchiveModes, ADirectoryIsNoArchive)
{
    // A folder bearing the archive's name must read as an empty archive.
    auto directory = folder.getChildFile ("Assets.qva");
    directory.createDirectory();

    QVAssetArchive archive (directory, GetParam());
    EXPECT_EQ (lookUp (archive, "a"), "<absent>");
}

TEST_F (ArchiveFiles, LazyModeReadsOnceUntilReleased)
{
    const auto original = buildArchive ({ { "knob.png", "AAAA" }, { "font.ttf", "BBBB" } });
    auto file = write (original);
    QVAssetArchive archive (file, true);

    int size = 0;
    // The pointer is kept to show that a later lookup returns the same buffer.
    const auto* first = archive.getData ("knob.png", &size);
    ASSERT_NE (first, nullptr);

    // The file changes under the reader: the cached entry does not...
    auto changed = original;
    // The data ends with the two four-byte entries, knob.png then font.ttf, so the last eight
    // bytes hold both; writing in place keeps the file the reader opened.
    std::memcpy (changed.data() + changed.size() - 8, "CCCCDDDD", 8);
    overwriteInPlace (file, changed);

    EXPECT_EQ (archive.getData ("knob.png", &size), first);
    EXPECT_EQ (lookUp (archive, "knob.png"), "AAAA");

    // ...until it is released and read again.
    archive.release ("knob.png");
    EXPECT_EQ (lookUp (archive, "knob.png"), "CCCC");
    // font.ttf had not been read before the change, so it shows the new bytes without a release.
    EXPECT_EQ (lookUp (archive, "font.ttf"), "DDDD");
}

TEST_F (ArchiveFiles, WholeFileModeKeepsWhatItRead)
{
    const auto original = buildArchive ({ { "knob.png", "AAAA" } });
    auto file = write (original);
    QVAssetArchive archive (file, false);

    // Whole-file mode read everything when it opened, so neither the replaced file nor a release
    // loses the entry.
    file.replaceWithText ("gone");
    archive.release ("knob.png");
    EXPECT_EQ (lookUp (archive, "knob.png"), "AAAA");
}

TEST_F (ArchiveFiles, LazyEntryCutOffAfterOpeningIsAbsent)
{
    auto file = write (buildArchive ({ { "knob.png", std::string (1000, 'k') }, { "font.ttf", "font" } }));
    QVAssetArchive archive (file, true);

    // Keep the index but cut the data short.
    std::filesystem::resize_file (file.getFullPathName().toStdString(), 32 + 2 * 72 + 10);

    EXPECT_EQ (lookUp (archive, "knob.png"), "<absent>");
    EXPECT_EQ (lookUp (archive, "font.ttf"), "<absent>");
}

TEST (AssetArchiveLocation, LiesBelowTheSharedApplicationData)
{
    // The given name becomes the last path part, one folder below the common application data
    // folder.
    const auto file = getSharedAppDataFile ("Torvek");
    EXPECT_EQ (file.getFileName(), juce::String ("Torvek"));
    EXPECT_EQ (file.getParentDirectory().getFileName(), juce::String ("Vimbrelle"));
    // macOS has an "Application Support" level in between; Linux has none.
    EXPECT_EQ (file.getParentDirectory().getParentDirectory(),
        juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory));
}

INSTANTIATE_TEST_SUITE_P (Modes, ArchiveModes, ::testing::Bool(), modeName);

TEST_F (ArchiveFiles, PackedFolderReadsBackByRelativeName)
{
    auto artwork = folder.getChildFile ("artwork");
    artwork.getChildFile ("presets").createDirectory();
    artwork.getChildFile ("fond_all.png").replaceWithText ("bg");
    artwork.getChildFile ("Inter-Regular.ttf").replaceWithText ("font");
    artwork.getChildFile ("presets/btn_presets_left_down.png").replaceWithText ("arrow");
    const auto output = folder.getChildFile ("Assets.qva");

    std::string error;
    ASSERT_TRUE (packFolder (artwork.getFullPathName().toStdString(), output.getFullPathName().toStdString(), error)) << error;

    for (const auto lazy : { false, true })
    {
        QVAssetArchive archive (output, lazy);
        EXPECT_EQ (archive.getNumEntries(), 3);
        EXPECT_EQ (lookUp (archive, "fond_all.png"), "bg");
        EXPECT_EQ (lookUp (archive, "Inter-Regular.ttf"), "font");
        EXPECT_EQ (lookUp (archive, "presets/btn_presets_left_down.png"), "arrow");
    }

    // Entries in byte order of their names.
    juce::MemoryBlock bytes;
    output.loadFileAsData (bytes);
    const auto* names = static_cast<const char*> (bytes.getData()) + 32;
    EXPECT_STREQ (names, "Inter-Regular.ttf");
    EXPECT_STREQ (names + 64, "fond_all.png");
    EXPECT_STREQ (names + 128, "presets/btn_presets_left_down.png");
}

TEST_F (ArchiveFiles, PackingRefusesANameTooLongAndLeavesNoArchive)
{
    auto artwork = folder.getChildFile ("artwork");
    artwork.createDirectory();
    artwork.getChildFile ("ok.png").replaceWithText ("ok");
    // 60 x's plus ".png" make 64 bytes, one past the 63-byte limit, so the whole pack fails and
    // writes no file even though ok.png is fine.
    artwork.getChildFile (juce::String::repeatedString ("x", 60) + ".png").replaceWithText ("long");
    const auto output = folder.getChildFile ("Assets.qva");

    std::string error;
    EXPECT_FALSE (packFolder (artwork.getFullPathName().toStdString(), output.getFullPathName().toStdString(), error));
    EXPECT_NE (error.find ("too long"), std::string::npos) << error;
    EXPECT_FALSE (output.exists());

    // A source folder that does not exist fails too.
    EXPECT_FALSE (packFolder (folder.getChildFile ("none").getFullPathName().toStdString(), output.getFullPathName().toStdString(), error));
}

TEST_F (ArchiveFiles, CommandLineToolPacksAFolder)
{
    auto artwork = folder.getChildFile ("artwork");
    artwork.createDirectory();
    artwork.getChildFile ("diod_green.png").replaceWithText ("led");
    const auto output = folder.getChildFile ("out/Assets.qva");
    output.getParentDirectory().createDirectory();

    juce::ChildProcess tool;
    // The tool takes the source folder and the output path, and exits with 0 on success.
    ASSERT_TRUE (tool.start (juce::StringArray { TORVEK_QVA_PACK, artwork.getFullPathName(), output.getFullPathName() }));
    ASSERT_TRUE (tool.waitForProcessToFinish (30000));
    EXPECT_EQ (tool.getExitCode(), 0u);

    QVAssetArchive archive (output, true);
    EXPECT_EQ (lookUp (archive, "diod_green.png"), "led");

    juce::ChildProcess misused;
    // Given only the source folder, it exits with 2.
    ASSERT_TRUE (misused.start (juce::StringArray { TORVEK_QVA_PACK, artwork.getFullPathName() }));
    ASSERT_TRUE (misused.waitForProcessToFinish (30000));
    EXPECT_EQ (misused.getExitCode(), 2u);
}
