#pragma once

#include "presets/PresetLibrary.h"
#include "presets/PresetTestFolders.h"
#include "presets/manager/PresetManagerController.h"
#include "toolkit/ToolkitTestSupport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace torvek::test
{
    /** The editor's side of the preset manager: a plain 1024 x 335 window that records every
        state block handed to it and hands out a known one. */
    class RecordingProvider : public PresetManagerController::PresetDataProvider
    {
    public:
        RecordingProvider();

        std::unique_ptr<juce::MemoryBlock> getPresetData() override;
        void setPresetData (const void* data, int sizeInBytes) override;
        juce::Component* getOverlayParent() override { return &editor; }
        void presetLoaded (int categoryHash, int presetHash) override;

        juce::Component editor;

        /** What getPresetData hands out: a preset-form state block whose values are all 0.25. */
        juce::MemoryBlock state;

        /** Every block given to setPresetData, and "set" / "loaded" in call order. */
        std::vector<juce::MemoryBlock> received;
        std::vector<juce::String> calls;
        std::vector<std::pair<int, int>> loadedHashes;
    };

    /** Holds the chooser's question until the test answers it, as a user would, later. */
    class FakeFileChooser : public PresetFileChooser
    {
    public:
        struct Request
        {
            juce::String title;
            juce::String patterns;
            bool save;
            Callback callback;
        };

        void chooseFileToOpen (const juce::String& title, const juce::String& patterns, Callback callback) override;
        void chooseFileToSave (const juce::String& title, const juce::String& patterns, Callback callback) override;

        /** Answers the oldest open question with a file (a default file cancels). */
        void answer (const juce::File& file);

        std::vector<Request> requests;
        size_t answered = 0;
    };

    /** A file-size limit below a preset's size: every write comes up short, as on a full disk.
        The signal that the limit raises is ignored, so a write just fails. */
    class ScopedFullDisk
    {
    public:
        ScopedFullDisk();
        ~ScopedFullDisk();

    private:
        rlimit previous {};
        void (*previousHandler) (int) = nullptr;
    };

    /** The bytes of a block or of a whole file, for comparisons that show where they differ. */
    std::vector<std::uint8_t> bytesOf (const juce::MemoryBlock& block);
    std::vector<std::uint8_t> bytesOf (const juce::File& file);

    /** Presses and releases the mouse at a point of root, on the component found there. Returns
        that component (nullptr when none). */
    juce::Component* clickAt (juce::Component& root, juce::Point<int> position);

    /** The centre of a component, in root's coordinates. */
    juce::Point<int> centreIn (juce::Component& root, juce::Component& component);

    /** The bounds of a component in root's coordinates. */
    juce::Rectangle<int> boundsIn (juce::Component& root, juce::Component& component);

    /** A library on temporary folders, its controller and view placed in the provider's editor
        as the editor places them, the preset bar at (859, 88, 150, 20). Factory categories
        General (Default, Kick) and Drums (Snare, Tom), user presets Mine and My.Kick; the
        current preset is General / Default. */
    class PresetManagerTest : public GuiTest
    {
    protected:
        PresetManagerTest();
        ~PresetManagerTest() override;

        /** Builds (or rebuilds) the library and the controller from the folders as they are. */
        void build();

        PresetManagerView& view() { return controller->getView(); }
        juce::Component& editor() { return provider.editor; }
        PMRevealButton& bar() { return view().getPresetBar(); }

        juce::File userFile (const juce::String& name) const;
        juce::File factoryFile (const juce::String& relativePath) const;

        /** The file names in the user folder, sorted. */
        juce::StringArray userFiles() const;

        /** The preset rows' names as "A, B*" (selected rows marked). */
        juce::String presetRows();

        /** Describes a record as "valid Name 1/0". */
        static juce::String describe (const PresetEntry& entry);

        juce::String current() const { return describe (library->getCurrentPreset()); }

        /** Opens the overlay from the preset bar. */
        void reveal();

        /** Clicks the row of a list whose name is given; of several rows of that name, the one
            after skipping the first `skip`. */
        void clickRow (PMList& list, const juce::String& name, int skip = 0);

        /** Opens the save-as form from the panel and types a name into it. */
        void openSaveAs (const juce::String& name);

        /** The form's button in Save's place, as the user sees it: "Save", "Save (disabled)" or
            "Overwrite". */
        juce::String saveAsButton();

        /** Every file in the user folder with its bytes. */
        std::map<juce::String, std::vector<std::uint8_t>> userFileBytes() const;

        /** The state block in a preset file of the test folders, for comparison with what the
            provider received. */
        static juce::MemoryBlock stateOf (const juce::File& presetFile);

        /** Preset-file bytes whose values are all v. */
        static juce::MemoryBlock presetFileBytes (float v) { return TemporaryPresetRoots::presetBytes (v); }

        static constexpr int user = 2;

        TemporaryPresetRoots folders;
        RecordingProvider provider;
        FakeFileChooser* chooser = nullptr;
        std::unique_ptr<PresetLibrary> library;
        std::unique_ptr<PresetManagerController> controller;
    };
}
