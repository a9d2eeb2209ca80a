// The overlay's widgets on their own: buttons, dialogue, panel, preset bar, lists, save-as form.
#include "PresetManagerTestSupport.h"

#include "presets/manager/PMPanel.h"

using namespace torvek;
using namespace torvek::test;

namespace
{
    // Records every button its clicks are reported for, in order, so a test can count clicks and
    // see which button fired.
    struct ClickCounter : PMSimpleButton::Delegate
    {
        void simpleButtonClicked (PMSimpleButton* button) override { clicked.push_back (button); }
        std::vector<PMSimpleButton*> clicked;
    };

    // Renders the whole component afresh on each call and reads one pixel, so the result follows
    // the button's current pressed or enabled state.
    juce::Colour pixel (juce::Component& component, int x, int y)
    {
        return snapshot (component).getPixelAt (x, y);
    }
}

TEST_F (GuiTest, SimpleButtonClicksOnReleaseInsideOnlyWhileEnabled)
{
    ClickCounter counter;
    PMSimpleButton button;
    // The images are normal, pressed and disabled, then a 20 x 10 draw size and the delegate.
    // Centred in the 40 x 20 bounds, the image covers x 10 to 30 and y 5 to 15. So (20, 10) is
    // green and (5, 10) lies outside it, where nothing is drawn.
    button.setUp (solidImage (40, 20, juce::Colours::green), solidImage (40, 20, juce::Colours::blue), solidImage (40, 20, juce::Colours::grey), 20.0f, 10.0f, &counter);
    button.setBounds (0, 0, 40, 20);

    // The image is drawn centred at the draw size.
    EXPECT_EQ (pixel (button, 20, 10), juce::Colours::green);
    EXPECT_EQ (pixel (button, 5, 10).getAlpha(), 0);

    // A press alone switches to the pressed image and reports nothing.
    button.mouseDown (mouseAt (button, { 20, 10 }));
    EXPECT_EQ (pixel (button, 20, 10), juce::Colours::blue);
    // (39, 19) is the last pixel inside the 40 x 20 bounds, so this release still counts as inside
    // and gives the one click.
    button.mouseUp (mouseAt (button, { 39, 19 }));
    EXPECT_EQ (counter.clicked.size(), 1u);

    // Dragged off and released there: only the pressed look goes.
    pressDragRelease (button, { 20, 10 }, { { 40, 10 } });
    EXPECT_EQ (counter.clicked.size(), 1u);
    // The pressed flag is cleared even though no click was reported.
    EXPECT_FALSE (button.pressed);

    // Disabled, the button draws its disabled image, and a press and release in place adds no
    // click.
    button.setEnabledFlag (false);
    EXPECT_EQ (pixel (button, 20, 10), juce::Colours::grey);
    pressDragRelease (button, { 20, 10 }, {});
    EXPECT_EQ (counter.clicked.size(), 1u);

    // Without images: the text on black, grey while disabled.
    PMSimpleButton plain;
    // This button has never had setUp called, so it draws its text. Its corner pixel shows the
    // black background.
    plain.text = "OK";
    plain.setBounds (0, 0, 48, 24);
    EXPECT_EQ (pixel (plain, 1, 1), juce::Colours::black);
}

TEST_F (GuiTest, DialogueGeometryResultsAndRemoval)
{
    // Stores each result as {id, result, a, b} and notes whether the dialogue still had a parent
    // while the delegate ran.
    struct Results : PMModalDialogue::Delegate
    {
        void dialogueResult (int id, int result, int a, int b) override
        {
            seen.push_back ({ id, result, a, b });
            stillChild = dialogue->getParentComponent() != nullptr;
        }
        std::vector<std::array<int, 4>> seen;
        PMModalDialogue* dialogue = nullptr;
        bool stillChild = false;
    } results;

    juce::Component parent;
    parent.setBounds (0, 0, 370, 270);
    parent.setVisible (true);
    // The 7 given here comes back as the first value of every result from this dialogue.
    PMModalDialogue dialogue (7, &parent, &results);
    results.dialogue = &dialogue;
    dialogue.setBounds (13, 13, 344, 244);

    // The box origin is (47, 62) in dialogue coordinates. The title sits 5 px right of it and 10
    // px down (52, 72), and the text 45 px down (107). Both 48 x 24 buttons share y 148. Cancel
    // ends at 229, 10 px before Delete starts at 239.
    EXPECT_EQ (dialogue.boxOrigin(), juce::Point<float> (47.0f, 62.0f));
    EXPECT_EQ (dialogue.deleteButton.getBounds(), juce::Rectangle<int> (239, 148, 48, 24));
    EXPECT_EQ (dialogue.cancelButton.getBounds(), juce::Rectangle<int> (181, 148, 48, 24));
    EXPECT_EQ (dialogue.titleLabel.getBounds(), juce::Rectangle<int> (52, 72, 240, 20));
    EXPECT_EQ (dialogue.textLabel.getBounds(), juce::Rectangle<int> (52, 107, 240, 15));

    // Dimmed area, then the box.
    const auto image = snapshot (dialogue);
    // The dimmed area is compared with a tolerance of 1, which allows for rounding when it is
    // blended. (60, 130) lies inside the box, which is opaque.
    EXPECT_LE (colourDistance (image.getPixelAt (10, 10), juce::Colour (0xaa000000)), 1);
    EXPECT_EQ (image.getPixelAt (60, 130), juce::Colour (0xff333333));

    // A press on the dimmed area does nothing.
    parent.addAndMakeVisible (dialogue);
    clickAt (parent, { 20, 20 });
    EXPECT_TRUE (results.seen.empty());

    // Delete reports 1 and Cancel reports 0. Each pass adds the dialogue again, because a button
    // press takes it off its parent.
    for (const auto& [button, expected] : { std::pair { &dialogue.deleteButton, 1 }, std::pair { &dialogue.cancelButton, 0 } })
    {
        parent.addAndMakeVisible (dialogue);
        // The two context values set before the click come back as the third and fourth values of
        // the result.
        dialogue.contextA = 3;
        dialogue.contextB = 5;
        clickAt (parent, centreIn (parent, *button));
        ASSERT_FALSE (results.seen.empty());
        EXPECT_EQ (results.seen.back(), (std::array<int, 4> { 7, expected, 3, 5 }));
        // stillChild shows that the delegate ran while the dialogue was still attached. The next
        // check shows it was removed afterwards.
        EXPECT_TRUE (results.stillChild) << "removed only after the delegate returned";
        EXPECT_EQ (dialogue.getParentComponent(), nullptr);
    }

    // A notice has only OK, in Delete's place.
    PMModalDialogue notice (1, &parent, &results, PMModalDialogue::Kind::notice);
    notice.setBounds (13, 13, 344, 244);
    parent.addAndMakeVisible (notice);
    EXPECT_FALSE (notice.deleteButton.isVisible());
    EXPECT_FALSE (notice.cancelButton.isVisible());
    EXPECT_EQ (notice.okButton.getBounds(), juce::Rectangle<int> (239, 148, 48, 24));
    clickAt (parent, centreIn (parent, notice.okButton));
    EXPECT_EQ (results.seen.back(), (std::array<int, 4> { 1, 0, 0, 0 }));
    EXPECT_EQ (notice.getParentComponent(), nullptr);
}

TEST_F (GuiTest, PanelButtonsAndTheirReports)
{
    // Logs each panel callback by name in call order, so one string check covers both which
    // callbacks ran and their order.
    struct Recorder : PMPanel::Delegate
    {
        void saveAsClicked() override { calls.add ("saveAs"); }
        void saveClicked() override { calls.add ("save"); }
        void loadClicked() override { calls.add ("load"); }
        void exportClicked() override { calls.add ("export"); }
        juce::StringArray calls;
    } recorder;

    juce::Component parent;
    parent.setBounds (0, 0, 400, 100);
    parent.setVisible (true);
    PMPanel panel (&recorder);
    parent.addAndMakeVisible (panel);
    // The panel sits at x 23 in the parent, and button bounds are relative to the panel. Save
    // covers 0 to 53, Save As 61 to 133, Load 189 to 249 and Export 257 to 325. The last ends
    // exactly at the 325 px panel width.
    panel.setBounds (23, 20, 325, 24);

    EXPECT_EQ (panel.saveButton.getBounds(), juce::Rectangle<int> (0, 0, 53, 24));
    EXPECT_EQ (panel.saveAsButton.getBounds(), juce::Rectangle<int> (61, 0, 72, 24));
    EXPECT_EQ (panel.loadButton.getBounds(), juce::Rectangle<int> (189, 0, 60, 24));
    EXPECT_EQ (panel.exportButton.getBounds(), juce::Rectangle<int> (257, 0, 68, 24));

    // centreIn maps each button's centre into parent coordinates, so each click is routed the way
    // a real one would be.
    for (auto* button : { &panel.saveButton, &panel.saveAsButton, &panel.loadButton, &panel.exportButton })
        clickAt (parent, centreIn (parent, *button));

    // Between the buttons nothing answers.
    clickAt (parent, { 23 + 150, 30 });
    EXPECT_EQ (recorder.calls.joinIntoString (" "), juce::String ("save saveAs load export"));

    // With Save's enabled flag off, the click adds no call and the count stays at 4.
    panel.saveButton.setEnabledFlag (false);
    clickAt (parent, centreIn (parent, panel.saveButton));
    EXPECT_EQ (recorder.calls.size(), 4);
}

//==============================================================================
namespace
{
    // Logs reveal, next and previous calls, and answers the has-next and has-previous queries from
    // two flags that start true.
    struct BarDelegate : PMRevealButton::Delegate
    {
        void revealPresetManager() override { calls.add ("reveal"); }
        void nextPreset() override { calls.add ("next"); }
        void previousPreset() override { calls.add ("previous"); }
        bool hasNextPreset() override { return hasNext; }
        bool hasPreviousPreset() override { return hasPrevious; }
        juce::StringArray calls;
        bool hasNext = true;
        bool hasPrevious = true;
    };

    // Gives both arrows the same solid 26 x 26 image for each state and a 30 px font. The arrows
    // are later laid out at 20 x 20.
    PresetManagerAppearance barLook()
    {
        PresetManagerAppearance look;
        look.leftArrowNormal = look.rightArrowNormal = solidImage (26, 26, juce::Colours::green);
        look.leftArrowPressed = look.rightArrowPressed = solidImage (26, 26, juce::Colours::blue);
        look.leftArrowDisabled = look.rightArrowDisabled = solidImage (26, 26, juce::Colours::grey);
        look.font.setHeight (30.0f);
        return look;
    }

    /** The brightest pixel of the name area, in the middle third of the bar. */
    juce::Colour brightestText (juce::Component& bar)
    {
        const auto image = snapshot (bar);
        juce::Colour best (0x00000000);

        // For the 150 px bar this scans x 50 to 99 in every row and keeps the first pixel with the
        // highest alpha. "Brightest" here means most opaque.
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = image.getWidth() / 3; x < image.getWidth() * 2 / 3; ++x)
                if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                    best = image.getPixelAt (x, y);

        return best;
    }
}

TEST_F (GuiTest, PresetBarNameColoursArrowsAndReveal)
{
    BarDelegate delegate;
    PMRevealButton bar (&delegate, barLook());
    bar.setBounds (0, 0, 150, 20);
    bar.setVisible (true);

    // Each arrow is a square as tall as the bar at one end: x 0 to 20 and x 130 to 150.
    EXPECT_EQ (bar.leftArrow.getBounds(), juce::Rectangle<int> (0, 0, 20, 20));
    EXPECT_EQ (bar.rightArrow.getBounds(), juce::Rectangle<int> (130, 0, 20, 20));
    // Before any preset is set, the bar shows the name "Unknown".
    EXPECT_EQ (bar.getShownPreset().name, juce::String ("Unknown"));

    PresetEntry record;
    record.name = "WWWWWWWW";
    record.valid = true;
    // Alpha is forced to 255 before the comparison, so only the colour of the valid name is
    // checked: white.
    bar.setCurrentPreset (record);
    EXPECT_EQ (brightestText (bar).withAlpha ((juce::uint8) 255), juce::Colour (0xffffffff));

    record.valid = false;
    delegate.hasPrevious = false;
    // The arrow states are read after this call, so the false hasPrevious flag leaves the left
    // arrow disabled. The invalid name is drawn within distance 2 of 0xff804a4a.
    bar.setCurrentPreset (record);
    const auto invalid = brightestText (bar);
    EXPECT_LE (colourDistance (invalid, juce::Colour (0xff804a4a)), 2);

    // The left arrow is off at the start; it shows its disabled image and ignores presses.
    EXPECT_FALSE (bar.leftArrow.enabled);
    EXPECT_EQ (snapshot (bar).getPixelAt (10, 10), juce::Colours::grey);
    // The press on the disabled left arrow is dropped, and the one at x 140 hits the right arrow.
    // Only "next" is logged.
    clickAt (bar, { 10, 10 });
    clickAt (bar, { 140, 10 });
    EXPECT_EQ (delegate.calls.joinIntoString (" "), juce::String ("next"));

    // While pressed the name is drawn at 70 % opacity; dragged off and released: no reveal.
    bar.mouseDown (mouseAt (bar, { 75, 10 }));
    EXPECT_NEAR (brightestText (bar).getAlpha(), 0.7 * invalid.getAlpha(), 3.0);
    // The release is at y 30, below the 20 px bar, so no reveal is logged.
    bar.mouseUp (mouseAt (bar, { 75, 30 }, { 75, 10 }));
    EXPECT_EQ (delegate.calls.size(), 1);

    // A full click inside the name area reveals the preset manager.
    clickAt (bar, { 75, 10 });
    EXPECT_EQ (delegate.calls.joinIntoString (" "), juce::String ("next reveal"));
}

//==============================================================================
namespace
{
    // Logs each click and action as "type/index" text, so the order and the arguments can be
    // checked in one string.
    struct ListRecorder : PMList::Delegate
    {
        void itemClicked (int type, int index) override { calls.add ("click " + juce::String (type) + "/" + juce::String (index)); }
        void itemAction (int type, int index) override { calls.add ("action " + juce::String (type) + "/" + juce::String (index)); }
        juce::StringArray calls;
    };
}

TEST_F (GuiTest, ListRowsClickSelectTrashAndScroll)
{
    ListRecorder recorder;
    PMScrollableList scroller;
    PMList list (&recorder, PMList::presetList);
    scroller.configure (list);
    scroller.setBounds (0, 0, 176, 179);
    scroller.setVisible (true);

    // Empty: "[EMPTY]" in dark grey, centred.
    const auto empty = snapshot (list);
    // Grows to the bounding box of every pixel that is not fully transparent. Only fully opaque
    // pixels must be 0xff202020, because text edges are blended.
    juce::Rectangle<int> inked;

    for (int y = 0; y < empty.getHeight(); ++y)
        for (int x = 0; x < empty.getWidth(); ++x)
            if (empty.getPixelAt (x, y).getAlpha() > 0)
            {
                if (empty.getPixelAt (x, y).getAlpha() == 255)
                {
                    EXPECT_EQ (empty.getPixelAt (x, y), juce::Colour (0xff202020));
                }


                inked = inked.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : inked.getUnion ({ x, y, 1, 1 });
            }

    EXPECT_GT (inked.getWidth(), 30);
    EXPECT_NEAR (inked.getCentreX(), empty.getWidth() / 2, 3);
    EXPECT_NEAR (inked.getCentreY(), empty.getHeight() / 2, 3);

    // In this test odd rows get a trash button and row 0 starts selected, as the checks below
    // show.
    for (int i = 0; i < 12; ++i)
        list.addItem ("Preset " + juce::String (i), i, i % 2 == 1, i == 0);

    // Twelve 24 px rows make the list 288 px tall, more than the 179 px scroller, so it can
    // scroll. Row 3 starts at 3 x 24 = 72, and its trash button takes the rightmost 20 px (148 to
    // 168).
    scroller.sizeList();
    list.layOutRows();
    EXPECT_EQ (list.getBounds(), juce::Rectangle<int> (0, 0, 168, 12 * 24));
    EXPECT_EQ (list.getItem (3).getBounds(), juce::Rectangle<int> (0, 72, 168, 24));
    EXPECT_EQ (list.getItem (3).trashButton.getBounds(), juce::Rectangle<int> (148, 0, 20, 24));
    EXPECT_FALSE (list.getItem (2).trashButton.isVisible());

    // The selected row ignores clicks; another row is selected, then reported.
    clickAt (scroller, { 30, 12 });
    clickAt (scroller, { 30, 24 + 12 });
    EXPECT_TRUE (list.getItem (1).isSelected());
    EXPECT_FALSE (list.getItem (0).isSelected());

    // The trash button reports an action and selects nothing.
    clickAt (scroller, { 158, 72 + 12 });
    EXPECT_FALSE (list.getItem (3).isSelected());
    EXPECT_EQ (recorder.calls.joinIntoString (" | "), juce::String ("click 1/1 | action 1/3"));

    // A press, then a scroll of 2 px before the release: no click. 1 px still counts.
    for (const auto& [scroll, expected] : { std::pair { 2, 2 }, std::pair { 1, 3 } })
    {
        auto& row = list.getItem (4);
        row.mouseDown (mouseAt (row, { 30, 12 }));
        scroller.setViewPosition (0, scroll);
        row.mouseUp (mouseAt (row, { 30, 12 }));
        EXPECT_EQ (recorder.calls.size(), expected) << "scrolled " << scroll;
        scroller.setViewPosition (0, 0);
    }

    // Any resize puts the list back at the top.
    scroller.setViewPosition (0, 50);
    scroller.setBounds (0, 0, 176, 150);
    EXPECT_EQ (scroller.getViewPositionY(), 0);
}

//==============================================================================
namespace
{
    // A name exists only in category 2, and only on an exact, case-sensitive match with "Mine" or
    // "Big Kick". A confirm logs the category, the name, the data size and "replacing" when asked,
    // then returns succeed.
    struct FormRecorder : PMSaveAs::Delegate
    {
        bool presetExists (int category, const juce::String& name) override { return category == 2 && existing.contains (name); }
        void saveAsCancelled() override { calls.add ("cancelled"); }
        bool saveAsConfirmed (int category, const juce::String& name, const juce::MemoryBlock& data, bool replaceExisting) override
        {
            calls.add ("confirmed " + juce::String (category) + " " + name + " " + juce::String ((int) data.getSize()) + (replaceExisting ? " replacing" : ""));
            return succeed;
        }
        juce::StringArray existing { "Mine", "Big Kick" };
        juce::StringArray calls;
        bool succeed = true;
    };
}

TEST_F (GuiTest, SaveAsButtonStatesByName)
{
    FormRecorder recorder;
    PMSaveAs form (&recorder);
    form.setBounds (13, 13, 344, 244);

    // Overwrite wins whenever that button is visible. Otherwise Save's enabled flag decides
    // between the other two states.
    enum State
    {
        saveDisabled,
        overwrite,
        saveEnabled
    };

    // The empty name and one letter leave Save disabled, and two letters enable it. Only exact
    // existing names turn Save into Overwrite. "mine" and "Mine " count as new names.
    const struct
    {
        const char* name;
        State state;
    } cases[] = {
        { "", saveDisabled },
        { "a", saveDisabled },
        { "ab", saveEnabled },
        { "Mine", overwrite },
        { "mine", saveEnabled },
        { "Mine ", saveEnabled },
        { "Big Kick", overwrite },
    };

    // Starts with an 81-byte block, target category 2 and an empty name.
    form.start (std::make_unique<juce::MemoryBlock> (81), 2, "");

    for (const auto& c : cases)
    {
        form.nameField.setText (c.name, true);
        // updateButtons is called directly, because the field's own change notification reaches
        // the form only through asynchronous listener calls.
        form.updateButtons();
        const auto state = form.overwriteButton.isVisible() ? overwrite : (form.saveButton.enabled ? saveEnabled : saveDisabled);
        EXPECT_EQ (state, c.state) << "name \"" << c.name << "\"";
        // Save and Overwrite take turns: exactly one of them is visible for every name.
        EXPECT_NE (form.overwriteButton.isVisible(), form.saveButton.isVisible()) << c.name;

        // Return saves only while Save is showing and enabled.
        form.textEditorReturnKeyPressed (form.nameField);
        EXPECT_EQ (recorder.calls.size(), c.state == saveEnabled ? 1 : 0) << c.name;
        recorder.calls.clear();
        // The form starts again with a fresh block, because a successful confirm leaves no pending
        // data.
        form.start (std::make_unique<juce::MemoryBlock> (81), 2, "");
    }

    // The same target category, no other: a name of another category is no overwrite.
    form.start (std::make_unique<juce::MemoryBlock> (81), 0, "Mine");
    // In category 0 no name exists, so "Mine" gives an enabled Save, not Overwrite.
    EXPECT_TRUE (form.saveButton.enabled && form.saveButton.isVisible());
}

TEST_F (GuiTest, SaveAsConfirmCancelEscapeAndFailedSave)
{
    FormRecorder recorder;
    juce::Component parent;
    parent.setBounds (0, 0, 370, 270);
    parent.setVisible (true);
    PMSaveAs form (&recorder);
    form.setBounds (13, 13, 344, 244);
    parent.addAndMakeVisible (form);

    // Geometry: field, caption above it, Save and Overwrite sharing a place, Cancel left of them.
    EXPECT_EQ (form.nameField.getBounds(), juce::Rectangle<int> (72, 112, 200, 24));
    // Save's right edge (272) lines up with the field's, and both buttons sit 5 px below the
    // field's bottom at 136. Cancel ends at 208, 8 px before Save.
    EXPECT_EQ (form.saveButton.getBounds(), juce::Rectangle<int> (216, 141, 56, 24));
    EXPECT_EQ (form.overwriteButton.getBounds(), form.saveButton.getBounds());
    EXPECT_EQ (form.cancelButton.getBounds(), juce::Rectangle<int> (160, 141, 48, 24));

    const auto image = snapshot (form);
    // (270, 100) is box background above the field, and (170, 124) is inside the field.
    EXPECT_EQ (image.getPixelAt (270, 100), juce::Colour (0xff333333));
    EXPECT_EQ (image.getPixelAt (170, 124), juce::Colour (0xffeeeeee));

    form.start (std::make_unique<juce::MemoryBlock> (81), 2, "New one");
    clickAt (parent, centreIn (parent, form.saveButton));
    // The 81 in the log is the block's size as passed to the delegate. After a successful save the
    // form holds no data.
    EXPECT_EQ (recorder.calls.joinIntoString ("|"), juce::String ("confirmed 2 New one 81"));
    EXPECT_FALSE (form.hasPendingData());

    // Only Overwrite asks to replace a file.
    recorder.calls.clear();
    // "Mine" exists in category 2, so Overwrite shows and its confirm sets the replace flag.
    form.start (std::make_unique<juce::MemoryBlock> (81), 2, "Mine");
    clickAt (parent, centreIn (parent, form.overwriteButton));
    EXPECT_EQ (recorder.calls.joinIntoString ("|"), juce::String ("confirmed 2 Mine 81 replacing"));
    recorder.calls.clear();

    // A failed save keeps the block and the typed name for another try.
    recorder.succeed = false;
    form.start (std::make_unique<juce::MemoryBlock> (81), 2, "Again");
    clickAt (parent, centreIn (parent, form.saveButton));
    EXPECT_TRUE (form.hasPendingData());
    EXPECT_EQ (form.nameField.getText(), juce::String ("Again"));

    recorder.calls.clear();
    // Cancel after the failed save reports "cancelled" and drops the block.
    clickAt (parent, centreIn (parent, form.cancelButton));
    EXPECT_EQ (recorder.calls.joinIntoString ("|"), juce::String ("cancelled"));
    EXPECT_FALSE (form.hasPendingData());

    // Escape is Cancel.
    form.start (std::make_unique<juce::MemoryBlock> (81), 2, "Esc");
    // The earlier "cancelled" was not cleared, so the log now holds two.
    form.textEditorEscapeKeyPressed (form.nameField);
    EXPECT_EQ (recorder.calls.joinIntoString ("|"), juce::String ("cancelled|cancelled"));
    EXPECT_FALSE (form.hasPendingData());
}

TEST_F (GuiTest, SaveAsTypedNameReturnAndEscapeThroughTheTextField)
{
    // Key presses reach the form the way they do in a window: through the field's own
    // asynchronous listener calls.
    const auto dispatchUntil = [] (const std::function<bool()>& done) {
        // Runs the message loop in 5 ms slices until the check passes or 5 seconds go by, then
        // returns the final result of the check.
        const auto deadline = juce::Time::getMillisecondCounter() + 5000;

        while (! done() && juce::Time::getMillisecondCounter() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

        return done();
    };

    FormRecorder recorder;
    PMSaveAs form (&recorder);
    form.setBounds (13, 13, 344, 244);
    // With an empty name, Save starts disabled.
    form.start (std::make_unique<juce::MemoryBlock> (81), 2, "");
    EXPECT_FALSE (form.saveButton.enabled);

    // Return with Save disabled does nothing.
    form.nameField.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

    // Each character goes through the field's key handler. The form only sees the change once
    // messages are dispatched.
    for (const auto c : juce::String ("Typed"))
        form.nameField.keyPressed (juce::KeyPress (c, {}, c));

    EXPECT_TRUE (dispatchUntil ([&] { return form.saveButton.enabled; }));
    EXPECT_TRUE (recorder.calls.isEmpty());

    // Save is now enabled, so Return confirms "Typed" with the 81-byte block.
    form.nameField.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (dispatchUntil ([&] { return ! recorder.calls.isEmpty(); }));
    EXPECT_EQ (recorder.calls.joinIntoString ("|"), juce::String ("confirmed 2 Typed 81"));

    // Escape through the field cancels, which is the second logged call, and the pending block is
    // dropped.
    form.start (std::make_unique<juce::MemoryBlock> (81), 2, "Mine");
    form.nameField.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (dispatchUntil ([&] { return recorder.calls.size() == 2; }));
    EXPECT_EQ (recorder.calls[1], juce::String ("cancelled"));
    EXPECT_FALSE (form.hasPendingData());
}
