/*
 * Test fixture and helpers for the preset-manager tests. RecordingProvider stands in for the
 * editor: it hands out a fixed state block and records every block and call it receives.
 * FakeFileChooser queues each chooser question until a test answers it. ScopedFullDisk makes file
 * writes fail for the span of one scope. PresetManagerTest writes the factory and user folders
 * first, then build() scans them into a library and places the controller's bar and view in the
 * provider's 1024 x 335 editor, so every click helper works in editor coordinates.
 */
#include "PresetManagerTestSupport.h"

namespace torvek::test
{
    // The state starts as a full preset file with all values 0.25; its 16-byte header is cut off
    // below, leaving the bare state block.
    RecordingProvider::RecordingProvider()
        : state (TemporaryPresetRoots::presetBytes (0.25f))
    {
        state.removeSection (0, 16);
        // The editor's size fixes the view's place in build(): 1024 - 370 = 654 and 335 - 300 =
        // 35.
        editor.setBounds (0, 0, 1024, 335);
        editor.setVisible (true);
    }

    std::unique_ptr<juce::MemoryBlock> RecordingProvider::getPresetData()
    {
        // A copy on each call, so a test that changes state later does not change a block already
        // handed out.
        return std::make_unique<juce::MemoryBlock> (state);
    }

    void RecordingProvider::setPresetData (const void* data, int sizeInBytes)
    {
        // The block is copied into received, so tests can compare it after the caller's buffer is
        // gone.
        received.emplace_back (data, (size_t) sizeInBytes);
        // Calls are logged in order so tests can check that "set" comes before "loaded".
        calls.push_back ("set");
    }

    void RecordingProvider::presetLoaded (int categoryHash, int presetHash)
    {
        loadedHashes.emplace_back (categoryHash, presetHash);
        calls.push_back ("loaded");
    }

    //==============================================================================
    void FakeFileChooser::chooseFileToOpen (const juce::String& title, const juce::String& patterns, Callback callback)
    {
        // Only recorded; the callback runs when answer() is called, as with a real asynchronous
        // chooser.
        requests.push_back ({ title, patterns, false, std::move (callback) });
    }

    void FakeFileChooser::chooseFileToSave (const juce::String& title, const juce::String& patterns, Callback callback)
    {
        requests.push_back ({ title, patterns, true, std::move (callback) });
    }

    void FakeFileChooser::answer (const juce::File& file)
    {
        // answered indexes the oldest unanswered request; ASSERT_LT leaves only this helper on
        // failure.
        ASSERT_LT (answered, requests.size()) << "no question to answer";
        // The callback is copied out first: if it opens another question, push_back may reallocate
        // requests and a reference into it would dangle.
        auto callback = requests[answered++].callback;
        callback (file);
    }

    //==============================================================================
    ScopedFullDisk::ScopedFullDisk()
    {
        getrlimit (RLIMIT_FSIZE, &previous);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // test process.
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        rlimit small = previous;
        // Only the soft limit is lowered, to 40 bytes; the hard limit is kept, so the destructor
        // can raise it again.
        small.rlim_cur = 40;
        setrlimit (RLIMIT_FSIZE, &small);
    }

    ScopedFullDisk::~ScopedFullDisk()
    {
        // The limit is restored before the handler, so no write can exceed it once the signal is
        // live again.
        setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

    //==============================================================================
    std::vector<std::uint8_t> bytesOf (const juce::MemoryBlock& block)
    {
        const auto* p = static_cast<const std::uint8_t*> (block.getData());
        // A vector, so a failed comparison in gtest shows the bytes that differ.
        return { p, p + block.getSize() };
    }

    std::vector<std::uint8_t> bytesOf (const juce::File& file)
    {
        juce::MemoryBlock block;
        // The result of loadFileAsData is not checked.
        file.loadFileAsData (block);
        return bytesOf (block);
    }

    //==============================================================================
    juce::Component* clickAt (juce::Component& root, juce::Point<int> position)
    {
        // getComponentAt returns the front-most child under the point, or nullptr outside root.
        auto* target = root.getComponentAt (position);

        if (target == nullptr)
            return nullptr;

        // The point is converted into the target's own coordinates; both events go straight to the
        // target's handlers, with no mouse-down of another component in between.
        const auto local = target->getLocalPoint (&root, position);
        target->mouseDown (mouseAt (*target, local));
        target->mouseUp (mouseAt (*target, local));
        return target;
    }

    juce::Rectangle<int> boundsIn (juce::Component& root, juce::Component& component)
    {
        // A component's bounds are in its parent's coordinates, so they are mapped from the parent
        // into root.
        return root.getLocalArea (component.getParentComponent(), component.getBounds());
    }

    juce::Point<int> centreIn (juce::Component& root, juce::Component& component)
    {
        return boundsIn (root, component).getCentre();
    }

    //==============================================================================
    PresetManagerTest::PresetManagerTest()
    {
        // Four factory presets in two categories; the numeric prefixes decide the order they are
        // listed in.
        TemporaryPresetRoots::writePresets (folders.factoryRoot(),
            { "01_General/01_Default.torvekpreset",
                "01_General/02_Kick.torvekpreset",
                "02_Drums/01_Snare.torvekpreset",
                "02_Drums/02_Tom.torvekpreset" });
        // User values 0.1 and 0.2, so their state bytes differ from each other and from the
        // provider's 0.25.
        TemporaryPresetRoots::writePreset (folders.userPresets().getChildFile ("Mine.torvekpreset"), 0.1f);
        TemporaryPresetRoots::writePreset (folders.userPresets().getChildFile ("My.Kick.torvekpreset"), 0.2f);
        build();
    }

    PresetManagerTest::~PresetManagerTest()
    {
        // The controller is built over *library, so it is destroyed first.
        controller.reset();
        library.reset();
    }

    void PresetManagerTest::build()
    {
        // build() can run again; the old controller goes before the library it was built over is
        // replaced.
        controller.reset();
        library = std::make_unique<PresetLibrary> ("torvekpreset", 0, "group.vimbrelle.torvek", "Factory Presets", "User Presets", folders.roots());
        // Makes General / Default current, which current() describes as "valid Default 0/0".
        library->selectPresetByName ("General", "Default");

        auto fake = std::make_unique<FakeFileChooser>();
        // The raw pointer stays usable only while the controller that now owns the chooser lives.
        chooser = fake.get();
        controller = std::make_unique<PresetManagerController> (provider, *library, PresetManagerAppearance(), std::move (fake));

        // As the editor lays them out.
        editor().addAndMakeVisible (bar());
        // The bar's centre is (934, 98), which reveal() clicks; its arrows are hit at x 869 and
        // 999.
        bar().setBounds (859, 88, 150, 20);
        // With the 1024 x 335 editor this is (654, 35, 370, 270), the rectangle the geometry test
        // expects.
        view().setBounds (editor().getWidth() - 370, editor().getHeight() - 300, 370, 270);
    }

    juce::File PresetManagerTest::userFile (const juce::String& name) const
    {
        return folders.userPresets().getChildFile (name + ".torvekpreset");
    }

    juce::File PresetManagerTest::factoryFile (const juce::String& relativePath) const
    {
        return folders.factoryRoot().getChildFile (relativePath);
    }

    juce::StringArray PresetManagerTest::userFiles() const
    {
        juce::StringArray names;

        // Only files directly in the user folder, not subfolders.
        for (const auto& entry : juce::RangedDirectoryIterator (folders.userPresets(), false, "*", juce::File::findFiles))
            names.add (entry.getFile().getFileName());

        // sort (false) is case-sensitive: "Mine.torvekpreset" comes before "My.Kick.torvekpreset"
        // because 'i' is below 'y'.
        names.sort (false);
        return names;
    }

    juce::String PresetManagerTest::presetRows()
    {
        juce::StringArray rows;
        auto& list = view().getPresetList();

        for (int i = 0; i < list.getNumItems(); ++i)
            rows.add (list.getItem (i).getName() + (list.getItem (i).isSelected() ? "*" : ""));

        return rows.joinIntoString (", ");
    }

    juce::String PresetManagerTest::describe (const PresetEntry& entry)
    {
        // For example category 2, index 1 and a valid entry named Mine give "valid Mine 2/1".
        return juce::String (entry.valid ? "valid " : "invalid ") + entry.name + " " + juce::String (entry.category) + "/" + juce::String (entry.index);
    }

    void PresetManagerTest::reveal()
    {
        // The centre of the bar at (859, 88, 150, 20).
        clickAt (editor(), { 859 + 75, 88 + 10 });
        // An ASSERT in a void helper returns only from the helper; the calling test goes on.
        ASSERT_TRUE (view().isOpen());
    }

    void PresetManagerTest::clickRow (PMList& list, const juce::String& name, int skip)
    {
        for (int i = 0; i < list.getNumItems(); ++i)
        {
            // skip-- == 0 compares before it decrements: with skip 1 the first match sees 1 and
            // moves on, the second sees 0 and is clicked.
            if (list.getItem (i).getName() == name && skip-- == 0)
            {
                // The x is bounds.getX() + 30, to keep away from the trash button at the row's
                // right end.
                const auto bounds = boundsIn (editor(), list.getItem (i));
                // Left part: the trash button sits at the right end.
                clickAt (editor(), bounds.getCentre().withX (bounds.getX() + 30));
                return;
            }
        }

        // Reached only when no row of that name is left after skipping.
        FAIL() << "no row " << name;
    }

    void PresetManagerTest::openSaveAs (const juce::String& name)
    {
        clickAt (editor(), centreIn (editor(), view().getPanel().saveAsButton));
        auto& form = view().getSaveAsForm();
        ASSERT_EQ (form.getParentComponent(), &view());
        // The text is set with a notification, and updateButtons() is then called, so the buttons
        // match the name before a test reads them.
        form.nameField.setText (name, true);
        form.updateButtons();
    }

    juce::String PresetManagerTest::saveAsButton()
    {
        auto& form = view().getSaveAsForm();

        // Overwrite is checked first, as it is shown in Save's place.
        if (form.overwriteButton.isVisible())
            return "Overwrite";

        return form.saveButton.enabled ? "Save" : "Save (disabled)";
    }

    std::map<juce::String, std::vector<std::uint8_t>> PresetManagerTest::userFileBytes() const
    {
        std::map<juce::String, std::vector<std::uint8_t>> files;

        for (const auto& name : userFiles())
            files[name] = bytesOf (folders.userPresets().getChildFile (name));

        return files;
    }

    juce::MemoryBlock PresetManagerTest::stateOf (const juce::File& presetFile)
    {
        juce::MemoryBlock block;
        presetFile.loadFileAsData (block);
        // Drops the 16-byte file header, leaving the state block the provider receives or hands
        // out.
        block.removeSection (0, 16);
        return block;
    }
}
