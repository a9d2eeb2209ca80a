// The overlay in its editor: geometry, loading, stepping, saving and deleting on real preset
// folders, driven by clicks at editor coordinates.
#include "PresetManagerTestSupport.h"

using namespace torvek;
using namespace torvek::test;

// The view sits at the editor's bottom right: 1024 - 370 = 654 and 335 - 300 = 35.
TEST_F (PresetManagerTest, GeometryAt370By270)
{
    reveal();

    EXPECT_EQ (view().getBounds(), juce::Rectangle<int> (654, 35, 370, 270));
    // The plate covers the whole editor, not just the view.
    EXPECT_EQ (view().getPlate().getBounds(), editor().getLocalBounds());
    EXPECT_EQ (view().getPanel().getBounds(), juce::Rectangle<int> (23, 20, 325, 24));
    EXPECT_EQ (view().getCategoryScroller().getBounds(), juce::Rectangle<int> (19, 71, 143, 179));
    EXPECT_EQ (view().getPresetScroller().getBounds(), juce::Rectangle<int> (171, 71, 176, 179));
    EXPECT_EQ (view().getSaveAsForm().getBounds(), juce::Rectangle<int> (13, 13, 344, 244));
    EXPECT_EQ (view().getDeleteDialogue().getBounds(), juce::Rectangle<int> (13, 13, 344, 244));
    EXPECT_EQ (view().getDeleteDialogue().boxOrigin(), juce::Point<float> (47.0f, 62.0f));

    // The plate darkens the editor outside the view; the header strip and list backgrounds are
    // painted in the view.
    const auto image = editor().createComponentSnapshot (editor().getLocalBounds(), true, 1.0f);
    // A tolerance of 1 rather than equality, since the plate's colour is translucent.
    EXPECT_LE (colourDistance (image.getPixelAt (100, 100), juce::Colour (0x99000000)), 1);
    // (854, 50) is (200, 15) inside the view, in the header strip, where the colour is opaque and
    // must match exactly.
    EXPECT_EQ (image.getPixelAt (654 + 200, 35 + 15), juce::Colour (0xff141414));
    // (754, 275) is (100, 240) inside the view, below the lists' top at 71 and inside their height
    // of 179.
    EXPECT_EQ (image.getPixelAt (654 + 100, 35 + 240), juce::Colour (0xff2b2b2b));
}

TEST_F (PresetManagerTest, ScreenPositionsHitTheirWidgets)
{
    // The positions a user (and the desktop test) clicks, relative to the editor's top-left.
    EXPECT_EQ (editor().getComponentAt (934, 98), &bar());
    // The arrows sit at the bar's ends: 869 is 859 + 10 and 999 is 859 + 140.
    EXPECT_EQ (editor().getComponentAt (869, 98), &bar().leftArrow);
    EXPECT_EQ (editor().getComponentAt (999, 98), &bar().rightArrow);

    reveal();
    auto& categories = view().getCategoryList();
    auto& presets = view().getPresetList();

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (editor().getComponentAt (730, 118 + 24 * i), &categories.getItem (i)) << "category row " << i;

    // x 900 is 246 in view coordinates, inside the preset scroller, which spans 171 to 347.
    EXPECT_EQ (editor().getComponentAt (900, 118), &presets.getItem (0));
    EXPECT_EQ (editor().getComponentAt (900, 142), &presets.getItem (1));
    // y 67 is 32 in view coordinates, inside the panel strip from 20 to 44.
    EXPECT_EQ (editor().getComponentAt (703, 67), &view().getPanel().saveButton);
    EXPECT_EQ (editor().getComponentAt (774, 67), &view().getPanel().saveAsButton);
    EXPECT_EQ (editor().getComponentAt (896, 67), &view().getPanel().loadButton);
    EXPECT_EQ (editor().getComponentAt (968, 67), &view().getPanel().exportButton);

    // Picks the third category row, the user presets, before the trash button at (983, 118) is
    // looked for.
    clickAt (editor(), { 730, 118 + 48 });
    EXPECT_EQ (editor().getComponentAt (983, 118), &presets.getItem (0).trashButton);

    clickAt (editor(), { 774, 67 });
    auto& form = view().getSaveAsForm();
    EXPECT_EQ (editor().getComponentAt (839, 172), &form.nameField);
    EXPECT_EQ (editor().getComponentAt (911, 201), &form.saveButton);
    EXPECT_EQ (editor().getComponentAt (851, 201), &form.cancelButton);
    // Cancel closes the form so the trash click below reaches the list.
    clickAt (editor(), { 851, 201 });

    // The trash button of the first user row opens the delete dialogue.
    clickAt (editor(), { 983, 118 });
    auto& dialogue = view().getDeleteDialogue();
    EXPECT_EQ (editor().getComponentAt (930, 208), &dialogue.deleteButton);
    EXPECT_EQ (editor().getComponentAt (872, 208), &dialogue.cancelButton);
}

TEST_F (PresetManagerTest, ConstructionShowsTheCurrentPresetsCategory)
{
    EXPECT_EQ (view().getShownCategory(), 0);
    EXPECT_EQ (presetRows(), juce::String ("Default*, Kick"));
    EXPECT_EQ (describe (bar().getShownPreset()), juce::String ("valid Default 0/0"));
    EXPECT_TRUE (view().getCategoryList().getItem (0).isSelected());
    // Save stays disabled while the current preset is a factory one.
    EXPECT_FALSE (view().getPanel().saveButton.enabled) << "a factory preset";
    EXPECT_FALSE (bar().leftArrow.enabled);
    EXPECT_TRUE (bar().rightArrow.enabled);

    // With no valid current preset the preset list stays empty, the category row still marked.
    library->selectPresetByName ("Drums", "Nothing");
    // The lambda copies the current entry, set by a name the Drums category does not hold, and
    // changes only its category to 1.
    library->setCurrentPreset ([&] { auto e = library->getCurrentPreset(); e.category = 1; return e; }());
    // A new controller, so its construction sees the invalid current preset.
    controller = std::make_unique<PresetManagerController> (provider, *library, PresetManagerAppearance(), std::make_unique<FakeFileChooser>());
    // -1: no category's presets are shown.
    EXPECT_EQ (view().getShownCategory(), -1);
    EXPECT_EQ (view().getPresetList().getNumItems(), 0);
    EXPECT_TRUE (view().getCategoryList().getItem (1).isSelected());
    EXPECT_EQ (describe (bar().getShownPreset()), juce::String ("invalid Nothing 1/0"));
}

TEST_F (PresetManagerTest, ALoadSelectsOnlyAfterItSucceeded)
{
    reveal();
    clickRow (view().getPresetList(), "Kick");

    ASSERT_EQ (provider.received.size(), 1u);
    EXPECT_EQ (bytesOf (provider.received[0]), bytesOf (stateOf (factoryFile ("01_General/02_Kick.torvekpreset"))));
    // The state is handed over before the names are reported.
    EXPECT_EQ (provider.calls, (std::vector<juce::String> { "set", "loaded" }));
    // The report carries the hash codes of the category and preset names, not their indices.
    EXPECT_EQ (provider.loadedHashes[0], std::make_pair (juce::String ("General").hashCode(), juce::String ("Kick").hashCode()));
    EXPECT_EQ (current(), juce::String ("valid Kick 0/1"));
    EXPECT_EQ (presetRows(), juce::String ("Default, Kick*"));
    EXPECT_EQ (bar().getShownPreset().name, juce::String ("Kick"));

    // Clicking the selected row again does nothing.
    clickRow (view().getPresetList(), "Kick");
    // Still one block: the second click on the selected row loaded nothing.
    EXPECT_EQ (provider.received.size(), 1u);

    // A preset whose file went behind the library's back is neither loaded nor selected.
    ASSERT_TRUE (factoryFile ("02_Drums/01_Snare.torvekpreset").deleteFile());
    clickRow (view().getCategoryList(), "Drums");
    EXPECT_EQ (presetRows(), juce::String ("Snare, Tom"));
    clickRow (view().getPresetList(), "Snare");
    // The failed load hands nothing over and leaves Kick current; no row of Drums is marked.
    EXPECT_EQ (provider.received.size(), 1u);
    EXPECT_EQ (current(), juce::String ("valid Kick 0/1"));
    EXPECT_EQ (presetRows(), juce::String ("Snare, Tom"));
    EXPECT_EQ (bar().getShownPreset().name, juce::String ("Kick"));
}

TEST_F (PresetManagerTest, ArrowsStepAcrossCategoriesAndSelectBeforeLoading)
{
    // From Default, each right-arrow click moves one preset on, across category ends: 0/1, then
    // 1/0, 1/1, 2/0, 2/1.
    const std::vector<juce::String> steps { "valid Kick 0/1", "valid Snare 1/0", "valid Tom 1/1", "valid Mine 2/0", "valid MyKick 2/1" };

    for (const auto& expected : steps)
    {
        clickAt (editor(), { 999, 98 });
        EXPECT_EQ (current(), expected);
        EXPECT_EQ (describe (bar().getShownPreset()), expected);
    }

    // One load per step: five blocks for five steps.
    EXPECT_EQ (provider.received.size(), steps.size());
    EXPECT_EQ (bytesOf (provider.received.back()), bytesOf (stateOf (userFile ("My.Kick"))));
    EXPECT_EQ (view().getShownCategory(), user);
    EXPECT_EQ (presetRows(), juce::String ("Mine, MyKick*"));
    // The right arrow is disabled on the last preset of the last category.
    EXPECT_FALSE (bar().rightArrow.enabled);

    // At the end a step moves nowhere and does not reload, which would drop unsaved edits.
    view().nextPreset();
    // The count is still five: the step at the end loaded nothing.
    EXPECT_EQ (provider.received.size(), steps.size());
    EXPECT_EQ (current(), juce::String ("valid MyKick 2/1"));

    clickAt (editor(), { 869, 98 });
    EXPECT_EQ (current(), juce::String ("valid Mine 2/0"));
    // The left-arrow step loads again, one block more.
    EXPECT_EQ (provider.received.size(), steps.size() + 1);
}

TEST_F (PresetManagerTest, AStepThatMovesNowhereKeepsThePresetAndItsEdits)
{
    // An empty category before the user presets: stepping back from Mine finds no preset.
    ASSERT_TRUE (factoryFile ("02_Drums/01_Snare.torvekpreset").deleteFile());
    ASSERT_TRUE (factoryFile ("02_Drums/02_Tom.torvekpreset").deleteFile());
    // Rebuilt so the library scans Drums as an empty category.
    build();
    ASSERT_TRUE (library->selectPreset (user, 0));
    // The view is shown the user category by hand, since the library was changed directly.
    view().showCategory (user);

    clickAt (editor(), { 869, 98 });
    // Stepping back from Mine hands nothing over and leaves Mine current.
    EXPECT_TRUE (provider.received.empty());
    EXPECT_EQ (current(), juce::String ("valid Mine 2/0"));
    EXPECT_EQ (describe (bar().getShownPreset()), juce::String ("valid Mine 2/0"));
    // The right arrow stays enabled, as MyKick follows Mine.
    EXPECT_TRUE (bar().rightArrow.enabled);

    // Forward over the empty category from Kick: the library stays on Kick; nothing reloads.
    ASSERT_TRUE (library->selectPreset (0, 1));
    view().showCategory (0);
    clickAt (editor(), { 999, 98 });
    EXPECT_TRUE (provider.received.empty());
    // The step forward from Kick, across the empty Drums, leaves Kick current and loads nothing.
    EXPECT_EQ (current(), juce::String ("valid Kick 0/1"));

    // A step whose file cannot be loaded leaves the preset that is loaded current.
    ASSERT_TRUE (library->selectPreset (0, 0));
    view().showCategory (0);
    ASSERT_TRUE (factoryFile ("01_General/02_Kick.torvekpreset").deleteFile());
    // The next step is Kick, whose file was just deleted, so the load fails.
    clickAt (editor(), { 999, 98 });
    EXPECT_TRUE (provider.received.empty());
    EXPECT_EQ (current(), juce::String ("valid Default 0/0"));
    // Default stays current and marked.
    EXPECT_EQ (presetRows(), juce::String ("Default*, Kick"));
}

TEST_F (PresetManagerTest, PickingACategoryKeepsItsScrollSteppingResetsIt)
{
    // Twelve extra categories, 10_Cat to 21_Cat, one preset each, so the category list is longer
    // than its scroller and can scroll.
    for (int i = 0; i < 12; ++i)
        TemporaryPresetRoots::writePreset (folders.factoryRoot().getChildFile (juce::String (10 + i) + "_Cat/01_P.torvekpreset"));

    build();
    reveal();
    auto& scroller = view().getCategoryScroller();
    // Scrolled down by 100 px before a row is picked.
    scroller.setViewPosition (0, 100);
    auto& row = view().getCategoryList().getItem (6);
    // centreIn already takes the scroll into account; x 700 is 46 in view coordinates, inside the
    // category scroller.
    clickAt (editor(), centreIn (editor(), row).withX (700));
    EXPECT_EQ (view().getShownCategory(), 6);
    // Picking a category keeps the list where the user scrolled it.
    EXPECT_EQ (scroller.getViewPositionY(), 100);

    // Stepping into another category puts both lists at the top. The overlay covers the preset
    // bar while it is open, so the bar's arrows are used with it closed.
    ASSERT_TRUE (library->selectPreset (0, 1));
    view().showCategory (0);
    scroller.setViewPosition (0, 100);
    view().getPresetScroller().setViewPosition (0, 10);
    // (100, 100) lies outside the view, so the click lands on the plate, which closes the overlay.
    EXPECT_EQ (clickAt (editor(), { 100, 100 }), &view().getPlate());
    EXPECT_FALSE (view().isOpen());
    // The right arrow from Kick steps into Drums, category 1.
    clickAt (editor(), { 999, 98 });
    EXPECT_EQ (view().getShownCategory(), 1);
    EXPECT_EQ (scroller.getViewPositionY(), 0);
    // Both scrollers are back at the top after the step.
    EXPECT_EQ (view().getPresetScroller().getViewPositionY(), 0);
}

TEST_F (PresetManagerTest, DeleteConfirmedAfterARescanRemovesTheNamedFile)
{
    reveal();
    clickRow (view().getCategoryList(), "User Presets");
    EXPECT_EQ (presetRows(), juce::String ("Mine, MyKick"));

    // The trash button of MyKick (row 1) asks first.
    auto& trash = view().getPresetList().getItem (1).trashButton;
    // Asks first: nothing is deleted until the dialogue is confirmed.
    clickAt (editor(), centreIn (editor(), trash));
    auto& dialogue = view().getDeleteDialogue();
    ASSERT_EQ (dialogue.getParentComponent(), &view());
    EXPECT_EQ (dialogue.titleLabel.getText(), juce::String ("Delete preset?"));
    // The dialogue names the shown name, MyKick, not the file name My.Kick.
    EXPECT_EQ (dialogue.textLabel.getText(), juce::String ("MyKick"));

    // Meanwhile a rescan moves the rows: MyKick is now row 2, Mine row 1.
    TemporaryPresetRoots::writePreset (userFile ("Aaa"));
    // The rescan picks up Aaa, so MyKick moves from row 1 to row 2 while the dialogue is open.
    controller->presetChangeMessage ("r");
    EXPECT_EQ (presetRows(), juce::String ("Aaa, Mine, MyKick"));

    // The confirmation deletes My.Kick although it is now row 2; Mine, now row 1, is kept.
    clickAt (editor(), centreIn (editor(), dialogue.deleteButton));
    EXPECT_EQ (userFiles(), juce::StringArray ("Aaa.torvekpreset", "Mine.torvekpreset"));
    EXPECT_EQ (presetRows(), juce::String ("Aaa, Mine"));
    EXPECT_EQ (dialogue.getParentComponent(), nullptr);

    // Cancel deletes nothing; deleting the current preset leaves its name, invalid.
    clickRow (view().getPresetList(), "Mine");
    // Row 1 is now Mine, the current preset.
    clickAt (editor(), centreIn (editor(), view().getPresetList().getItem (1).trashButton));
    // Cancel deletes nothing: both files remain.
    clickAt (editor(), centreIn (editor(), dialogue.cancelButton));
    EXPECT_EQ (userFiles().size(), 2);

    clickAt (editor(), centreIn (editor(), view().getPresetList().getItem (1).trashButton));
    clickAt (editor(), centreIn (editor(), dialogue.deleteButton));
    EXPECT_EQ (userFiles(), juce::StringArray ("Aaa.torvekpreset"));
    // The current preset keeps its name and index but is invalid.
    EXPECT_EQ (current(), juce::String ("invalid Mine 2/1"));
    EXPECT_EQ (describe (bar().getShownPreset()), juce::String ("invalid Mine 2/1"));
    // Save is disabled while the current preset is invalid.
    EXPECT_FALSE (view().getPanel().saveButton.enabled);

    // A file that went before the confirmation: nothing else is deleted.
    clickAt (editor(), centreIn (editor(), view().getPresetList().getItem (0).trashButton));
    // Aaa goes while its dialogue is open, and a rescan puts Bbb at row 0.
    ASSERT_TRUE (userFile ("Aaa").deleteFile());
    TemporaryPresetRoots::writePreset (userFile ("Bbb"));
    controller->presetChangeMessage ("r");
    // The confirmation finds Aaa gone and deletes nothing else: Bbb survives.
    clickAt (editor(), centreIn (editor(), dialogue.deleteButton));
    EXPECT_EQ (userFiles(), juce::StringArray ("Bbb.torvekpreset"));
}

TEST_F (PresetManagerTest, PanelSaveWritesTheUserPresetsOwnFile)
{
    reveal();
    // Disabled while the current preset is General / Default, a factory one.
    EXPECT_FALSE (view().getPanel().saveButton.enabled);

    clickRow (view().getCategoryList(), "User Presets");
    clickRow (view().getPresetList(), "MyKick");
    ASSERT_TRUE (view().getPanel().saveButton.enabled);

    // The panel's Save button.
    clickAt (editor(), { 703, 67 });
    EXPECT_EQ (userFiles(), juce::StringArray ("Mine.torvekpreset", "My.Kick.torvekpreset"));
    // The file holds the provider's state after a 16-byte header, and the file name stays the
    // same.
    EXPECT_EQ (bytesOf (stateOf (userFile ("My.Kick"))), bytesOf (provider.state));
    EXPECT_EQ (userFile ("My.Kick").getSize(), 16 + (juce::int64) provider.state.getSize());
    EXPECT_EQ (current(), juce::String ("valid MyKick 2/1"));
    // No notice after a save that worked.
    EXPECT_EQ (view().getNotice().getParentComponent(), nullptr);
}

TEST_F (PresetManagerTest, PanelSaveWritesThePickedFileOfTwoThatShowOneName)
{
    // Made by hand beside "My.Kick": two user presets show as "MyKick"; the second is picked.
    TemporaryPresetRoots::writePreset (userFile ("MyKick"), 0.3f);
    // Rebuilt so the library lists the hand-made file too.
    build();
    reveal();
    clickRow (view().getCategoryList(), "User Presets");
    // skip 1 picks the second MyKick row, the file MyKick: file names sort "My.Kick" before
    // "MyKick" because '.' is below 'K'.
    clickRow (view().getPresetList(), "MyKick", 1);
    ASSERT_EQ (presetRows(), juce::String ("Mine, MyKick, MyKick*"));
    const auto otherBefore = bytesOf (userFile ("My.Kick"));

    // A delete of another preset, a rescan and a host restoring the state that names the preset
    // (the editor then shows the current preset's category).
    clickAt (editor(), centreIn (editor(), view().getPresetList().getItem (0).trashButton));
    // Confirms the deletion of Mine, row 0.
    clickAt (editor(), centreIn (editor(), view().getDeleteDialogue().deleteButton));
    TemporaryPresetRoots::writePreset (userFile ("Aaa"));
    controller->presetChangeMessage ("r");
    // Both rows have the name MyKick, so the names' hashes alone cannot tell them apart.
    library->restoreCurrentPresetByHash (juce::String ("User Presets").hashCode(), juce::String ("MyKick").hashCode());
    view().showCategory (library->getCurrentPreset().category);
    EXPECT_EQ (presetRows(), juce::String ("Aaa, MyKick, MyKick*"));

    // The save writes the file picked earlier, MyKick, and leaves My.Kick's bytes alone.
    clickAt (editor(), { 703, 67 });
    EXPECT_EQ (bytesOf (stateOf (userFile ("MyKick"))), bytesOf (provider.state));
    EXPECT_EQ (bytesOf (userFile ("My.Kick")), otherBefore);
    EXPECT_EQ (userFiles(), juce::StringArray ("Aaa.torvekpreset", "My.Kick.torvekpreset", "MyKick.torvekpreset"));
    EXPECT_EQ (library->getCurrentPreset().path, userFile ("MyKick").getFullPathName());
    EXPECT_EQ (presetRows(), juce::String ("Aaa, MyKick, MyKick*"));
}

TEST_F (PresetManagerTest, PanelSaveNeverWritesAnotherFileWhenThePickedOneWent)
{
    // Made by hand beside "My.Kick": both show as "MyKick". My.Kick is picked, then deleted by
    // another program, and the category is rescanned.
    TemporaryPresetRoots::writePreset (userFile ("MyKick"), 0.3f);
    build();
    reveal();
    clickRow (view().getCategoryList(), "User Presets");
    // skip 0 picks the first MyKick row, the file My.Kick.
    clickRow (view().getPresetList(), "MyKick", 0);
    ASSERT_EQ (library->getCurrentPreset().path, userFile ("My.Kick").getFullPathName());
    const auto otherBefore = bytesOf (userFile ("MyKick"));
    ASSERT_TRUE (userFile ("My.Kick").deleteFile());
    // The rescan after My.Kick was deleted leaves only one MyKick row, for the other file.
    controller->presetChangeMessage ("r");

    // Save is disabled, and the click below checks that it writes nothing.
    EXPECT_FALSE (view().getPanel().saveButton.enabled);
    clickAt (editor(), { 703, 67 });
    // The other file showing the same name keeps its bytes.
    EXPECT_EQ (bytesOf (userFile ("MyKick")), otherBefore);
    EXPECT_EQ (userFiles(), juce::StringArray ("Mine.torvekpreset", "MyKick.torvekpreset"));
    EXPECT_FALSE (library->getCurrentPreset().valid);
    EXPECT_EQ (presetRows(), juce::String ("Mine, MyKick"));
    // The current preset stays named MyKick at 2/1, now invalid.
    EXPECT_EQ (describe (bar().getShownPreset()), juce::String ("invalid MyKick 2/1"));
}

TEST_F (PresetManagerTest, AFailedSaveLeavesTheOldFileAndSaysSo)
{
    reveal();
    clickRow (view().getCategoryList(), "User Presets");
    clickRow (view().getPresetList(), "Mine");
    const auto before = bytesOf (userFile ("Mine"));

    {
        // The limit lasts only for the save; the checks below run with it lifted.
        ScopedFullDisk full;
        clickAt (editor(), { 703, 67 });
    }

    // The failed save leaves the old file's bytes as they were.
    EXPECT_EQ (bytesOf (userFile ("Mine")), before);
    EXPECT_EQ (userFiles(), juce::StringArray ("Mine.torvekpreset", "My.Kick.torvekpreset"));
    // Mine stays current and valid.
    EXPECT_EQ (current(), juce::String ("valid Mine 2/0"));
    auto& notice = view().getNotice();
    ASSERT_EQ (notice.getParentComponent(), &view());
    EXPECT_EQ (notice.titleLabel.getText(), juce::String ("Could not save preset"));
    // The notice names the preset.
    EXPECT_EQ (notice.textLabel.getText(), juce::String ("Mine"));

    clickAt (editor(), centreIn (editor(), notice.okButton));
    EXPECT_EQ (notice.getParentComponent(), nullptr);
    // OK closes only the notice; the overlay stays open.
    EXPECT_TRUE (view().isOpen());
}

TEST_F (PresetManagerTest, SaveAsWritesSelectsAndShowsTheNewPreset)
{
    reveal();
    clickAt (editor(), { 774, 67 });
    auto& form = view().getSaveAsForm();
    ASSERT_EQ (form.getParentComponent(), &view());
    // The form starts with the current preset's name and aims at the user category.
    EXPECT_EQ (form.nameField.getText(), juce::String ("Default"));
    EXPECT_EQ (form.getTargetCategory(), user);

    form.nameField.setText ("Fresh", true);
    form.updateButtons();
    // The form's Save button.
    clickAt (editor(), { 911, 201 });

    EXPECT_EQ (form.getParentComponent(), nullptr);
    EXPECT_EQ (userFiles(), juce::StringArray ("Fresh.torvekpreset", "Mine.torvekpreset", "My.Kick.torvekpreset"));
    EXPECT_EQ (bytesOf (stateOf (userFile ("Fresh"))), bytesOf (provider.state));
    // Fresh sorts first among the user presets, so it becomes 2/0.
    EXPECT_EQ (current(), juce::String ("valid Fresh 2/0"));
    EXPECT_EQ (view().getShownCategory(), user);
    EXPECT_EQ (presetRows(), juce::String ("Fresh*, Mine, MyKick"));
    // Save is enabled, as the current preset is now a user preset.
    EXPECT_TRUE (view().getPanel().saveButton.enabled);

    // An existing name offers Overwrite in Save's place, which replaces that file.
    provider.state = presetFileBytes (0.9f);
    // The header is cut off so the provider hands out a bare state block again.
    provider.state.removeSection (0, 16);
    clickAt (editor(), { 774, 67 });
    form.nameField.setText ("Mine", true);
    form.updateButtons();
    // Overwrite is shown in Save's place, so the same point presses it.
    ASSERT_TRUE (form.overwriteButton.isVisible());
    clickAt (editor(), { 911, 201 });
    EXPECT_EQ (bytesOf (stateOf (userFile ("Mine"))), bytesOf (provider.state));
    EXPECT_EQ (userFiles().size(), 3);
    // Mine is now index 1, after Fresh.
    EXPECT_EQ (current(), juce::String ("valid Mine 2/1"));
}

TEST_F (PresetManagerTest, SaveAsReplacesOnlyTheFileItOffersToOverwrite)
{
    // The user folder holds the fixture's "Mine" and "My.Kick", listed, and perhaps files the
    // listing does not show yet (written by another instance or by hand), or that appear while
    // the form is open. The button shown is pressed; when a notice says the preset exists, the
    // form must then offer Overwrite, which is pressed too.
    const struct
    {
        const char* name;
        // Files written after build(), so the library does not list them.
        std::vector<const char*> unlisted;
        // Files written after the form is open and before its button is pressed.
        std::vector<const char*> appearing;
        const char* typed;
        // What saveAsButton() reports before any press.
        const char* button;
        // The notice title after the first press; "" for none.
        const char* notice;
        const char* written; // the one file whose bytes change; nullptr for none
        const char* reason = ""; // the notice's text when the name is refused
    } cases[] = {
        { "a new name", {}, {}, "Fresh", "Save", "", "Fresh" },
        { "a listed file's own name", {}, {}, "Mine", "Overwrite", "", "Mine" },
        { "a dotted file's own name", {}, {}, "My.Kick", "Overwrite", "", "My.Kick" },
        { "the name a dotted file shows", {}, {}, "MyKick", "Overwrite", "", "My.Kick" },
        { "a dotted name that shows as a listed one", {}, {}, "Mi.ne", "Overwrite", "", "Mine" },
        { "another case is another preset", {}, {}, "mine", "Save", "", "mine" },
        { "a file not listed yet", { "Later" }, {}, "Later", "Overwrite", "", "Later" },
        { "a dotted file not listed yet", { "Ne.w" }, {}, "Ne.w", "Overwrite", "", "Ne.w" },
        { "the name an unlisted dotted file shows", { "Ne.w" }, {}, "New", "Save", "Preset already exists", "Ne.w" },
        { "a file that appears before Save is pressed", {}, { "Racing" }, "Racing", "Save", "Preset already exists", "Racing" },
        { "one character", {}, {}, "M", "Save (disabled)", "", nullptr },
        { "only spaces", {}, {}, "   ", "Save", "Could not save preset", nullptr, "Name must not be empty" },
        { "a name ending in a space", {}, {}, "Mine ", "Save", "Could not save preset", nullptr, "Name must not end in a space or a dot" },
        { "a name starting with a space", {}, {}, "  Mine", "Save", "Could not save preset", nullptr, "Name must not start with a space" },
        { "a name ending in a dot", {}, {}, "Kick.", "Save", "Could not save preset", nullptr, "Name must not end in a space or a dot" },
        { "a listed name and a dot", {}, {}, "My.Kick.", "Save", "Could not save preset", nullptr, "Name must not end in a space or a dot" },
        { "a path", {}, {}, "a/Mine", "Save", "Could not save preset", nullptr, "Name must not contain / or \\" },
        { "a name too long", {}, {}, "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn", "Save", "Could not save preset", nullptr, "Name is too long" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case starts from the fixture's two user files and a fresh scan.
        ASSERT_TRUE (folders.userPresets().deleteRecursively());
        TemporaryPresetRoots::writePreset (userFile ("Mine"), 0.1f);
        TemporaryPresetRoots::writePreset (userFile ("My.Kick"), 0.2f);
        build();

        for (const auto* file : c.unlisted)
            TemporaryPresetRoots::writePreset (userFile (file), 0.3f);

        reveal();
        openSaveAs (c.typed);
        // The button is read before the appearing files are written.
        EXPECT_EQ (saveAsButton(), juce::String (c.button));

        for (const auto* file : c.appearing)
            TemporaryPresetRoots::writePreset (userFile (file), 0.4f);

        // Snapshot of every user file, to show which one, if any, the case changed.
        const auto before = userFileBytes();
        auto& form = view().getSaveAsForm();
        auto& notice = view().getNotice();
        // Clicks at the save button's place, which presses Overwrite when that is shown there.
        clickAt (editor(), centreIn (editor(), form.saveButton));

        // An empty string stands for no notice, matching "" in the cases.
        EXPECT_EQ (notice.getParentComponent() != nullptr ? notice.titleLabel.getText() : juce::String(), juce::String (c.notice));

        if (notice.getParentComponent() != nullptr)
        {
            // A press that brings up a notice writes nothing.
            EXPECT_EQ (userFileBytes(), before) << "the first press wrote";
            const bool exists = notice.titleLabel.getText() == "Preset already exists";
            // An "exists" notice shows the typed name; the others show the reason, as "Mine "
            // gives "Name must not end in a space or a dot".
            EXPECT_EQ (notice.textLabel.getText(), exists ? juce::String (c.typed) : juce::String (c.reason));
            clickAt (editor(), centreIn (editor(), notice.okButton));
            // Dismissing the notice keeps the typed name in the form.
            EXPECT_EQ (form.nameField.getText(), juce::String (c.typed));

            if (exists)
            {
                // After "exists" the form must offer Overwrite; "New" with the unlisted "Ne.w"
                // then writes Ne.w.
                EXPECT_EQ (saveAsButton(), juce::String ("Overwrite"));
                clickAt (editor(), centreIn (editor(), form.overwriteButton));
            }
        }

        auto expected = before;

        if (c.written != nullptr)
        {
            // The changed file holds the provider's 0.25 state behind a header; typing "MyKick"
            // writes My.Kick.torvekpreset.
            expected[juce::String (c.written) + ".torvekpreset"] = bytesOf (presetFileBytes (0.25f));
            EXPECT_EQ (form.getParentComponent(), nullptr);
            // A write makes the written file the current preset and closes the form.
            EXPECT_EQ (library->getCurrentPreset().path, userFile (c.written).getFullPathName());
        }

        // Every other file is unchanged and no file was added.
        EXPECT_EQ (userFileBytes(), expected);
        EXPECT_EQ (notice.getParentComponent(), nullptr);
    }
}

TEST_F (PresetManagerTest, AFailedSaveAsKeepsTheFormAndTheTypedName)
{
    reveal();
    clickAt (editor(), { 774, 67 });
    auto& form = view().getSaveAsForm();
    form.nameField.setText ("Later", true);
    form.updateButtons();

    {
        ScopedFullDisk full;
        clickAt (editor(), { 911, 201 });
    }

    // Nothing is left at the target name after the failed save.
    EXPECT_FALSE (userFile ("Later").exists());
    // The form stays open with the typed name.
    EXPECT_EQ (form.getParentComponent(), &view());
    EXPECT_EQ (form.nameField.getText(), juce::String ("Later"));
    EXPECT_EQ (current(), juce::String ("valid Default 0/0"));
    auto& notice = view().getNotice();
    ASSERT_EQ (notice.getParentComponent(), &view());
    EXPECT_EQ (notice.titleLabel.getText(), juce::String ("Could not save preset"));
    // A higher child index puts the notice in front of the form.
    EXPECT_GT (notice.getParentComponent()->getIndexOfChildComponent (&notice),
        notice.getParentComponent()->getIndexOfChildComponent (&form));

    // Dismissed, the same form saves on the next try: the block it kept is still a bare state.
    clickAt (editor(), centreIn (editor(), notice.okButton));
    // The retry writes 16 header bytes and the provider's state.
    clickAt (editor(), { 911, 201 });
    EXPECT_EQ (bytesOf (stateOf (userFile ("Later"))), bytesOf (provider.state));
    EXPECT_EQ (userFile ("Later").getSize(), 16 + (juce::int64) provider.state.getSize());
    EXPECT_EQ (form.getParentComponent(), nullptr);
}

TEST_F (PresetManagerTest, ThePlateClosesTheOverlayAndDropsAPendingSave)
{
    reveal();
    clickAt (editor(), { 774, 67 });
    // Opening the form takes a state block, which it holds as pending data.
    ASSERT_TRUE (view().getSaveAsForm().hasPendingData());

    // A mouse-down alone closes it.
    auto& plate = view().getPlate();
    // Only a mouse-down is sent, with no mouse-up.
    plate.mouseDown (mouseAt (plate, { 100, 100 }));
    EXPECT_FALSE (view().isOpen());
    EXPECT_EQ (plate.getParentComponent(), nullptr);
    // Closing drops the pending block as well as the form.
    EXPECT_FALSE (view().getSaveAsForm().hasPendingData());
    EXPECT_EQ (view().getSaveAsForm().getParentComponent(), nullptr);

    // Reopened, the view lies above the plate.
    reveal();
    // A higher index than the plate: the view is drawn above it and gets the clicks first.
    EXPECT_GT (editor().getIndexOfChildComponent (&view()), editor().getIndexOfChildComponent (&plate));
}
