/*
 * Keeps the in-memory listing of preset categories and their files, plus the current-preset
 * record, and does reads, saves and deletes through them. rescan builds read-only categories from
 * the factory sub-folders, then one writable user category last. scanFolder refills one category
 * from disk and finds the current preset again by path. Selection, stepping and hash lookups work
 * on the listing alone; saves and deletes touch disk and then rescan that category. Locked methods
 * call each other while holding the lock, which the re-entrant critical section behind
 * juce::ScopedLock allows.
 */
#include "presets/PresetLibrary.h"

#include "presets/PresetFileFormat.h"
#include "presets/PresetFileWriter.h"

#include <algorithm>
#include <iostream>

namespace torvek
{
    namespace
    {
        // Case-insensitive order, with a case-sensitive tie-break so that "Bass" and "bass" still
        // get a fixed order: "Bass" comes first, since 'B' sorts before 'b'.
        bool sortsBefore (const juce::File& a, const juce::File& b)
        {
            const auto& pathA = a.getFullPathName();
            const auto& pathB = b.getFullPathName();
            const int order = pathA.compareIgnoreCase (pathB);
            return order != 0 ? order < 0 : pathA.compare (pathB) < 0;
        }
    }

    // Locates the folders and scans the library at once, so a new library starts with its
    // categories listed and no valid current preset.
    PresetLibrary::PresetLibrary (const char* extension,
        int rawSize,
        const char* groupId,
        const juce::String& factoryFolder,
        const juce::String& userFolder,
        const PresetFolders::Roots& roots)
        : formatWord (PresetFileFormat::formatWord)
        , fileExtension (extension)
        , appGroupId (groupId)
        , expectedRawSize (rawSize)
        , folders ("Torvek", groupId, roots)
        , factoryFolderName (factoryFolder)
        , userFolderName (userFolder)
    {
        rescan();
    }

    //==============================================================================
    juce::Array<juce::File> PresetLibrary::findPresetFiles (const juce::File& folder, int whatToFind, const juce::String& wildcard)
    {
        juce::Array<juce::File> result;

        // A missing folder or a plain file gives an empty list. The iterator is not recursive, so
        // only direct entries of the requested kind that match the wildcard are listed.
        if (! folder.isDirectory())
            return result;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, wildcard, whatToFind))
            result.add (entry.getFile());

        // JUCE compares paths case-sensitively on Linux; listings are in the order a user reads.
        std::sort (result.begin(), result.end(), sortsBefore);
        return result;
    }

    // Factory names drop everything up to the first underscore. Then any name loses its last
    // dot-separated part and its remaining dots. For example, "01_Deep_Bass.ext" becomes
    // "Deep_Bass", and a user file "Pad.v2.ext" becomes "Padv2". A factory name without an
    // underscore becomes "Unknown name", and a name without a dot is kept whole.
    juce::String PresetLibrary::presetNameFromFile (const juce::String& fileName, bool raw)
    {
        juce::String name = fileName;

        if (! raw)
        {
            juce::StringArray tokens;
            tokens.addTokens (fileName, "_", "");

            if (tokens.size() < 2)
                return "Unknown name";

            tokens.remove (0);
            name = tokens.joinIntoString ("_");
        }

        juce::StringArray parts;
        parts.addTokens (name, ".", "");

        if (parts.size() >= 2)
        {
            parts.remove (parts.size() - 1);
            return parts.joinIntoString ("");
        }

        return name;
    }

    // Writable categories live under the user folder; read-only ones live under the factory folder
    // inside the common folder.
    juce::File PresetLibrary::categoryFolder (const PresetCategory& category) const
    {
        if (category.writable)
            return folders.userFolder.getChildFile (category.folderName);

        return folders.commonFolder.getChildFile (factoryFolderName + "/" + category.folderName);
    }

    // Refills one category from its folder and keeps the current-preset record in step with the
    // new listing. A missing folder returns false and leaves the old listing in place.
    bool PresetLibrary::scanFolder (int categoryIndex)
    {
        const juce::ScopedLock sl (lock);

        if (! juce::isPositiveAndBelow (categoryIndex, categories.size()))
            return false;

        const auto category = categories.getReference (categoryIndex);
        const auto folder = categoryFolder (category);

        if (! folder.exists())
            return false;

        auto& presets = categories.getReference (categoryIndex).presets;
        presets.clear();

        const bool currentHere = current.valid && current.category == categoryIndex;
        int found = -1;
        int n = 0;

        // Only files that pass the format's acceptance test are listed, so a refused file leaves
        // no gap in the indices.
        for (const auto& file : findPresetFiles (folder, juce::File::findFiles, juce::String ("*.") + fileExtension))
        {
            if (! isValidPresetFile (file))
                continue;

            PresetEntry entry;
            entry.valid = true;
            entry.name = presetNameFromFile (file.getFileName(), category.writable);
            entry.index = n++;
            entry.category = categoryIndex;
            entry.writable = category.writable;
            entry.path = file.getFullPathName();
            presets.add (entry);

            if (currentHere && entry.path == current.path)
                found = entry.index;
        }

        // The current preset is the file the user picked, and only that file: two files may show
        // one name, and a Save must never land in another one. When its file is gone it is no
        // longer current, as after a delete; its name and path stay for the preset bar.
        if (currentHere)
        {
            // Copying the fresh entry updates the index, which shifts when files before it were
            // added or removed.
            if (found >= 0)
                current = presets.getReference (found);
            else
                current.valid = false;
        }

        return true;
    }

    // Rebuilds every category from disk. Factory categories take indices from 0 in sorted folder
    // order, and the user category always comes last. The stepping methods rely on this layout.
    void PresetLibrary::rescan()
    {
        const juce::ScopedLock sl (lock);

        categories.clearQuick();
        categories.minimiseStorageOverheads();

        // Indices from before the rescan no longer hold, so no selection survives it.
        current.valid = false;
        current.name = "missing preset";

        const auto factoryRoot = folders.commonFolder.getChildFile (factoryFolderName);

        // Without a factory root, only the user category is listed.
        if (factoryRoot.exists())
        {
            int k = 0;

            for (const auto& folder : findPresetFiles (factoryRoot, juce::File::findDirectories, "*"))
            {
                PresetCategory category;
                category.writable = false;
                category.folderName = folder.getFileName();
                category.displayName = presetNameFromFile (category.folderName, false);
                category.index = k;
                categories.add (category);
                scanFolder (k);
                ++k;
            }
        }

        // The user category is added even when its folder does not exist yet; scanFolder then
        // returns false and its list stays empty.
        PresetCategory user;
        user.writable = true;
        user.displayName = userFolderName;
        user.folderName = userFolderName;
        user.index = categories.size();
        categories.add (user);
        scanFolder (user.index);
    }

    // Any accepted file counts, with or without a header. A header-less file must have exactly
    // expectedRawSize bytes unless that value is anyRawSize.
    bool PresetLibrary::isValidPresetFile (const juce::File& file) const
    {
        return PresetFileFormat::acceptFile (file, expectedRawSize) != PresetFileFormat::Acceptance::refused;
    }

    std::unique_ptr<juce::MemoryBlock> PresetLibrary::loadFileData (const juce::String& fullPath)
    {
        // Only absolute paths are read, so a stored path never resolves against the working
        // folder.
        if (! juce::File::isAbsolutePath (fullPath))
            return nullptr;

        return PresetFileFormat::loadFile (juce::File (fullPath));
    }

    //==============================================================================
    PresetEntry PresetLibrary::emptyRecord()
    {
        return {};
    }

    // An invalid record, named "error", that the stepping methods return when they cannot move.
    PresetEntry PresetLibrary::errorRecord()
    {
        PresetEntry entry;
        entry.name = "error";
        return entry;
    }

    // Takes no lock; the callers in this file hold it already. An out-of-range category counts as
    // empty, so index checks built on it simply fail.
    int PresetLibrary::sizeOf (int category) const noexcept
    {
        return juce::isPositiveAndBelow (category, categories.size()) ? categories.getReference (category).presets.size() : 0;
    }

    // Copies the listed entry into current. A category at or past the count always fails. A
    // negative index with a lower category clears the selection to an empty record and succeeds. A
    // negative category fails otherwise.
    bool PresetLibrary::selectPreset (int category, int index)
    {
        const juce::ScopedLock sl (lock);

        if (category >= categories.size())
            return false;

        if (index < 0)
        {
            current = emptyRecord();
            return true;
        }

        if (category < 0 || index >= sizeOf (category))
            return false;

        current = categories.getReference (category).presets.getReference (index);
        return true;
    }

    // Exact, case-sensitive match on display names, and the first match in listing order wins. On
    // failure the record keeps its category and path but turns invalid and takes the requested
    // name.
    bool PresetLibrary::selectPresetByName (const juce::String& categoryName, const juce::String& presetName)
    {
        const juce::ScopedLock sl (lock);

        for (const auto& category : categories)
        {
            if (category.displayName.compare (categoryName) != 0)
                continue;

            for (const auto& entry : category.presets)
            {
                if (entry.name.compare (presetName) == 0)
                {
                    current = entry;
                    return true;
                }
            }
        }

        current.valid = false;
        current.name = presetName;
        return false;
    }

    bool PresetLibrary::selectPresetByHash (int categoryHash, int presetHash)
    {
        const juce::ScopedLock sl (lock);

        const auto matches = presetsWithHashes (categoryHash, presetHash);

        // Hash codes collide ("Kick 1a" and "Kick 2B"), and two files may show one name: codes
        // that fit more than one preset name none of them.
        if (matches.size() != 1)
            return false;

        return selectPreset (matches.getReference (0).category, matches.getReference (0).index);
    }

    // Copies of every listed preset whose category display name and preset name have the given
    // juce::String hash codes.
    juce::Array<PresetEntry> PresetLibrary::presetsWithHashes (int categoryHash, int presetHash) const
    {
        juce::Array<PresetEntry> matches;

        for (const auto& category : categories)
        {
            if (category.displayName.hashCode() != categoryHash)
                continue;

            for (const auto& entry : category.presets)
                if (entry.name.hashCode() == presetHash)
                    matches.add (entry);
        }

        return matches;
    }

    // Re-selects a preset from stored hash codes without disturbing a still-matching selection.
    void PresetLibrary::restoreCurrentPresetByHash (int categoryHash, int presetHash)
    {
        const juce::ScopedLock sl (lock);

        // When the codes fit the current preset, the file the user picked stays current.
        if (current.valid)
            for (const auto& match : presetsWithHashes (categoryHash, presetHash))
                if (match.category == current.category && match.path == current.path)
                    return;

        // Otherwise the codes must fit exactly one preset; an ambiguous or unknown pair leaves the
        // current record invalid.
        if (! selectPresetByHash (categoryHash, presetHash))
            current.valid = false;
    }

    // Relies on the user category being last. With two factory categories and the user one: in the
    // user category there is a next preset only before its last entry. In the second factory
    // category there is one before its last entry, or when the user category has any entries. In
    // the first, there always is.
    bool PresetLibrary::hasNextPreset() const
    {
        const juce::ScopedLock sl (lock);

        if (! current.valid)
            return false;

        const int n = categories.size();
        const int k = current.category;
        const int j = current.index;

        if (k >= n - 1)
            return j < sizeOf (n - 1) - 1;

        if (k == n - 2)
            return j < sizeOf (k) - 1 || sizeOf (n - 1) > 0;

        return true;
    }

    bool PresetLibrary::hasPreviousPreset() const
    {
        const juce::ScopedLock sl (lock);
        // True anywhere except at the first entry of the first category.
        return current.valid && (current.category > 0 || current.index >= 1);
    }

    // Past the last entry of a category, moves to entry 0 of the following one. Returns the new
    // record, or errorRecord when hasNextPreset says no.
    PresetEntry PresetLibrary::nextPreset()
    {
        const juce::ScopedLock sl (lock);

        if (! hasNextPreset())
            return errorRecord();

        const int k = current.category;
        const int j = current.index;

        if (j == sizeOf (k) - 1)
            selectPreset (k + 1, 0);
        else
            selectPreset (k, j + 1);

        return current;
    }

    PresetEntry PresetLibrary::previousPreset()
    {
        const juce::ScopedLock sl (lock);

        const int k = current.category;
        const int j = current.index;

        if (! current.valid || (k <= 0 && j <= 0))
            return errorRecord();

        // From entry 0, moves to the last entry of the previous category.
        if (k > 0 && j == 0)
            selectPreset (k - 1, sizeOf (k - 1) - 1);
        else
            selectPreset (k, j - 1);

        return current;
    }

    // Unlike selectPresetByName, matches case-insensitively and within one category. Returns the
    // first match or an empty, invalid record, and leaves current unchanged.
    PresetEntry PresetLibrary::findPreset (const juce::String& name, int category) const
    {
        const juce::ScopedLock sl (lock);

        if (juce::isPositiveAndBelow (category, categories.size()))
            for (const auto& entry : categories.getReference (category).presets)
                if (entry.name.compareIgnoreCase (name) == 0)
                    return entry;

        return emptyRecord();
    }

    int PresetLibrary::firstWritableCategory() const
    {
        const juce::ScopedLock sl (lock);

        for (const auto& category : categories)
            if (category.writable)
                return category.index;

        // -1 when no category is writable.
        return -1;
    }

    juce::String PresetLibrary::presetName (int category, int index) const
    {
        const juce::ScopedLock sl (lock);

        // Out of range gives an empty string; sizeOf is 0 for a bad category, so this one check
        // covers both indices.
        if (juce::isPositiveAndBelow (index, sizeOf (category)))
            return categories.getReference (category).presets.getReference (index).name;

        return {};
    }

    std::unique_ptr<juce::MemoryBlock> PresetLibrary::readPresetBytes (int category, int index) const
    {
        // The path is copied under the lock and the file is read after the lock is released, so
        // disk reading does not hold up other callers.
        juce::String path;

        {
            const juce::ScopedLock sl (lock);

            if (! juce::isPositiveAndBelow (index, sizeOf (category)))
                return nullptr;

            path = categories.getReference (category).presets.getReference (index).path;
        }

        return loadFileData (path);
    }

    bool PresetLibrary::isValidIndex (int category, int index) const
    {
        const juce::ScopedLock sl (lock);
        return juce::isPositiveAndBelow (category, categories.size()) && juce::isPositiveAndBelow (index, sizeOf (category));
    }

    // Copies the caller's bytes, then strips the header. The result is the state block alone, or
    // nullptr for null, negative, oversized or refused data. Takes no lock, since it reads only
    // expectedRawSize.
    std::unique_ptr<juce::MemoryBlock> PresetLibrary::validateImportedPreset (const void* data, int sizeInBytes) const
    {
        if (data == nullptr || sizeInBytes < 0 || (juce::int64) sizeInBytes > PresetFileFormat::maxFileSize)
            return nullptr;

        auto block = std::make_unique<juce::MemoryBlock> (data, (size_t) sizeInBytes);

        if (! PresetFileFormat::stripHeader (*block, expectedRawSize))
            return nullptr;

        return block;
    }

    //==============================================================================
    juce::String PresetLibrary::nameRefusal (const juce::String& name)
    {
        // A name of only spaces is caught here, before the leading-space rule.
        if (name.trim().isEmpty())
            return "Name must not be empty";

        // The listing would show a name that looks like another one, or drops a last dot.
        if (juce::CharacterFunctions::isWhitespace (name[0]))
            return "Name must not start with a space";

        const auto last = name.getLastCharacter();

        if (last == '.' || juce::CharacterFunctions::isWhitespace (last))
            return "Name must not end in a space or a dot";

        if (name.startsWithChar ('.'))
            return "Name must not start with a dot";

        // JUCE reads a path that starts with "~" as one in a home folder, wherever it is joined.
        if (name.startsWithChar ('~'))
            return "Name must not start with ~";

        // Scans code points: a separator would put the file in another folder.
        for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
        {
            const auto c = *p;

            if (c == '/' || c == '\\')
                return "Name must not contain / or \\";

            if (c < 0x20 || c == 0x7f)
                return "Name must not contain control characters";
        }

        // The limit counts UTF-8 bytes, not characters, so a name of multi-byte characters reaches
        // it sooner.
        if (name.getNumBytesAsUTF8() > (size_t) maxNameBytes)
            return "Name is too long";

        return {};
    }

    bool PresetLibrary::isAcceptablePresetName (const juce::String& name)
    {
        return nameRefusal (name).isEmpty();
    }

    // Saves only into a writable category under an acceptable name. The target comes from
    // fileForName, so a name that a listed file already shows reuses that file rather than adding
    // a second one.
    bool PresetLibrary::savePreset (juce::MemoryBlock& data, const juce::String& name, int category, bool overwrite)
    {
        const juce::ScopedLock sl (lock);

        if (! juce::isPositiveAndBelow (category, categories.size()) || ! categories.getReference (category).writable)
            return false;

        if (! isAcceptablePresetName (name))
            return false;

        // A file that came after the listing may show the same name; it must be seen.
        scanFolder (category);
        return writePreset (data, fileForName (name, category).getFileName(), category, overwrite);
    }

    // Picks the file that a save under this name goes to. The first choice is the file named
    // exactly name plus the extension, if it exists. Next is the current preset's file when it
    // shows the same listed name, then the first listed file showing it, and last the new exactly
    // named file. For example, typing "Padv2" while "Pad.v2.ext" is listed returns "Pad.v2.ext".
    // Refused input gives an empty File.
    juce::File PresetLibrary::fileForName (const juce::String& name, int category) const
    {
        const juce::ScopedLock sl (lock);

        if (! juce::isPositiveAndBelow (category, categories.size()) || ! categories.getReference (category).writable
            || ! isAcceptablePresetName (name))
            return {};

        const auto named = folders.userFolder.getChildFile (userFolderName).getChildFile (name + "." + fileExtension);

        if (named.existsAsFile())
            return named;

        const auto shown = presetNameFromFile (named.getFileName(), true);

        if (current.valid && current.category == category && current.name.compare (shown) == 0 && juce::File (current.path).existsAsFile())
            return juce::File (current.path);

        for (const auto& entry : categories.getReference (category).presets)
            if (entry.name.compare (shown) == 0 && juce::File (entry.path).existsAsFile())
                return juce::File (entry.path);

        return named;
    }

    bool PresetLibrary::saveOverPreset (juce::MemoryBlock& data, const PresetEntry& preset)
    {
        const juce::ScopedLock sl (lock);

        // The record is a copy from the caller, so every field is checked against the library
        // rather than trusted.
        if (! preset.valid || ! preset.writable || ! juce::isPositiveAndBelow (preset.category, categories.size())
            || ! categories.getReference (preset.category).writable || ! juce::File::isAbsolutePath (preset.path))
            return false;

        const juce::File file (preset.path);

        // Only a file straight inside the category's own folder may be written over.
        if (file.getParentDirectory() != categoryFolder (categories.getReference (preset.category)))
            return false;

        return writePreset (data, file.getFileName(), preset.category, true);
    }

    // Adds the header to the caller's block in place, so data holds header plus state afterwards.
    // The category is rescanned whether or not the write succeeded, so the listing matches disk
    // either way.
    bool PresetLibrary::writePreset (juce::MemoryBlock& data, const juce::String& fileName, int category, bool overwrite)
    {
        // The same path that writeFileCreatingFolders builds from the user folder and
        // userFolderName.
        const auto target = folders.userFolder.getChildFile (userFolderName).getChildFile (fileName);

        PresetFileFormat::insertHeader (data, formatWord);
        const bool written = writeFileCreatingFolders (folders, userFolderName, fileName, data, overwrite);

        scanFolder (category);

        if (! written)
            return false;

        // By path, not by name: names lose their dots in the listing, and on Linux names that
        // differ only in case are different presets.
        for (const auto& entry : categories.getReference (category).presets)
        {
            if (entry.path == target.getFullPathName())
            {
                current = entry;
                return true;
            }
        }

        // Written but not listed, for example when the saved bytes fail the acceptance test: no
        // record becomes current.
        return false;
    }

    // Deletes only from a writable category, and only a file straight inside its folder.
    bool PresetLibrary::deletePreset (int category, int index)
    {
        const juce::ScopedLock sl (lock);

        if (! juce::isPositiveAndBelow (category, categories.size()) || ! categories.getReference (category).writable)
            return false;

        if (! isValidIndex (category, index))
            return false;

        const juce::File file (categories.getReference (category).presets.getReference (index).path);

        if (file.getParentDirectory() != categoryFolder (categories.getReference (category)))
            return false;

        if (! file.deleteFile())
            return false;

        // The record turns invalid but keeps its name and path.
        if (current.category == category && current.path == file.getFullPathName())
            current.valid = false;

        scanFolder (category);
        return true;
    }

    //==============================================================================
    PresetEntry PresetLibrary::getCurrentPreset() const
    {
        const juce::ScopedLock sl (lock);
        return current;
    }

    void PresetLibrary::setCurrentPreset (const PresetEntry& entry)
    {
        const juce::ScopedLock sl (lock);
        // Stored as given, with no check against the listing. A later scanFolder of its category
        // marks it invalid when its path is not listed.
        current = entry;
    }

    std::optional<std::pair<int, int>> PresetLibrary::getCurrentPresetHashes() const
    {
        const juce::ScopedLock sl (lock);

        if (! current.valid)
            return std::nullopt;

        // A category index out of range uses the hash of an empty display name.
        const auto categoryName = juce::isPositiveAndBelow (current.category, categories.size())
                                      ? categories.getReference (current.category).displayName
                                      : juce::String();

        return std::make_pair (categoryName.hashCode(), current.name.hashCode());
    }

    int PresetLibrary::getNumCategories() const
    {
        const juce::ScopedLock sl (lock);
        return categories.size();
    }

    PresetCategory PresetLibrary::getCategory (int index) const
    {
        const juce::ScopedLock sl (lock);
        // An out-of-range index gives a default category: read-only, index 0 and no presets.
        return juce::isPositiveAndBelow (index, categories.size()) ? categories.getReference (index) : PresetCategory();
    }

    juce::Array<PresetCategory> PresetLibrary::getCategories() const
    {
        const juce::ScopedLock sl (lock);
        // A copy of the whole array, so the caller can read it while the library changes.
        return categories;
    }

    //==============================================================================
    bool writeFileCreatingFolders (const PresetFolders& folders,
        const juce::String& relativeFolder,
        const juce::String& fileName,
        const juce::MemoryBlock& data,
        bool overwrite)
    {
        // Walks relativeFolder one slash-separated level at a time from the user folder, creating
        // each missing level. A level that exists as a file stops the write. A failed
        // createDirectory is not checked here and shows as a failed write.
        juce::StringArray levels;
        levels.addTokens (relativeFolder, "/", "");

        auto folder = folders.userFolder;

        for (const auto& level : levels)
        {
            folder = folder.getChildFile (level);

            if (folder.exists() && ! folder.isDirectory())
            {
                std::cout << "Invalid path (pathname is file)" << std::endl;
                return false;
            }

            if (! folder.exists())
                folder.createDirectory();
        }

        const auto target = folder.getChildFile (fileName);

        // A name that resolves anywhere but straight inside the folder must write nothing.
        if (target.getParentDirectory() != folder || target.isDirectory())
            return false;

        // With overwrite off, a taken name is refused by the writer at the file-system level, not
        // by an earlier check here.
        const auto mode = overwrite ? PresetFileWriter::Mode::replaceExisting : PresetFileWriter::Mode::keepExisting;
        return PresetFileWriter::write (target, data, mode) == PresetFileWriter::Outcome::written;
    }
}
