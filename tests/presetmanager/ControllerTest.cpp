// The controller: import and export through the file chooser, deletion and preset-change
// messages.
#include "PresetManagerTestSupport.h"

using namespace torvek;
using namespace torvek::test;

namespace
{
    juce::MemoryBlock stateBlock (float v)
    {
        auto block = TemporaryPresetRoots::presetBytes (v);
        block.removeSection (0, 16);
        return block;
    }

    /** A preset file of the given total size: a correct header and a payload of zeros. */
    juce::MemoryBlock presetFileOfSize (size_t total)
    {
        juce::MemoryBlock payload (total - 16, true);
        torvek::PresetFileFormat::insertHeader (payload);
        return payload;
    }
}

class ControllerTest : public PresetManagerTest
{
protected:
    juce::File outside (const juce::String& name) const
    {
        folders.base.getChildFile ("elsewhere").createDirectory();
        return folders.base.getChildFile ("elsewhere").getChildFile (name);
    }
};

TEST_F (ControllerTest, ImportOfAValidFileNamesItAndClosesTheOverlay)
{
    const auto file = TemporaryPresetRoots::writePreset (outside ("A.B.torvekpreset"), 0.6f);
    reveal();
    clickRow (view().getPresetList(), "Kick");
    provider.received.clear();

    clickAt (editor(), { 896, 67 });
    ASSERT_EQ (chooser->requests.size(), 1u);
    EXPECT_EQ (chooser->requests[0].title, juce::String ("Import Preset"));
    EXPECT_EQ (chooser->requests[0].patterns, juce::String ("*.torvekpreset"));
    EXPECT_FALSE (chooser->requests[0].save);

    // The overlay stays usable while the chooser is open: nothing blocks.
    EXPECT_TRUE (view().isOpen());
    chooser->answer (file);

    ASSERT_EQ (provider.received.size(), 1u);
    EXPECT_EQ (bytesOf (provider.received[0]), bytesOf (stateBlock (0.6f)));
    EXPECT_EQ (library->getCurrentPreset().name, juce::String ("AB"));
    EXPECT_FALSE (library->getCurrentPreset().valid);
    EXPECT_EQ (bar().getShownPreset().name, juce::String ("AB"));
    EXPECT_FALSE (bar().leftArrow.enabled);
    EXPECT_FALSE (bar().rightArrow.enabled);
    EXPECT_EQ (presetRows(), juce::String ("Default, Kick"));
    EXPECT_FALSE (view().isOpen());
    EXPECT_EQ (view().getPlate().getParentComponent(), nullptr);

    // Nothing is copied into a preset folder.
    EXPECT_EQ (userFiles(), juce::StringArray ("Mine.torvekpreset", "My.Kick.torvekpreset"));
}

TEST_F (ControllerTest, ImportCancelledOrRefusedChangesNothing)
{
    reveal();
    clickAt (editor(), { 896, 67 });
    chooser->answer (juce::File());
    EXPECT_TRUE (view().isOpen());
    EXPECT_TRUE (provider.received.empty());

    // Bytes that are no preset file: nothing loaded, the current preset kept, the user told.
    auto bad = presetFileBytes (0.5f);
    bad.append ("x", 1);
    const auto file = outside ("Broken.torvekpreset");
    file.replaceWithData (bad.getData(), bad.getSize());

    clickAt (editor(), { 896, 67 });
    chooser->answer (file);
    EXPECT_TRUE (provider.received.empty());
    EXPECT_EQ (current(), juce::String ("valid Default 0/0"));
    EXPECT_TRUE (view().isOpen());
    EXPECT_EQ (view().getNotice().getParentComponent(), &view());
    EXPECT_EQ (view().getNotice().titleLabel.getText(), juce::String ("Could not import preset"));

    // A file that vanished meanwhile is refused the same way.
    clickAt (editor(), centreIn (editor(), view().getNotice().okButton));
    clickAt (editor(), { 896, 67 });
    chooser->answer (outside ("Gone.torvekpreset"));
    EXPECT_TRUE (provider.received.empty());
}

TEST_F (ControllerTest, ExportWritesTheHeaderAndExactlyTheStateBlock)
{
    reveal();
    clickAt (editor(), { 968, 67 });
    ASSERT_EQ (chooser->requests.size(), 1u);
    EXPECT_EQ (chooser->requests[0].title, juce::String ("Export Preset"));
    EXPECT_EQ (chooser->requests[0].patterns, juce::String ("*.torvekpreset"));
    EXPECT_TRUE (chooser->requests[0].save);

    // The state is the one of the moment of the click.
    const auto atClick = provider.state;
    provider.state = stateBlock (0.8f);
    chooser->answer (outside ("Out"));

    const auto written = bytesOf (outside ("Out.torvekpreset"));
    ASSERT_EQ (written.size(), 16 + atClick.getSize());
    EXPECT_EQ (std::vector<std::uint8_t> (written.begin(), written.begin() + 16),
        (std::vector<std::uint8_t> { 'w', 'e', 'x', 'P', 'd', 'r', '3', 'N', 0, 0, 0, 1, (std::uint8_t) written.size(), 0, 0, 0 }));
    EXPECT_EQ (std::vector<std::uint8_t> (written.begin() + 16, written.end()), bytesOf (atClick));
    EXPECT_FALSE (outside ("Out").exists());
    EXPECT_TRUE (view().isOpen());

    // A name with the extension keeps it; another extension gets it added.
    clickAt (editor(), { 968, 67 });
    chooser->answer (outside ("Two.torvekpreset"));
    EXPECT_EQ (bytesOf (outside ("Two.torvekpreset")).size(), 16 + provider.state.getSize());
    clickAt (editor(), { 968, 67 });
    chooser->answer (outside ("Three.txt"));
    EXPECT_TRUE (outside ("Three.txt.torvekpreset").existsAsFile());

    // Cancelled: nothing written.
    clickAt (editor(), { 968, 67 });
    chooser->answer (juce::File());
    EXPECT_EQ (outside ("").findChildFiles (juce::File::findFiles, false).size(), 3);
    EXPECT_EQ (view().getNotice().getParentComponent(), nullptr);
}

TEST_F (ControllerTest, ExportReplacesOnlyTheFileTheUserChose)
{
    // The chooser warned about "Out", not about the file the added extension names.
    const auto existing = TemporaryPresetRoots::writePreset (outside ("Out.torvekpreset"), 0.3f);
    const auto before = bytesOf (existing);
    reveal();
    clickAt (editor(), { 968, 67 });
    chooser->answer (outside ("Out"));

    EXPECT_EQ (bytesOf (existing), before);
    EXPECT_EQ (outside ("").findChildFiles (juce::File::findFiles, true).size(), 1) << "nothing else written";
    auto& notice = view().getNotice();
    ASSERT_EQ (notice.getParentComponent(), &view());
    EXPECT_EQ (notice.titleLabel.getText(), juce::String ("File already exists"));
    EXPECT_EQ (notice.textLabel.getText(), juce::String ("Out.torvekpreset"));

    // Chosen by its whole name, after the chooser's question, it is replaced.
    clickAt (editor(), centreIn (editor(), notice.okButton));
    clickAt (editor(), { 968, 67 });
    chooser->answer (existing);
    EXPECT_EQ (bytesOf (existing), bytesOf (presetFileBytes (0.25f)));
    EXPECT_EQ (notice.getParentComponent(), nullptr);
}

TEST_F (ControllerTest, AFailedExportKeepsTheOldFileAndSaysSo)
{
    const auto target = TemporaryPresetRoots::writePreset (outside ("Keep.torvekpreset"), 0.3f);
    const auto before = bytesOf (target);

    reveal();
    clickAt (editor(), { 968, 67 });

    {
        ScopedFullDisk full;
        chooser->answer (target);
    }

    EXPECT_EQ (bytesOf (target), before);
    EXPECT_EQ (outside ("").findChildFiles (juce::File::findFiles, true).size(), 1) << "no temporary file left";
    EXPECT_EQ (view().getNotice().getParentComponent(), &view());
    EXPECT_EQ (view().getNotice().titleLabel.getText(), juce::String ("Could not export preset"));
    EXPECT_EQ (view().getNotice().textLabel.getText(), juce::String ("Keep.torvekpreset"));

    // A folder that does not exist, with the overlay closed meanwhile: it opens to say so.
    clickAt (editor(), centreIn (editor(), view().getNotice().okButton));
    clickAt (editor(), { 968, 67 });
    view().closePresetManager();
    chooser->answer (outside ("missing/Out"));
    EXPECT_TRUE (view().isOpen());
    EXPECT_EQ (view().getNotice().getParentComponent(), &view());
}

TEST_F (ControllerTest, PresetChangeMessages)
{
    // Behind the library's back: a new user preset and a new factory preset.
    TemporaryPresetRoots::writePreset (userFile ("Added"));
    TemporaryPresetRoots::writePreset (factoryFile ("01_General/03_New.torvekpreset"));

    const auto valid = juce::Base64::toBase64 (presetFileBytes (0.7f).getData(), presetFileBytes (0.7f).getSize());
    auto wrongSize = presetFileBytes (0.7f);
    wrongSize.setSize (wrongSize.getSize() - 1);

    const auto big = presetFileOfSize (50000);   // its Base64 text is over 64 KiB
    const auto large = presetFileOfSize (40000); // under it

    const struct
    {
        juce::String message;
        bool loads;
    } cases[] = {
        { "R", false },
        { "r ", false },
        { "", false },
        { "!!!!", false },
        { valid.substring (0, valid.length() - 4), false },
        { juce::Base64::toBase64 (wrongSize.getData(), wrongSize.getSize()), false },
        { juce::Base64::toBase64 (big.getData(), big.getSize()), false },
        { juce::Base64::toBase64 (large.getData(), large.getSize()), true },
        { valid, true },
    };

    for (const auto& c : cases)
    {
        library->selectPreset (0, 0);
        provider.received.clear();
        controller->presetChangeMessage (c.message.toRawUTF8());

        EXPECT_EQ (provider.received.size(), c.loads ? 1u : 0u) << c.message.substring (0, 20);
        EXPECT_EQ (current(), c.loads ? juce::String ("invalid ** Imported ** 0/0") : juce::String ("valid Default 0/0")) << c.message.substring (0, 20);
        EXPECT_EQ (bar().getShownPreset().name, library->getCurrentPreset().name);
        EXPECT_FALSE (view().isOpen());
    }

    EXPECT_EQ (bytesOf (provider.received[0]), bytesOf (stateBlock (0.7f)));

    // Only "r" rescans, and only the user category, whose presets the view then shows.
    EXPECT_EQ (library->getCategory (user).presets.size(), 2);
    controller->presetChangeMessage ("r");
    EXPECT_EQ (library->getCategory (user).presets.size(), 3);
    EXPECT_EQ (library->getCategory (0).presets.size(), 2);
    EXPECT_EQ (view().getShownCategory(), user);
    EXPECT_EQ (presetRows(), juce::String ("Added, Mine, MyKick"));
}

TEST_F (ControllerTest, LoadHandsOverTheStateThenReportsTheNames)
{
    EXPECT_TRUE (controller->loadPreset (1, 1));
    EXPECT_EQ (provider.calls, (std::vector<juce::String> { "set", "loaded" }));
    EXPECT_EQ (bytesOf (provider.received[0]), bytesOf (stateOf (factoryFile ("02_Drums/02_Tom.torvekpreset"))));
    EXPECT_EQ (provider.loadedHashes[0], std::make_pair (juce::String ("Drums").hashCode(), juce::String ("Tom").hashCode()));

    // Loading never selects.
    EXPECT_EQ (current(), juce::String ("valid Default 0/0"));

    // Out of range, or a file that is no longer a preset: nothing handed over.
    EXPECT_FALSE (controller->loadPreset (1, 2));
    EXPECT_FALSE (controller->loadPreset (7, 0));
    factoryFile ("02_Drums/01_Snare.torvekpreset").replaceWithText ("no preset");
    EXPECT_FALSE (controller->loadPreset (1, 0));
    EXPECT_EQ (provider.received.size(), 1u);
}
