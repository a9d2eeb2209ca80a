/*
 * Checks PresetLibrary against throwaway folder trees built by TemporaryPresetRoots: how file
 * names become display names, how folders become categories, and how stepping, selecting, saving,
 * deleting, rescanning and importing behave. Each test builds a tree first and only then makes a
 * library, since the library scans when constructed. The describe helpers flatten categories and
 * entries into strings so a whole listing is one comparison, and filesBelow lists every file so a
 * test can show that nothing else was written. PresetNavigation builds trees from a short path
 * list; PresetSaving starts with one factory category, so the user category is index 1.
 */
#include "PresetTestFolders.h"

#include "presets/PresetLibrary.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <functional>

using namespace torvek;

namespace
{
    // The roots come from the temporary tree, so the library only sees folders this test created.
    std::unique_ptr<PresetLibrary> makeLibrary (const TemporaryPresetRoots& folders)
    {
        return std::make_unique<PresetLibrary> ("torvekpreset", 0, "group.vimbrelle.torvek", "Factory Presets", "User Presets", folders.roots());
    }

    /** A category as "Name[w]: A, B" ("[w]" for writable), for readable comparisons. */
    juce::String describe (const PresetCategory& category)
    {
        juce::StringArray names;

        for (const auto& entry : category.presets)
            names.add (entry.name);

        // Example: a writable category "User Presets" holding A and B gives "User Presets[w]: A,
        // B"; an empty one gives "User Presets[w]: " with the trailing space.
        return category.displayName + (category.writable ? "[w]" : "") + ": " + names.joinIntoString (", ");
    }

    juce::StringArray describe (const PresetLibrary& library)
    {
        juce::StringArray result;

        for (const auto& category : library.getCategories())
            result.add (describe (category));

        return result;
    }

    juce::String describe (const PresetEntry& entry)
    {
        // Example: the second preset of category 0 named B gives "valid B 0/1"; an invalid record
        // with an empty name gives "invalid  0/0" with two spaces.
        return juce::String (entry.valid ? "valid " : "invalid ") + entry.name + " " + juce::String (entry.category) + "/" + juce::String (entry.index);
    }

    /** Every file below a folder, as relative paths, to show that nothing else was written. */
    juce::StringArray filesBelow (const juce::File& folder)
    {
        juce::StringArray result;

        // Recursive and including directories, so a folder the library creates shows up as well as
        // its files.
        for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
            result.add (entry.getFile().getRelativePathFrom (folder));

        // Case-sensitive sort, so the list compares equal however the directory iterator ordered
        // it.
        result.sort (false);
        return result;
    }
}

// Without raw, a name needs a prefix ending at the first underscore, else it is "Unknown name";
// the prefix may be empty ("_Lead" gives "Lead") and only the first underscore goes ("01__x" gives
// "_x"). In both modes the last extension is dropped and the remaining dots are removed:
// "01_A.B.torvekpreset" gives "AB".
TEST (PresetLibrary, NameRule)
{
    struct Case
    {
        const char* fileName;
        bool raw;
        const char* expected;
    };

    // Folder names go through the same rule: "02_Drums.old" loses ".old" and its prefix, giving
    // "Drums".
    const Case cases[] = {
        { "01_General", false, "General" },
        { "02_Drums.old", false, "Drums" },
        { "03_Big_Kick.torvekpreset", false, "Big_Kick" },
        { "01_A.B.torvekpreset", false, "AB" },
        { "Kick.torvekpreset", false, "Unknown name" },
        { "General", false, "Unknown name" },
        { "_Lead.torvekpreset", false, "Lead" },
        { "01_.torvekpreset", false, "" },
        { "01__x", false, "_x" },
        { "", false, "Unknown name" },
        { "My.Kick.torvekpreset", true, "MyKick" },
        { "A_B.torvekpreset", true, "A_B" },
        { "NoDot", true, "NoDot" },
        { ".hidden.torvekpreset", true, "hidden" },
        { "", true, "" },
    };

    // The streamed text names the failing row, since all rows share one assertion.
    for (const auto& c : cases)
        EXPECT_EQ (PresetLibrary::presetNameFromFile (c.fileName, c.raw), juce::String (c.expected)) << c.fileName << " raw " << c.raw;
}

// Each row builds a tree and compares the full listing, then checks the indices, writability and
// current-preset rules every listing must keep.
TEST (PresetLibrary, FolderTreesAndTheCategoriesTheyGive)
{
    struct Case
    {
        const char* name;
        std::function<void (const TemporaryPresetRoots&)> build;
        juce::StringArray expected;
    };

    // A factory tree only counts under factoryRoot(); presets written under the product name
    // directly in the common root are not found, so the library shows only the user category.
    const Case cases[] = {
        { "nothing installed", [] (const TemporaryPresetRoots&) {}, { "User Presets[w]: " } },
        { "product folder without factory presets",
            [] (const TemporaryPresetRoots& f) { f.productFolder().createDirectory(); },
            { "User Presets[w]: " } },
        { "factory presets but no company folder",
            [] (const TemporaryPresetRoots& f) { TemporaryPresetRoots::writePresets (f.common.getChildFile ("Torvek/Factory Presets"), { "01_General/01_Default.torvekpreset" }); },
            { "User Presets[w]: " } },
        { "categories in folder order, names by the rule",
            [] (const TemporaryPresetRoots& f)
            {
                // Folders list by name, not by writing order; "General" has no prefix and so shows
                // as "Unknown name" and sorts after the numbered folders, and "stray" at the root
                // is not in any category.
                TemporaryPresetRoots::writePresets (f.factoryRoot(),
                    { "03_Toms/01_Floor.torvekpreset",
                        "01_General/02_Gentle.torvekpreset",
                        "01_General/01_Default.torvekpreset",
                        "02_Drums.old/01_Big_Kick.torvekpreset",
                        "02_Drums.old/Loose.torvekpreset",
                        "02_Drums.old/03_A.B.torvekpreset",
                        "General/01_X.torvekpreset",
                        "stray.torvekpreset" });
                // An empty folder still gives a category, as "Empty: " in the expected list shows.
                f.factoryRoot().getChildFile ("04_Empty").createDirectory();
            },
            { "General: Default, Gentle", "Drums: Big_Kick, AB, Unknown name", "Toms: Floor", "Empty: ", "Unknown name: X", "User Presets[w]: " } },
        { "order ignores case",
            [] (const TemporaryPresetRoots& f)
            {
                // Sorting ignores case: "b_Lower" lands between "A_Upper" and "C_Upper", and "b_z"
                // comes after "2_Y"; two folders both showing "Upper" stay separate categories.
                TemporaryPresetRoots::writePresets (f.factoryRoot(), { "b_Lower/01_b.torvekpreset", "A_Upper/01_x.torvekpreset", "C_Upper/2_Y.torvekpreset", "C_Upper/01_X.torvekpreset", "C_Upper/b_z.torvekpreset" });
                TemporaryPresetRoots::writePresets (f.userPresets(), { "b.torvekpreset", "A.torvekpreset", "C.torvekpreset", "a.torvekpreset" });
            },
            { "Upper: x", "Lower: b", "Upper: X, Y, z", "User Presets[w]: A, a, b, C" } },
        { "only accepted files, only the preset extension",
            [] (const TemporaryPresetRoots& f)
            {
                // Only files with the preset extension are candidates; "d.txt" and
                // "e.torvekpreset.bak" never appear.
                TemporaryPresetRoots::writePresets (f.userPresets(), { "a.torvekpreset", "c.torvekpreset", "d.txt", "e.torvekpreset.bak" });
                f.userPresets().getChildFile ("b.torvekpreset").replaceWithText ("not a preset");
                // A 16-byte file with the right extension that the scan still refuses, like the
                // text file above it.
                f.userPresets().getChildFile ("bb.torvekpreset").replaceWithData ("wexPdr3N\0\0\0\1\x61\0\0\0", 16);
                // A directory with the preset extension and a preset one level down in "sub" are
                // both skipped: the scan reads only files directly inside the category folder.
                f.userPresets().getChildFile ("folder.torvekpreset").createDirectory();
                f.userPresets().getChildFile ("sub").createDirectory();
                TemporaryPresetRoots::writePreset (f.userPresets().getChildFile ("sub/deep.torvekpreset"));
            },
            { "User Presets[w]: a, c" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TemporaryPresetRoots folders;
        c.build (folders);

        const auto library = makeLibrary (folders);
        EXPECT_EQ (describe (*library), c.expected);

        const auto categories = library->getCategories();

        // For every listing, a category's index is its position and an entry's index and category
        // match where it sits.
        for (int k = 0; k < categories.size(); ++k)
        {
            const auto& category = categories.getReference (k);
            EXPECT_EQ (category.index, k);
            // Only the last category, the user one, is writable, in every tree shown here.
            EXPECT_EQ (category.writable, k == categories.size() - 1);

            for (int i = 0; i < category.presets.size(); ++i)
            {
                const auto& entry = category.presets.getReference (i);
                EXPECT_TRUE (entry.valid);
                EXPECT_EQ (entry.index, i);
                EXPECT_EQ (entry.category, k);
                EXPECT_EQ (entry.writable, category.writable);
                EXPECT_TRUE (juce::File (entry.path).existsAsFile()) << entry.path;
            }
        }

        // With one writable category it is the last, so this is always categories.size() - 1 in
        // these trees.
        EXPECT_EQ (library->firstWritableCategory(), categories.size() - 1);

        // A fresh library has no current preset: it reports an invalid record named "missing
        // preset".
        const auto current = library->getCurrentPreset();
        EXPECT_FALSE (current.valid);
        EXPECT_EQ (current.name, juce::String ("missing preset"));

        // The per-user folders exist now; "User Presets" waits for the first save.
        EXPECT_TRUE (folders.userProductFolder().isDirectory());
        EXPECT_EQ (library->getFolders().userFolder, folders.userProductFolder());
    }
}

// A file refused while scanning leaves no gap: c takes index 1, not 2, and reading and naming
// follow that packed index.
TEST (PresetLibrary, ARefusedFileTakesNoIndex)
{
    TemporaryPresetRoots folders;
    TemporaryPresetRoots::writePresets (folders.userPresets(), { "a.torvekpreset", "c.torvekpreset" });
    auto bad = TemporaryPresetRoots::presetBytes();
    // One byte short of a whole preset is enough for the scan to refuse the file.
    bad.setSize (bad.getSize() - 1);
    folders.userPresets().getChildFile ("b.torvekpreset").replaceWithData (bad.getData(), bad.getSize());

    const auto library = makeLibrary (folders);
    // No factory presets were written, so category 0 is the user category here.
    const auto user = library->getCategory (0);
    ASSERT_EQ (user.presets.size(), 2);
    EXPECT_EQ (user.presets[1].name, juce::String ("c"));
    EXPECT_EQ (user.presets[1].index, 1);
    EXPECT_EQ (user.presets[1].path, folders.userPresets().getChildFile ("c.torvekpreset").getFullPathName());

    auto bytes = library->readPresetBytes (0, 1);
    ASSERT_NE (bytes, nullptr);
    EXPECT_EQ (*bytes, TemporaryPresetRoots::presetBytes());
    // Out-of-range indices in either position give a null pointer, and presetName gives an empty
    // string for them.
    EXPECT_EQ (library->readPresetBytes (0, 2), nullptr);
    EXPECT_EQ (library->readPresetBytes (1, 0), nullptr);
    EXPECT_EQ (library->readPresetBytes (-1, 0), nullptr);
    EXPECT_EQ (library->presetName (0, 0), juce::String ("a"));
    EXPECT_EQ (library->presetName (1, 0), juce::String());
    EXPECT_EQ (library->presetName (0, -1), juce::String());

    // A file that vanished after the scan reads as nothing.
    folders.userPresets().getChildFile ("a.torvekpreset").deleteFile();
    EXPECT_EQ (library->readPresetBytes (0, 0), nullptr);
}

// Builds a tree from a compact list and makes a library over it, so each navigation test states
// its layout in one line.
class PresetNavigation : public ::testing::Test
{
protected:
    void build (std::initializer_list<const char*> paths)
    {
        for (const auto* path : paths)
        {
            const juce::String p (path);

            // "user/..." goes to the user presets folder, a trailing "/" makes an empty factory
            // folder, and anything else is a factory preset path below factoryRoot().
            if (p.startsWith ("user/"))
                TemporaryPresetRoots::writePreset (folders.userPresets().getChildFile (p.fromFirstOccurrenceOf ("/", false, false)));
            else if (p.endsWith ("/"))
                folders.factoryRoot().getChildFile (p).createDirectory();
            else
                TemporaryPresetRoots::writePreset (folders.factoryRoot().getChildFile (p));
        }

        library = makeLibrary (folders);
    }

    TemporaryPresetRoots folders;
    std::unique_ptr<PresetLibrary> library;
};

// Stepping past either end or into an empty category returns a record rather than failing, and the
// records differ: the start gives an error record and keeps the current preset, while an empty
// category before gives the empty record and makes it current.
TEST_F (PresetNavigation, SteppingAcrossCategoriesAndBothEnds)
{
    build ({ "01_General/01_A.torvekpreset", "01_General/02_B.torvekpreset", "02_Drums/", "user/X.torvekpreset" });
    ASSERT_EQ (library->getNumCategories(), 3);

    // From B the next category is empty: stepping stays on B.
    ASSERT_TRUE (library->selectPreset (0, 1));
    EXPECT_TRUE (library->hasNextPreset());
    EXPECT_EQ (describe (library->nextPreset()), juce::String ("valid B 0/1"));
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("valid B 0/1"));

    // Back from A: the error record, A stays.
    ASSERT_TRUE (library->selectPreset (0, 0));
    EXPECT_FALSE (library->hasPreviousPreset());
    EXPECT_EQ (describe (library->previousPreset()), juce::String ("invalid error 0/0"));
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("valid A 0/0"));
    EXPECT_EQ (describe (library->nextPreset()), juce::String ("valid B 0/1"));

    // Back from X: the category before is empty, which leaves the empty record.
    ASSERT_TRUE (library->selectPreset (2, 0));
    EXPECT_TRUE (library->hasPreviousPreset());
    EXPECT_FALSE (library->hasNextPreset());
    // At the very end nextPreset returns the error record and X stays current, unlike the step
    // back below.
    EXPECT_EQ (describe (library->nextPreset()), juce::String ("invalid error 0/0"));
    EXPECT_EQ (describe (library->previousPreset()), juce::String ("invalid  0/0"));
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("invalid  0/0"));

    // Without a current preset nothing steps.
    EXPECT_FALSE (library->hasNextPreset());
    EXPECT_FALSE (library->hasPreviousPreset());
    EXPECT_EQ (describe (library->nextPreset()), juce::String ("invalid error 0/0"));
}

// With presets on both sides of the factory/user boundary, stepping forward and then back reaches
// each preset once in each direction.
TEST_F (PresetNavigation, WalksEveryPresetInOrder)
{
    build ({ "01_General/01_A.torvekpreset", "01_General/02_B.torvekpreset", "02_Kick/01_C.torvekpreset", "03_Snare/01_D.torvekpreset", "user/E.torvekpreset", "user/F.torvekpreset" });
    ASSERT_TRUE (library->selectPreset (0, 0));

    juce::StringArray forward { library->getCurrentPreset().name };

    while (library->hasNextPreset())
        forward.add (library->nextPreset().name);

    EXPECT_EQ (forward.joinIntoString (" "), juce::String ("A B C D E F"));

    juce::StringArray backward { library->getCurrentPreset().name };

    while (library->hasPreviousPreset())
        backward.add (library->previousPreset().name);

    EXPECT_EQ (backward.joinIntoString (" "), juce::String ("F E D C B A"));
}

// With no user presets, the last factory preset has no next, since the only later category is
// empty.
TEST_F (PresetNavigation, LastFactoryPresetBeforeAnEmptyUserCategory)
{
    build ({ "01_General/01_A.torvekpreset", "01_General/02_B.torvekpreset" });
    ASSERT_TRUE (library->selectPreset (0, 1));
    EXPECT_FALSE (library->hasNextPreset());
    ASSERT_TRUE (library->selectPreset (0, 0));
    EXPECT_TRUE (library->hasNextPreset());
}

// Covers three ways to pick a preset and how each one treats a miss: by indices, by category and
// preset name, and by the hash codes of those names.
TEST_F (PresetNavigation, SelectionByPositionNameAndHash)
{
    build ({ "01_General/01_Default.torvekpreset", "01_General/02_Other.torvekpreset", "02_Kick/01_Default.torvekpreset", "user/Mine.torvekpreset" });

    EXPECT_FALSE (library->selectPreset (0, 2));
    EXPECT_FALSE (library->selectPreset (3, 0));
    EXPECT_FALSE (library->selectPreset (-1, 0));
    // A refused selectPreset leaves the current record as it was, here still the initial one.
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("invalid missing preset 0/0"));
    // Index -1 is accepted and makes the empty record current, unlike an index past the end.
    EXPECT_TRUE (library->selectPreset (0, -1));
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("invalid  0/0"));

    EXPECT_TRUE (library->selectPresetByName ("Kick", "Default"));
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("valid Default 1/0"));

    // Names match exactly when selecting, ignoring case when finding.
    EXPECT_FALSE (library->selectPresetByName ("General", "default"));
    // A failed selectPresetByName still changes the current record: it is invalid, carries the
    // typed name and keeps the previous position 1/0.
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("invalid default 1/0"));
    EXPECT_EQ (describe (library->findPreset ("default", 0)), juce::String ("valid Default 0/0"));
    EXPECT_EQ (describe (library->findPreset ("missing", 0)), juce::String ("invalid  0/0"));
    // A category index out of range gives the empty record rather than a search elsewhere.
    EXPECT_EQ (describe (library->findPreset ("Default", 7)), juce::String ("invalid  0/0"));

    // The codes are juce::String hashCode values of the category's display name and the preset's
    // name.
    EXPECT_TRUE (library->selectPresetByHash (juce::String ("General").hashCode(), juce::String ("Other").hashCode()));
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("valid Other 0/1"));
    // Unlike selectPresetByName, a miss here leaves the current preset untouched.
    EXPECT_FALSE (library->selectPresetByHash (juce::String ("General").hashCode(), juce::String ("Nope").hashCode()));
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("valid Other 0/1"));

    const auto hashes = library->getCurrentPresetHashes();
    ASSERT_TRUE (hashes.has_value());
    EXPECT_EQ (hashes->first, juce::String ("General").hashCode());
    EXPECT_EQ (hashes->second, juce::String ("Other").hashCode());

    // Codes that fit nothing leave no current preset, and then no hashes are reported.
    library->restoreCurrentPresetByHash (1, 2);
    EXPECT_FALSE (library->getCurrentPreset().valid);
    EXPECT_FALSE (library->getCurrentPresetHashes().has_value());

    // Category 2 is the user category holding only Mine.
    EXPECT_TRUE (library->isValidIndex (2, 0));
    EXPECT_FALSE (library->isValidIndex (2, 1));
    EXPECT_FALSE (library->isValidIndex (3, 0));
    EXPECT_FALSE (library->isValidIndex (0, -1));
}

//==============================================================================
class PresetSaving : public ::testing::Test
{
protected:
    // One factory preset means the user category is 1; the assertion fixes that for every test of
    // this fixture.
    void SetUp() override
    {
        TemporaryPresetRoots::writePresets (folders.factoryRoot(), { "01_General/01_Default.torvekpreset" });
        library = makeLibrary (folders);
        user = library->firstWritableCategory();
        ASSERT_EQ (user, 1);
    }

    // Preset files are a 16-byte header followed by the state; dropping the header gives the block
    // a save takes in.
    static juce::MemoryBlock stateBlock (float v)
    {
        auto bytes = TemporaryPresetRoots::presetBytes (v);
        bytes.removeSection (0, 16);
        return bytes;
    }

    // A category of -1 means the user category, so most calls name only a preset and a value.
    bool save (const juce::String& name, float v, bool overwrite = true, int category = -1)
    {
        auto block = stateBlock (v);
        return library->savePreset (block, name, category < 0 ? user : category, overwrite);
    }

    juce::File userFile (const juce::String& name) const { return folders.userPresets().getChildFile (name + ".torvekpreset"); }

    TemporaryPresetRoots folders;
    std::unique_ptr<PresetLibrary> library;
    int user = -1;
};

// The user presets folder does not exist yet; savePreset has to create it.
TEST_F (PresetSaving, IntoAMissingUserFolder)
{
    ASSERT_FALSE (folders.userPresets().exists());

    auto block = stateBlock (0.25f);
    ASSERT_TRUE (library->savePreset (block, "Punch", user, true));

    // The block comes back as the file's bytes.
    EXPECT_EQ (block, TemporaryPresetRoots::presetBytes (0.25f));
    EXPECT_EQ (*PresetLibrary::loadFileData (userFile ("Punch").getFullPathName()), block);
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("valid Punch 1/0"));
    EXPECT_TRUE (library->getCurrentPreset().writable);
    EXPECT_EQ (filesBelow (folders.userPresets()), juce::StringArray ("Punch.torvekpreset"));
}

// Category 0 is factory, 2 is past the end, -1 is negative: each save is refused, leaves the block
// unchanged and creates no folder or file.
TEST_F (PresetSaving, IntoAFactoryCategoryOrOutOfRange)
{
    for (const int category : { 0, 2, -1 })
    {
        auto block = stateBlock (0.25f);
        const auto before = block;
        EXPECT_FALSE (library->savePreset (block, "Nope", category == -1 ? -1 : category, true));
        EXPECT_EQ (block, before);
    }

    EXPECT_EQ (filesBelow (folders.factoryRoot()), juce::StringArray ({ "01_General", "01_General/01_Default.torvekpreset" }));
    EXPECT_FALSE (folders.userPresets().exists());
}

// Saving with overwrite off onto an existing file returns false, keeps its bytes and does not
// change which preset is current.
TEST_F (PresetSaving, OverAnExistingFile)
{
    ASSERT_TRUE (save ("Snap", 0.25f));
    ASSERT_TRUE (save ("Other", 0.25f));

    // Without overwrite nothing is written, and that is no success.
    EXPECT_FALSE (save ("Snap", 0.75f, false));
    EXPECT_EQ (*PresetLibrary::loadFileData (userFile ("Snap").getFullPathName()), TemporaryPresetRoots::presetBytes (0.25f));
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("valid Other 1/0"));

    EXPECT_TRUE (save ("Snap", 0.75f, true));
    EXPECT_EQ (*PresetLibrary::loadFileData (userFile ("Snap").getFullPathName()), TemporaryPresetRoots::presetBytes (0.75f));
    // Snap lists after Other, so it is index 1 in the user category.
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("valid Snap 1/1"));
    EXPECT_EQ (filesBelow (folders.userPresets()), juce::StringArray ({ "Other.torvekpreset", "Snap.torvekpreset" }));
}

// Each save makes the very file it wrote current, even when another file shows a name equal but
// for case, or the same name once dots are removed.
TEST_F (PresetSaving, TheFileJustWrittenBecomesCurrent)
{
    // Names that differ only in case are two presets here; a dotted name lists without dots.
    ASSERT_TRUE (save ("kick", 0.25f));
    ASSERT_TRUE (save ("Kick", 0.75f));
    EXPECT_EQ (library->getCurrentPreset().path, userFile ("Kick").getFullPathName());
    // Both files exist side by side, so the file system in use here keeps case apart.
    EXPECT_EQ (describe (*library).joinIntoString ("|"), juce::String ("General: Default|User Presets[w]: Kick, kick"));

    ASSERT_TRUE (save ("My.Kick", 0.5f));
    EXPECT_EQ (library->getCurrentPreset().path, userFile ("My.Kick").getFullPathName());
    EXPECT_EQ (library->getCurrentPreset().name, juce::String ("MyKick"));

    ASSERT_TRUE (save ("kick", 0.5f));
    EXPECT_EQ (library->getCurrentPreset().path, userFile ("kick").getFullPathName());
}

// A plain file where the user presets folder belongs makes the save fail without touching that
// file.
TEST_F (PresetSaving, WhenUserPresetsIsAFile)
{
    ASSERT_TRUE (folders.userPresets().replaceWithText ("in the way"));

    testing::internal::CaptureStdout();
    EXPECT_FALSE (save ("Punch", 0.25f));
    // The failure is reported on standard output, which is captured to check its exact text.
    EXPECT_EQ (testing::internal::GetCapturedStdout(), std::string ("Invalid path (pathname is file)\n"));

    EXPECT_EQ (folders.userPresets().loadFileAsString(), juce::String ("in the way"));
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("invalid missing preset 0/0"));
}

// Every refused name must be rejected both by the name check and by a save, and must leave every
// file below the temporary base as it was.
TEST_F (PresetSaving, HostileNamesWriteAndDeleteNothing)
{
    ASSERT_TRUE (save ("Keep", 0.25f));
    // Files at the places a "../x" style name would reach, so overwriting one of them would show
    // in the listing.
    TemporaryPresetRoots::writePreset (folders.userProductFolder().getChildFile ("x.torvekpreset"));
    TemporaryPresetRoots::writePreset (folders.base.getChildFile ("x.torvekpreset"));
    // The outside file may exist before this runs, so only whether its existence changed is
    // compared.
    const auto outside = juce::File ("/tmp/x.torvekpreset");
    const bool outsideExisted = outside.exists();

    const auto userBefore = filesBelow (folders.userProductFolder());
    const auto allBefore = filesBelow (folders.base);

    // 201 plain characters are too long, and so are 101 two-byte characters, which are 202 bytes:
    // the length limit is met by byte count, not character count.
    const juce::String names[] = {
        "../x",
        "../../x",
        "/tmp/x",
        "a/b",
        "a\\b",
        "",
        ".",
        "..",
        ".hidden",
        "~Kick",
        "~",
        "~/x",
        juce::String::repeatedString ("n", 201),
        juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9"), 101), // 202 bytes
        "line\nbreak",
        "tab\there",
        juce::String ("del") + juce::String::charToString (0x7f),
        " ",
        "   ",
        "Kick.",
        "Kick ",
        "Kick. ",
        "Kick ..",
        "  Kick",
        " Kick",
    };

    for (const auto& name : names)
    {
        SCOPED_TRACE (name.quoted().toStdString());
        EXPECT_FALSE (PresetLibrary::isAcceptablePresetName (name));
        EXPECT_FALSE (save (name, 0.75f));
        EXPECT_EQ (filesBelow (folders.base), allBefore);
    }

    EXPECT_EQ (filesBelow (folders.userProductFolder()), userBefore);
    EXPECT_EQ (outside.exists(), outsideExisted);
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("valid Keep 1/0"));

    // Fine names, up to the limit.
    for (const auto& name : { juce::String::repeatedString ("n", 200), juce::String ("Big Kick (2)"), juce::String ("a..b"), juce::String ("Kick~"), juce::String ("K. i"), juce::String (juce::CharPointer_UTF8 ("K\xc3\xa9k")) })
        EXPECT_TRUE (PresetLibrary::isAcceptablePresetName (name)) << name;

    // Exactly 200 one-byte characters are accepted and save.
    EXPECT_TRUE (save (juce::String::repeatedString ("n", 200), 0.5f));
}

// nameRefusal gives the reason shown for a refused name, and an empty string for an accepted one.
TEST (PresetNames, ARefusedNameSaysWhy)
{
    const struct
    {
        juce::String name;
        const char* reason;
    } rows[] = {
        { "Kick", "" },
        { "", "Name must not be empty" },
        { "   ", "Name must not be empty" },
        { "  Kick", "Name must not start with a space" },
        { "Kick ", "Name must not end in a space or a dot" },
        { "Kick.", "Name must not end in a space or a dot" },
        { ".hidden", "Name must not start with a dot" },
        { "~Kick", "Name must not start with ~" },
        { "a/b", "Name must not contain / or \\" },
        { "a\\b", "Name must not contain / or \\" },
        { "tab\there", "Name must not contain control characters" },
        { juce::String::repeatedString ("n", 201), "Name is too long" },
        { juce::String::repeatedString ("n", 200), "" },
    };

    // "   " is reported as empty, not as starting with a space, so blank names are checked before
    // leading spaces.
    for (const auto& row : rows)
        EXPECT_EQ (PresetLibrary::nameRefusal (row.name), juce::String (row.reason)) << row.name;
}

TEST_F (PresetSaving, AFailedWriteKeepsTheOldFile)
{
    ASSERT_TRUE (save ("Snap", 0.25f));
    const auto before = userFile ("Snap").loadFileAsString();

    // A file-size limit below a preset's size makes every write come up short, as a full disk
    // would; the signal it raises is ignored so that the write just fails.
    rlimit previous {};
    ASSERT_EQ (getrlimit (RLIMIT_FSIZE, &previous), 0);
    // SIGXFSZ is ignored so an oversized write fails with an error instead of ending the process.
    auto* previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // 40 bytes is smaller than one preset file, so both the overwrite and the new file fail part
    // way.
    small.rlim_cur = 40;
    ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &small), 0);

    const bool overwritten = save ("Snap", 0.75f);
    const bool created = save ("Fresh", 0.75f);

    // Limit and handler go back before any check, so later writes in this process are not cut
    // short.
    setrlimit (RLIMIT_FSIZE, &previous);
    std::signal (SIGXFSZ, previousHandler);

    EXPECT_FALSE (overwritten);
    EXPECT_FALSE (created);
    // Snap keeps its old bytes and no Fresh file or other leftover is listed, and Snap stays
    // current.
    EXPECT_EQ (userFile ("Snap").loadFileAsString(), before);
    EXPECT_EQ (filesBelow (folders.userPresets()), juce::StringArray ("Snap.torvekpreset"));
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("valid Snap 1/0"));
}

//==============================================================================
TEST_F (PresetSaving, DeletingPresets)
{
    for (const auto* name : { "A", "B", "C" })
        ASSERT_TRUE (save (name, 0.5f));

    // C is index 2, so the deletions below are checked against a current preset after them.
    ASSERT_TRUE (library->selectPreset (user, 2));

    // Out of range, negative, read-only: nothing happens.
    EXPECT_FALSE (library->deletePreset (user, 3));
    // Negative or out-of-range indices and a factory category are all refused, and the factory
    // file stays.
    EXPECT_FALSE (library->deletePreset (user, -1));
    EXPECT_FALSE (library->deletePreset (-1, 0));
    EXPECT_FALSE (library->deletePreset (0, 0));
    EXPECT_FALSE (library->deletePreset (5, 0));
    EXPECT_TRUE (folders.factoryRoot().getChildFile ("01_General/01_Default.torvekpreset").existsAsFile());
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("valid C 1/2"));

    // Deleting one listed before the current preset moves it up.
    EXPECT_TRUE (library->deletePreset (user, 0));
    // The file is gone from disk, not only from the listing.
    EXPECT_FALSE (userFile ("A").exists());
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("valid C 1/1"));

    // Deleting the current preset leaves it invalid with its name.
    EXPECT_TRUE (library->deletePreset (user, 1));
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("invalid C 1/1"));
    EXPECT_EQ (describe (*library).joinIntoString ("|"), juce::String ("General: Default|User Presets[w]: B"));

    // A file already gone counts as deleted and its row goes.
    ASSERT_TRUE (userFile ("B").deleteFile());
    EXPECT_TRUE (library->deletePreset (user, 0));
    EXPECT_EQ (library->getCategory (user).presets.size(), 0);
}

// When the file cannot be removed, deletePreset returns false and the current preset and its index
// stay as they were.
TEST_F (PresetSaving, AFailedDeletionLeavesTheCurrentPreset)
{
    ASSERT_TRUE (save ("A", 0.5f));
    ASSERT_TRUE (save ("B", 0.5f));
    ASSERT_TRUE (library->selectPreset (user, 0));

    // A directory where the file was cannot be deleted as a file.
    ASSERT_TRUE (userFile ("A").deleteFile());
    ASSERT_TRUE (userFile ("A").getChildFile ("inside").createDirectory());

    // The directory has a child, so it is not removed in place of the file.
    EXPECT_FALSE (library->deletePreset (user, 0));
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("valid A 1/0"));
    EXPECT_TRUE (userFile ("A").isDirectory());
}

// A rescan finds the current preset again by its file, whatever index it now has, or drops it.
TEST_F (PresetSaving, RescanningRefindsOrDropsTheCurrentPreset)
{
    for (const auto* name : { "A", "B", "C" })
        ASSERT_TRUE (save (name, 0.5f));

    ASSERT_TRUE (library->selectPreset (user, 1));

    // Another program removed A: B keeps being current at its new index.
    ASSERT_TRUE (userFile ("A").deleteFile());
    // A was index 0, so B moves from index 1 to 0 and stays current.
    EXPECT_TRUE (library->scanFolder (user));
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("valid B 1/0"));
    EXPECT_EQ (library->getCurrentPreset().path, userFile ("B").getFullPathName());

    // And then B itself: no stale index or path is left current.
    ASSERT_TRUE (userFile ("B").deleteFile());
    EXPECT_TRUE (library->scanFolder (user));
    EXPECT_FALSE (library->getCurrentPreset().valid);
    EXPECT_EQ (library->getCurrentPreset().name, juce::String ("B"));

    // A missing folder leaves the category as it was.
    ASSERT_TRUE (folders.userPresets().deleteRecursively());
    // A missing folder is a failed scan that keeps the old listing; only C was left, so one entry
    // remains.
    EXPECT_FALSE (library->scanFolder (user));
    EXPECT_EQ (library->getCategory (user).presets.size(), 1);
    // Category 9 does not exist, so the scan is refused.
    EXPECT_FALSE (library->scanFolder (9));
}

// A.B sorts before AB, so the files list as A.B, AB, Mine, and two of them show "AB"; the current
// preset must stay bound to the file picked, not to the name.
TEST_F (PresetSaving, TheCurrentPresetIsTheFileThatWasPicked)
{
    // Three files, two of which show as "AB", made outside the library.
    for (const auto* name : { "A.B", "AB", "Mine" })
        TemporaryPresetRoots::writePreset (userFile (name));

    ASSERT_TRUE (library->scanFolder (user));

    ASSERT_EQ (describe (*library).joinIntoString ("|"), juce::String ("General: Default|User Presets[w]: AB, AB, Mine"));
    const auto isCurrent = [&] (const char* fileName) {
        const auto entry = library->getCurrentPreset();
        // Checks the record is valid, points at the given file, and that the row at its index
        // still shows "AB".
        return entry.valid && entry.path == userFile (fileName).getFullPathName() && library->presetName (user, entry.index) == "AB";
    };

    // The first is picked: a rescan that moves it and a delete of another preset keep it.
    ASSERT_TRUE (library->selectPreset (user, 0));
    // "0" sorts first, pushing A.B from index 0 to 1, as the check below shows.
    TemporaryPresetRoots::writePreset (userFile ("0"));
    ASSERT_TRUE (library->scanFolder (user));
    EXPECT_TRUE (isCurrent ("A.B"));
    EXPECT_EQ (library->getCurrentPreset().index, 1);
    // Index 3 is Mine after "0" was added; removing it does not touch the current preset.
    ASSERT_TRUE (library->deletePreset (user, 3));
    EXPECT_TRUE (isCurrent ("A.B"));

    // The second is picked: a host restoring the state that names it keeps it.
    ASSERT_TRUE (library->selectPreset (user, 2));
    // Codes that fit the current preset keep it, even though another file fits them too.
    library->restoreCurrentPresetByHash (juce::String ("User Presets").hashCode(), juce::String ("AB").hashCode());
    EXPECT_TRUE (isCurrent ("AB"));

    // From another preset, the hash codes fit both files that show "AB" and name neither, as in
    // a fresh instance: nothing is current, so no Save can land in the wrong one.
    library->restoreCurrentPresetByHash (juce::String ("General").hashCode(), juce::String ("Default").hashCode());
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("valid Default 0/0"));
    // From another preset the codes fit two files equally, so nothing is made current.
    library->restoreCurrentPresetByHash (juce::String ("User Presets").hashCode(), juce::String ("AB").hashCode());
    EXPECT_FALSE (library->getCurrentPreset().valid);

    // Saving over the picked preset writes its own file, whatever else shows its name.
    ASSERT_TRUE (library->selectPreset (user, 2));
    auto block = stateBlock (0.75f);
    // saveOverPreset writes to the file of the record it is given, here AB, and leaves A.B alone.
    ASSERT_TRUE (library->saveOverPreset (block, library->getCurrentPreset()));
    EXPECT_EQ (*PresetLibrary::loadFileData (userFile ("AB").getFullPathName()), TemporaryPresetRoots::presetBytes (0.75f));
    EXPECT_EQ (*PresetLibrary::loadFileData (userFile ("A.B").getFullPathName()), TemporaryPresetRoots::presetBytes (0.5f));
    EXPECT_TRUE (isCurrent ("AB"));

    // Its file deleted outside, it is current no more, and no other file of its name takes its
    // place: Save is refused rather than written into A.B.
    ASSERT_TRUE (userFile ("AB").deleteFile());
    ASSERT_TRUE (library->scanFolder (user));
    EXPECT_FALSE (library->getCurrentPreset().valid);
    // The invalid record keeps the path of the deleted file.
    EXPECT_EQ (library->getCurrentPreset().path, userFile ("AB").getFullPathName());
    auto again = stateBlock (0.25f);
    // The record is invalid, so the save is refused rather than redirected to A.B.
    EXPECT_FALSE (library->saveOverPreset (again, library->getCurrentPreset()));
    EXPECT_EQ (*PresetLibrary::loadFileData (userFile ("A.B").getFullPathName()), TemporaryPresetRoots::presetBytes (0.5f));
    EXPECT_FALSE (userFile ("AB").exists());

    // Deleting the current preset leaves nothing current, though another file shows its name.
    TemporaryPresetRoots::writePreset (userFile ("AB"));
    ASSERT_TRUE (library->scanFolder (user));
    // After the rescan the files list as 0, A.B, AB; index 1 is A.B.
    ASSERT_TRUE (library->selectPreset (user, 1));
    ASSERT_TRUE (isCurrent ("A.B"));
    ASSERT_TRUE (library->deletePreset (user, 1));
    EXPECT_FALSE (library->getCurrentPreset().valid);
    EXPECT_EQ (describe (*library).joinIntoString ("|"), juce::String ("General: Default|User Presets[w]: 0, AB"));
}

// Once a picked file is gone and a rescan has happened, saves to it are refused even though
// another file shows the same name.
TEST_F (PresetSaving, APresetWhoseFileWentIsNeverBoundToAnother)
{
    // Both show "AB"; A.B is picked and then deleted by another program.
    for (const auto* name : { "A.B", "AB" })
        TemporaryPresetRoots::writePreset (userFile (name), 0.5f);

    ASSERT_TRUE (library->scanFolder (user));
    ASSERT_TRUE (library->selectPreset (user, 0));
    const auto picked = library->getCurrentPreset();
    ASSERT_EQ (picked.path, userFile ("A.B").getFullPathName());
    ASSERT_TRUE (userFile ("A.B").deleteFile());

    // Before any rescan, Save writes the picked file again; AB is never touched.
    auto block = stateBlock (0.75f);
    // Before any rescan the record is still valid, so saving recreates A.B at its own path.
    EXPECT_TRUE (library->saveOverPreset (block, library->getCurrentPreset()));
    EXPECT_EQ (*PresetLibrary::loadFileData (userFile ("A.B").getFullPathName()), TemporaryPresetRoots::presetBytes (0.75f));
    EXPECT_EQ (*PresetLibrary::loadFileData (userFile ("AB").getFullPathName()), TemporaryPresetRoots::presetBytes (0.5f));
    EXPECT_EQ (library->getCurrentPreset().path, picked.path);

    // Gone again, and then a rescan (after a save of another preset, or a rescan message): the
    // record is invalid, keeps its name and path, and Save is refused.
    ASSERT_TRUE (userFile ("A.B").deleteFile());
    ASSERT_TRUE (library->scanFolder (user));

    const auto gone = library->getCurrentPreset();
    EXPECT_FALSE (gone.valid);
    EXPECT_EQ (gone.path, picked.path);
    EXPECT_EQ (gone.name, juce::String ("AB"));
    EXPECT_EQ (describe (*library).joinIntoString ("|"), juce::String ("General: Default|User Presets[w]: AB"));

    // The second record is AB's own listed row made invalid: saveOverPreset refuses any invalid
    // record, even one whose file exists.
    for (auto record : { gone, library->getCategory (user).presets[0] })
    {
        record.valid = false;
        auto refused = stateBlock (0.9f);
        EXPECT_FALSE (library->saveOverPreset (refused, record));
    }

    EXPECT_FALSE (userFile ("A.B").exists());
    EXPECT_EQ (*PresetLibrary::loadFileData (userFile ("AB").getFullPathName()), TemporaryPresetRoots::presetBytes (0.5f));
    EXPECT_FALSE (library->getCurrentPreset().valid);
}

// When the two hash codes fit two presets, neither selectPresetByHash nor
// restoreCurrentPresetByHash binds to either one unless it is already current.
TEST_F (PresetSaving, HashCodesThatFitTwoPresetsNameNeither)
{
    // JUCE's string hash codes of these two names are equal.
    ASSERT_EQ (juce::String ("Kick 1a").hashCode(), juce::String ("Kick 2B").hashCode());
    ASSERT_TRUE (save ("Kick 1a", 0.2f));
    ASSERT_TRUE (save ("Kick 2B", 0.3f));
    ASSERT_TRUE (save ("Snare", 0.4f));
    const auto userHash = juce::String ("User Presets").hashCode();
    const auto kickHash = juce::String ("Kick 2B").hashCode();

    struct Row
    {
        const char* name;
        int currentBefore; // index in the user category, -1 for the factory Default
        const char* currentAfter; // "" for none
    };

    const Row rows[] = {
        { "from another preset", 2, "" },
        { "from a factory preset", -1, "" },
        { "from one of the two", 0, "Kick 1a" },
        { "from the other", 1, "Kick 2B" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // Sets where the current preset starts: the factory Default, Snare, or one of the two
        // colliding presets.
        ASSERT_TRUE (row.currentBefore < 0 ? library->selectPreset (0, 0) : library->selectPreset (user, row.currentBefore));
        const auto before = library->getCurrentPreset();

        // Selecting by the codes alone picks neither and changes nothing.
        EXPECT_FALSE (library->selectPresetByHash (userHash, kickHash));
        EXPECT_EQ (library->getCurrentPreset().path, before.path);

        // The restore keeps the current preset only when it is one of those that fit; otherwise
        // nothing is current.
        library->restoreCurrentPresetByHash (userHash, kickHash);
        const auto current = library->getCurrentPreset();
        EXPECT_EQ (current.valid ? current.name : juce::String(), juce::String (row.currentAfter));

        // The panel's Save then writes nothing.
        auto block = stateBlock (0.9f);

        if (! current.valid)
        {
            // With nothing current, Save writes nothing and both colliding files keep their bytes.
            EXPECT_FALSE (library->saveOverPreset (block, current));
            EXPECT_EQ (*PresetLibrary::loadFileData (userFile ("Kick 1a").getFullPathName()), TemporaryPresetRoots::presetBytes (0.2f));
            EXPECT_EQ (*PresetLibrary::loadFileData (userFile ("Kick 2B").getFullPathName()), TemporaryPresetRoots::presetBytes (0.3f));
        }
    }

    // One preset that fits is selected as before.
    EXPECT_TRUE (library->selectPresetByHash (userHash, juce::String ("Snare").hashCode()));
    EXPECT_EQ (library->getCurrentPreset().name, juce::String ("Snare"));
}

// fileForName picks which file a typed name would be saved into, checked against two files that
// both show "AB".
TEST_F (PresetSaving, TheFileATypedNameSavesInto)
{
    // Two files made by hand that both show as "AB", neither of them named so.
    for (const auto* name : { "A.B", "AB." })
        TemporaryPresetRoots::writePreset (userFile (name));

    ASSERT_TRUE (library->scanFolder (user));
    // Only the file name is compared, since the folder is the user presets folder in every case.
    const auto fileFor = [&] (const char* name, int category) { return library->fileForName (name, category).getFileName(); };

    EXPECT_EQ (fileFor ("Fresh", user), juce::String ("Fresh.torvekpreset"));
    // With no file of the exact name, the first listed file showing the name wins; A.B sorts
    // before AB.
    EXPECT_EQ (fileFor ("AB", user), juce::String ("A.B.torvekpreset")) << "the first that shows the name";
    EXPECT_EQ (fileFor ("A.B", user), juce::String ("A.B.torvekpreset"));
    ASSERT_TRUE (library->selectPreset (user, 1));
    EXPECT_EQ (fileFor ("AB", user), juce::String ("AB..torvekpreset")) << "the current preset first";

    // The file of the typed name itself comes before every other that shows the name.
    TemporaryPresetRoots::writePreset (userFile ("AB"));
    // A file named exactly as typed is found as soon as it exists, without a rescan, and wins over
    // every other file showing the name.
    EXPECT_EQ (fileFor ("AB", user), juce::String ("AB.torvekpreset"));
    EXPECT_EQ (fileFor ("A.B", user), juce::String ("A.B.torvekpreset"));

    // Nothing for a factory category, a category out of range or a refused name.
    EXPECT_EQ (library->fileForName ("AB", 0), juce::File());
    EXPECT_EQ (library->fileForName ("AB", 2), juce::File());
    EXPECT_EQ (library->fileForName ("../AB", user), juce::File());
    // "AB." ends in a dot and is refused, even though a file of that name exists.
    EXPECT_EQ (library->fileForName ("AB.", user), juce::File());
}

// saveOverPreset only writes when the record is valid, is in a writable category and its path is a
// file directly in that category's folder.
TEST_F (PresetSaving, SavingOverAPresetOnlyInItsOwnFolder)
{
    ASSERT_TRUE (save ("Mine", 0.5f));
    const auto mine = library->getCurrentPreset();
    ASSERT_TRUE (library->selectPreset (0, 0));
    const auto factory = library->getCurrentPreset();
    const auto before = filesBelow (folders.base);

    // Each variant changes one field of a good record: a path in another folder, a relative path,
    // or a factory category.
    auto elsewhere = mine;
    elsewhere.path = folders.base.getChildFile ("Mine.torvekpreset").getFullPathName();
    auto relative = mine;
    relative.path = "Mine.torvekpreset";
    auto wrongCategory = mine;
    wrongCategory.category = 0;

    // None of these records writes anything, and the current preset stays the factory Default.
    for (const auto& record : { factory, elsewhere, relative, wrongCategory, PresetLibrary::emptyRecord() })
    {
        SCOPED_TRACE (record.path);
        auto block = stateBlock (0.75f);
        EXPECT_FALSE (library->saveOverPreset (block, record));
        EXPECT_EQ (filesBelow (folders.base), before);
    }

    EXPECT_EQ (*PresetLibrary::loadFileData (userFile ("Mine").getFullPathName()), TemporaryPresetRoots::presetBytes (0.5f));
    EXPECT_EQ (describe (library->getCurrentPreset()), juce::String ("valid Default 0/0"));
}

// validateImportedPreset takes the bytes of a whole preset file and returns the state with its
// 16-byte header removed.
TEST_F (PresetSaving, ImportedBytesLoseTheirHeader)
{
    const auto file = TemporaryPresetRoots::presetBytes (0.25f);
    auto state = library->validateImportedPreset (file.getData(), (int) file.getSize());
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (*state, stateBlock (0.25f));

    // A truncated file, a bare state block with no header, a null pointer and a negative size are
    // each refused with null.
    EXPECT_EQ (library->validateImportedPreset (file.getData(), (int) file.getSize() - 1), nullptr);
    EXPECT_EQ (library->validateImportedPreset (state->getData(), (int) state->getSize()), nullptr); // no raw blocks
    EXPECT_EQ (library->validateImportedPreset (nullptr, 97), nullptr);
    EXPECT_EQ (library->validateImportedPreset (file.getData(), -1), nullptr);
}
