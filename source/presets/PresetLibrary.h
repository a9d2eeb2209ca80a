#pragma once

#include "presets/PresetCategory.h"
#include "presets/PresetEntry.h"
#include "presets/PresetFolders.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace torvek
{
    /** The catalogue of preset files on disk: one read-only category per factory sub-folder, in
        folder order, then the user's writable category, always last. It lists the files that
        pass the preset-file acceptance test, names them, and keeps the current-preset record.
        It never loads a preset itself.

        The host may save or restore the processor's state on a thread of its own while the
        editor uses the library on the message thread, so every operation holds the library's
        lock. The audio thread never touches the library. */
    class PresetLibrary
    {
    public:
        /** Locates the folders and scans them at once. */
        PresetLibrary (const char* fileExtension,
            int expectedRawSize,
            const char* appGroupId,
            const juce::String& factoryFolderName,
            const juce::String& userFolderName,
            const PresetFolders::Roots& roots = PresetFolders::Roots::system());

        //==============================================================================
        // Scanning

        /** The entries of a folder, not recursive, sorted by full path ignoring case (ties, which
            only a case-sensitive file system has, in case-sensitive order). Empty when the folder
            is not a directory. whatToFind is juce::File::findDirectories or findFiles. */
        static juce::Array<juce::File> findPresetFiles (const juce::File& folder, int whatToFind, const juce::String& wildcard);

        /** The display name of a file or folder name. Unless raw, only the part after the first
            "_" counts ("Unknown name" when there is none); then every dot is dropped along with
            the part after the last one. */
        static juce::String presetNameFromFile (const juce::String& fileName, bool raw);

        /** Refills one category from its folder; false, the category unchanged, when the folder
            does not exist. Re-finds the current preset by its file when it belongs to the
            category; when the file is gone, the current preset becomes invalid. */
        bool scanFolder (int categoryIndex);

        /** Rebuilds every category; the current preset becomes invalid, "missing preset". */
        void rescan();

        bool isValidPresetFile (const juce::File& file) const;

        /** The whole file, or nullptr when it is missing, unreadable or larger than a preset can be. */
        static std::unique_ptr<juce::MemoryBlock> loadFileData (const juce::String& fullPath);

        //==============================================================================
        // Selection and navigation. Selecting never loads anything.

        /** A negative index selects the empty record. */
        bool selectPreset (int category, int index);

        /** Exact names. When none matches, the current record becomes invalid and takes the
            requested name. */
        bool selectPresetByName (const juce::String& categoryName, const juce::String& presetName);

        /** By juce::String::hashCode of the category's display name and the preset's name;
            unchanged when no preset or more than one fits the codes. */
        bool selectPresetByHash (int categoryHash, int presetHash);

        /** What restoring a host project does: selects by hash codes, and marks the current
            preset invalid when the codes fit no preset or more than one. When they fit the
            current preset, it stays current, whichever file of that name it is. */
        void restoreCurrentPresetByHash (int categoryHash, int presetHash);

        /** Steps to the next preset, across categories; the error record past the end. */
        PresetEntry nextPreset();

        /** Steps to the previous preset, across categories; the error record before the start. */
        PresetEntry previousPreset();

        bool hasNextPreset() const;
        bool hasPreviousPreset() const;

        /** The first preset of the category whose name matches ignoring case, or an invalid record. */
        PresetEntry findPreset (const juce::String& name, int category) const;

        /** The first writable category, or -1. */
        int firstWritableCategory() const;

        /** Empty when out of range. */
        juce::String presetName (int category, int index) const;

        /** The file's bytes as stored, header included, or nullptr. */
        std::unique_ptr<juce::MemoryBlock> readPresetBytes (int category, int index) const;

        bool isValidIndex (int category, int index) const;

        /** The state block inside preset bytes from outside (an import, a message), or nullptr
            when the acceptance test refuses them. */
        std::unique_ptr<juce::MemoryBlock> validateImportedPreset (const void* data, int sizeInBytes) const;

        //==============================================================================
        // Saving and deleting, in the writable category only

        /** The file that saving a typed name into a writable category writes: the file of that
            name when it exists; else the file of a listed preset that shows the same name (the
            current preset first), so that no two presets come to show one name; else the file
            of that name, still to be made. An empty juce::File for a refused name or a category
            that is not writable. */
        juce::File fileForName (const juce::String& name, int category) const;

        /** Saves a state block in preset form under a typed name in a writable category, into
            the file fileForName gives after a rescan of the category. Without overwrite, an
            existing file is left as it is and nothing is saved. The block comes back with the
            file header in front of it. True only when the file was written; the preset just
            written then becomes current. A name that could leave the user folder, or that the
            file system could not hold, is refused. */
        bool savePreset (juce::MemoryBlock& data, const juce::String& name, int category, bool overwrite);

        /** Saves a state block in preset form over a valid preset's own file, found by its path,
            in a writable category; the block comes back with the file header in front of it.
            True when the file was written; the preset then becomes current. */
        bool saveOverPreset (juce::MemoryBlock& data, const PresetEntry& preset);

        /** True when the preset's file is gone; the current preset becomes invalid only then. */
        bool deletePreset (int category, int index);

        /** Why a preset cannot be saved under a name, in words for the user; empty for a name
            it can: not blank, no space at either end, no dot at its end or start, no "~" at its
            start, no path separator or control character, at most 200 bytes of UTF-8. */
        static juce::String nameRefusal (const juce::String& name);

        static bool isAcceptablePresetName (const juce::String& name);

        //==============================================================================
        PresetEntry getCurrentPreset() const;

        /** The preset manager sets the record itself after an import. */
        void setCurrentPreset (const PresetEntry& entry);

        /** The hash codes of the current preset's category and name, when there is a current preset. */
        std::optional<std::pair<int, int>> getCurrentPresetHashes() const;

        int getNumCategories() const;

        /** A copy of a category, or an empty one when out of range. */
        PresetCategory getCategory (int index) const;

        juce::Array<PresetCategory> getCategories() const;

        const PresetFolders& getFolders() const noexcept { return folders; }
        std::uint32_t getFormatWord() const noexcept { return formatWord; }
        const char* getFileExtension() const noexcept { return fileExtension; }
        const char* getAppGroupId() const noexcept { return appGroupId; }
        int getExpectedRawSize() const noexcept { return expectedRawSize; }
        const juce::String& getFactoryFolderName() const noexcept { return factoryFolderName; }
        const juce::String& getUserFolderName() const noexcept { return userFolderName; }

        /** The records that stand for no preset. */
        static PresetEntry emptyRecord();
        static PresetEntry errorRecord();

        static constexpr int maxNameBytes = 200;

    private:
        int sizeOf (int category) const noexcept;
        juce::Array<PresetEntry> presetsWithHashes (int categoryHash, int presetHash) const;
        juce::File categoryFolder (const PresetCategory& category) const;
        bool writePreset (juce::MemoryBlock& data, const juce::String& fileName, int category, bool overwrite);

        const std::uint32_t formatWord;
        const char* const fileExtension;
        const char* const appGroupId;
        const int expectedRawSize;
        PresetEntry current;
        juce::Array<PresetCategory> categories;
        const PresetFolders folders;
        const juce::String factoryFolderName;
        const juce::String userFolderName;

        juce::CriticalSection lock;

        JUCE_DECLARE_NON_COPYABLE (PresetLibrary)
    };

    /** Writes a file below the user product folder, creating the folders of relativeFolder
        ("/"-separated) on the way, through PresetFileWriter: a failed write never costs the
        file it would replace, and without overwrite an existing file is never replaced. A
        folder level that exists as a file prints "Invalid path (pathname is file)". True when
        the file was written. */
    bool writeFileCreatingFolders (const PresetFolders& folders,
        const juce::String& relativeFolder,
        const juce::String& fileName,
        const juce::MemoryBlock& data,
        bool overwrite);
}
