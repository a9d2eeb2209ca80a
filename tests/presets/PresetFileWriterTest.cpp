// The preset writer on a normal disk, and against the faults of real disks, file systems and
// other programs: a library preloaded into a probe process makes rename, link, write and fsync
// fail on demand, or makes a file appear just before the last step.
#include "PresetTestFolders.h"
#include "presets/PresetFileWriter.h"
#include "support/BoundedProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace torvek;
using Mode = PresetFileWriter::Mode;
using Outcome = PresetFileWriter::Outcome;
using Files = std::map<juce::String, juce::MemoryBlock>;

namespace
{
    // Copies the characters without the terminating zero, so text ("new") is exactly the three
    // bytes a file holding new must contain.
    juce::MemoryBlock text (const char* t)
    {
        return { t, std::strlen (t) };
    }

    /** Every file straight inside a folder, hidden ones too, with its contents. */
    Files filesIn (const juce::File& folder)
    {
        Files files;

        // The listing is not recursive, but folders are included and stand in as "<folder>", so
        // any leftover temporary file or directory fails a comparison. The map keeps names sorted,
        // so two listings compare line for line.
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        {
            juce::MemoryBlock contents;

            if (entry.getFile().isDirectory())
                contents = text ("<folder>");
            else
                entry.getFile().loadFileAsData (contents);

            files[entry.getFile().getFileName()] = contents;
        }

        return files;
    }

    /** One line a file: its name and its bytes, as text where they are text. */
    juce::String describe (const Files& files)
    {
        juce::StringArray lines;

        for (const auto& [name, contents] : files)
        {
            const auto* bytes = static_cast<const unsigned char*> (contents.getData());
            // Bytes from 0x20 to 0x7e and newlines count as text; anything else, such as a preset
            // header, is printed in hex. An empty file counts as text and shows as an empty quoted
            // string.
            const bool printable = std::all_of (bytes, bytes + contents.getSize(), [] (unsigned char c) { return c == '\n' || (c >= 0x20 && c < 0x7f); });
            lines.add (name + " = " + (printable ? contents.toString().quoted() : juce::String::toHexString (contents.getData(), (int) contents.getSize())));
        }

        return lines.joinIntoString ("\n");
    }

    // createTempFile gives an unused name. The constructor makes it a folder, and the destructor
    // deletes it with everything inside.
    class TemporaryFolder
    {
    public:
        TemporaryFolder() { folder.createDirectory(); }
        ~TemporaryFolder() { folder.deleteRecursively(); }

        const juce::File folder { juce::File::createTempFile ("torvek-writer") };
    };
}

// The cases run in order on one target: the first creates it, the second must leave it alone and
// the third must replace it, so reordering them changes what each one expects.
TEST (PresetFileWriter, ReplacesAFileOnlyWhenAsked)
{
    TemporaryFolder temporary;
    const auto& folder = temporary.folder;
    const auto target = folder.getChildFile ("a.torvekpreset");
    const juce::MemoryBlock first ("first", 5), second ("second", 6);

    const struct
    {
        const char* name;
        // The bytes are held by reference to first and second, which outlive the array.
        const juce::MemoryBlock& bytes;
        Mode mode;
        Outcome outcome;
        const char* after;
    } cases[] = {
        { "new file, keeping", first, Mode::keepExisting, Outcome::written, "first" },
        { "existing file, keeping", second, Mode::keepExisting, Outcome::targetExists, "first" },
        { "existing file, replacing", second, Mode::replaceExisting, Outcome::written, "second" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (PresetFileWriter::write (target, c.bytes, c.mode), c.outcome);
        // The whole folder is compared, so a temporary file left beside the target fails the case
        // too.
        EXPECT_EQ (describe (filesIn (folder)), describe ({ { "a.torvekpreset", text (c.after) } }));
    }

    // A folder in the way is never written into or replaced.
    const auto inTheWay = folder.getChildFile ("b.torvekpreset");
    ASSERT_TRUE (inTheWay.createDirectory());

    for (const auto mode : { Mode::replaceExisting, Mode::keepExisting })
    {
        // The outcome only has to be something other than written, but the folder must stay a
        // folder.
        EXPECT_NE (PresetFileWriter::write (inTheWay, first, mode), Outcome::written);
        EXPECT_TRUE (inTheWay.isDirectory());
        // The two entries are a.torvekpreset and the b folder.
        EXPECT_EQ (filesIn (folder).size(), (size_t) 2) << "a temporary file left";
    }

    // A folder that does not exist holds nothing to write into.
    EXPECT_EQ (PresetFileWriter::write (folder.getChildFile ("none/c.torvekpreset"), first, Mode::replaceExisting), Outcome::failed);
    EXPECT_EQ (PresetFileWriter::write (juce::File(), first, Mode::replaceExisting), Outcome::failed);
}

//==============================================================================
/** Runs the probe with the fault library preloaded. */
class PresetWriteFaults : public ::testing::Test
{
protected:
    using Faults = std::map<std::string, std::string>;

    // faults is taken by value, so the preload library and log path added here never change the
    // row's map; the map is handed to runBounded with the command. The probe's output goes to a
    // file beside the temporary folder, so it never shows up in a listing and survives the folder
    // being recreated. It is deleted once read.
    juce::String runProbe (const juce::StringArray& arguments, Faults faults)
    {
        faults["LD_PRELOAD"] = TORVEK_FAULT_LIBRARY;
        faults["TORVEK_FAULT_LOG"] = log.getFullPathName().toStdString();

        juce::StringArray command { TORVEK_PRESET_WRITE_PROBE };
        command.addArray (arguments);

        const auto output = temporary.folder.getSiblingFile (temporary.folder.getFileName() + "-probe.txt");
        const auto run = test::runBounded (command, faults, { "TORVEK_FAULT_*" }, output, 60.0);
        output.deleteFile();

        // A run that did not succeed is reported with its description and the tail of its output,
        // and its trimmed output is still returned for the caller's comparison.
        EXPECT_TRUE (run.succeeded()) << run.describe() << "\n" << run.tail();
        return run.output.trim();
    }

    /** What the fault library saw and did, for a failure message. */
    juce::String calls() const { return log.loadFileAsString(); }

    TemporaryFolder temporary;
    // Declared after temporary because its path is built from temporary's folder. Like the probe
    // output it sits beside that folder, so recreating the folder between rows leaves it in place.
    // The destructor removes it.
    const juce::File log { temporary.folder.getSiblingFile (temporary.folder.getFileName() + "-calls.txt") };

    ~PresetWriteFaults() override { log.deleteFile(); }
};

// Each row starts from a folder holding only Keep.torvekpreset with "old". The probe writes "new"
// to Keep or New in keep or replace mode under the given faults, and the test checks both the
// probe's report and the folder's entire contents. Each fault names a call and the errno it fails
// with. WRITE_MATCH limits write failures to paths containing its text, and APPEAR names a file
// that appears just before the last step.
TEST_F (PresetWriteFaults, TheWriterKeepsEveryFileWholeOrUntouched)
{
    const auto& folder = temporary.folder;
    const auto fresh = folder.getChildFile ("New.torvekpreset").getFullPathName().toStdString();

    // Read across the rows, every failing row leaves Keep holding "old" and no other file. A write
    // failing only for paths containing ".saving-" fails the save, while one failing for
    // Keep.torvekpreset itself does not, so the new bytes go to a temporary file and reach the
    // target by rename. A missing no-replace rename falls back to a hard link and then to a
    // reserved name. A file that appears first is reported as target exists and keeps its own
    // contents.
    const struct
    {
        const char* name;
        const char* target;
        const char* mode;
        Faults faults;
        const char* reported;
        // The folder's full expected contents after the run, compared through describe.
        Files after;
    } rows[] = {
        { "nothing fails, replacing", "Keep", "replace", {}, "written", { { "Keep.torvekpreset", text ("new") } } },
        { "nothing fails, a new name", "New", "keep", {}, "written", { { "Keep.torvekpreset", text ("old") }, { "New.torvekpreset", text ("new") } } },
        { "an existing name is kept", "Keep", "keep", {}, "target exists", { { "Keep.torvekpreset", text ("old") } } },
        { "renaming over a file refused (FUSE, SFTP)", "Keep", "replace", { { "TORVEK_FAULT_RENAME", "EXDEV" } }, "failed", { { "Keep.torvekpreset", text ("old") } } },
        { "renaming refused and the disk full",
            "Keep",
            "replace",
            { { "TORVEK_FAULT_RENAME", "EPERM" }, { "TORVEK_FAULT_WRITE", "ENOSPC" } },
            "failed",
            { { "Keep.torvekpreset", text ("old") } } },
        { "the disk full in the temporary file",
            "Keep",
            "replace",
            { { "TORVEK_FAULT_WRITE", "ENOSPC" }, { "TORVEK_FAULT_WRITE_MATCH", ".saving-" }, { "TORVEK_FAULT_WRITE_LIMIT", "2" } },
            "failed",
            { { "Keep.torvekpreset", text ("old") } } },
        { "the disk full for a new name",
            "New",
            "keep",
            { { "TORVEK_FAULT_WRITE", "ENOSPC" }, { "TORVEK_FAULT_WRITE_MATCH", ".saving-" } },
            "failed",
            { { "Keep.torvekpreset", text ("old") } } },
        { "the target is never written in place",
            "Keep",
            "replace",
            { { "TORVEK_FAULT_WRITE", "ENOSPC" }, { "TORVEK_FAULT_WRITE_MATCH", "Keep.torvekpreset" } },
            "written",
            { { "Keep.torvekpreset", text ("new") } } },
        { "the sync to disk fails", "Keep", "replace", { { "TORVEK_FAULT_FSYNC", "EIO" } }, "failed", { { "Keep.torvekpreset", text ("old") } } },
        { "no no-replace rename: a hard link",
            "New",
            "keep",
            { { "TORVEK_FAULT_RENAME_NOREPLACE", "EINVAL" } },
            "written",
            { { "Keep.torvekpreset", text ("old") }, { "New.torvekpreset", text ("new") } } },
        { "no hard links either (FAT, exFAT): a reserved name",
            "New",
            "keep",
            { { "TORVEK_FAULT_RENAME_NOREPLACE", "EINVAL" }, { "TORVEK_FAULT_LINK", "EPERM" } },
            "written",
            { { "Keep.torvekpreset", text ("old") }, { "New.torvekpreset", text ("new") } } },
        { "the reserved name cannot take the file",
            "New",
            "keep",
            { { "TORVEK_FAULT_RENAME_NOREPLACE", "EINVAL" }, { "TORVEK_FAULT_LINK", "EPERM" }, { "TORVEK_FAULT_RENAME", "EXDEV" } },
            "failed",
            { { "Keep.torvekpreset", text ("old") } } },
        { "a file appears just before the rename",
            "New",
            "keep",
            { { "TORVEK_FAULT_APPEAR", fresh } },
            "target exists",
            { { "Keep.torvekpreset", text ("old") }, { "New.torvekpreset", text ("appeared\n") } } },
        { "a file appears just before the hard link",
            "New",
            "keep",
            { { "TORVEK_FAULT_APPEAR", fresh }, { "TORVEK_FAULT_RENAME_NOREPLACE", "EINVAL" } },
            "target exists",
            { { "Keep.torvekpreset", text ("old") }, { "New.torvekpreset", text ("appeared\n") } } },
        { "a file appears on a file system without hard links",
            "New",
            "keep",
            { { "TORVEK_FAULT_APPEAR", fresh }, { "TORVEK_FAULT_RENAME_NOREPLACE", "ENOSYS" }, { "TORVEK_FAULT_LINK", "EPERM" } },
            "target exists",
            { { "Keep.torvekpreset", text ("old") }, { "New.torvekpreset", text ("appeared\n") } } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // Each row starts on a fresh folder and log, so no file or logged call carries over from
        // the row before.
        ASSERT_TRUE (folder.deleteRecursively() && folder.createDirectory());
        ASSERT_TRUE (folder.getChildFile ("Keep.torvekpreset").replaceWithText ("old"));
        log.deleteFile();

        const auto target = folder.getChildFile (juce::String (row.target) + ".torvekpreset").getFullPathName();
        // The probe gets the command word, the full target path, the mode and the text to write.
        // The logged calls are attached to each failure message.
        EXPECT_EQ (runProbe ({ "write", target, row.mode, "new" }, row.faults), juce::String (row.reported)) << calls();
        EXPECT_EQ (describe (filesIn (folder)), describe (row.after)) << calls();
    }
}

TEST_F (PresetWriteFaults, TheLibraryNeverLosesAListedPreset)
{
    // The user folder holds Keep; Save (over the listed preset) and Save as (by name) are made
    // to fail or race, and the listing afterwards must still show every preset whole.
    const auto user = temporary.folder.getChildFile ("user");
    const auto common = temporary.folder.getChildFile ("common");
    // The user category's folder inside the user root, where the library finds Keep.
    const auto presets = user.getChildFile ("Vimbrelle/Torvek/User Presets");
    const auto fresh = presets.getChildFile ("New.torvekpreset").getFullPathName().toStdString();

    // Builds a complete 97-byte preset: 81 bytes all set to one value behind a header. The value 1
    // marks the old Keep and 9 marks the bytes being saved.
    const auto fileOf = [] (int byte) {
        juce::MemoryBlock block (81);
        block.fillWith ((juce::uint8) byte);
        PresetFileFormat::insertHeader (block);
        return block;
    };

    // The probe's report has three lines: whether it saved, the current preset, and the file names
    // listed. Each failed save leaves Keep with its old bytes and still listed. After a failed
    // Save over the listed preset the current preset stays Keep, while a failed save by name
    // reports it invalid. Saving a new name without hard links still succeeds and makes New
    // current. A file that appears under the new name keeps its own contents but is not listed.
    const struct
    {
        const char* name;
        juce::StringArray command; // after the two roots
        Faults faults;
        const char* reported;
        Files after;
    } rows[] = {
        { "Save, nothing fails",
            { "saveover", "0", "9" },
            {},
            "saved\ncurrent: valid Keep Keep.torvekpreset\nlisted: Keep.torvekpreset",
            { { "Keep.torvekpreset", fileOf (9) } } },
        { "Save with renaming refused and the disk full",
            { "saveover", "0", "9" },
            { { "TORVEK_FAULT_RENAME", "EPERM" }, { "TORVEK_FAULT_WRITE", "ENOSPC" }, { "TORVEK_FAULT_WRITE_MATCH", "Keep" } },
            "not saved\ncurrent: valid Keep Keep.torvekpreset\nlisted: Keep.torvekpreset",
            { { "Keep.torvekpreset", fileOf (1) } } },
        { "Save with only renaming refused",
            { "saveover", "0", "9" },
            { { "TORVEK_FAULT_RENAME", "EXDEV" } },
            "not saved\ncurrent: valid Keep Keep.torvekpreset\nlisted: Keep.torvekpreset",
            { { "Keep.torvekpreset", fileOf (1) } } },
        { "Overwrite with the sync failing",
            { "save", "Keep", "replace", "9" },
            { { "TORVEK_FAULT_FSYNC", "EIO" } },
            "not saved\ncurrent: invalid missing preset \nlisted: Keep.torvekpreset",
            { { "Keep.torvekpreset", fileOf (1) } } },
        { "Save as a new name without hard links",
            { "save", "New", "keep", "9" },
            { { "TORVEK_FAULT_RENAME_NOREPLACE", "EINVAL" }, { "TORVEK_FAULT_LINK", "EPERM" } },
            "saved\ncurrent: valid New New.torvekpreset\nlisted: Keep.torvekpreset, New.torvekpreset",
            { { "Keep.torvekpreset", fileOf (1) }, { "New.torvekpreset", fileOf (9) } } },
        { "Save as a name whose file appears meanwhile",
            { "save", "New", "keep", "9" },
            { { "TORVEK_FAULT_APPEAR", fresh }, { "TORVEK_FAULT_LINK", "EPERM" }, { "TORVEK_FAULT_RENAME_NOREPLACE", "EINVAL" } },
            "not saved\ncurrent: invalid missing preset \nlisted: Keep.torvekpreset",
            { { "Keep.torvekpreset", fileOf (1) }, { "New.torvekpreset", text ("appeared\n") } } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // Removing the whole temporary folder and recreating both roots gives each row the same
        // start; createDirectory also makes the parents of the presets folder.
        ASSERT_TRUE (temporary.folder.deleteRecursively() && presets.createDirectory() && common.createDirectory());
        const auto keep = fileOf (1);
        ASSERT_TRUE (presets.getChildFile ("Keep.torvekpreset").replaceWithData (keep.getData(), keep.getSize()));
        log.deleteFile();

        // The roots go right after the command word, ahead of the row's other arguments.
        juce::StringArray command { row.command[0], user.getFullPathName(), common.getFullPathName() };
        command.addArray (row.command, 1);

        EXPECT_EQ (runProbe (command, row.faults), juce::String (row.reported)) << calls();
        // Only the user presets folder is compared, and it must hold exactly the row's files.
        EXPECT_EQ (describe (filesIn (presets)), describe (row.after)) << calls();
    }
}
