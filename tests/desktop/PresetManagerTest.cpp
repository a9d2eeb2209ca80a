// The preset manager end to end in the hosted VST3's window, with real pointer and key events:
// open the overlay from the preset bar, load a factory preset (the host sees its values), save it
// under a typed name (the file appears in the user folder under the test's HOME), step with the
// bar's arrows (the host sees the values change), and delete the saved preset after confirming
// (the file is gone). In jalv, a GTK host, the LV2 build saves under a typed name too. The window
// manager focuses a window on click, as it does by default.
//
// The factory presets come from the system-wide folder the plug-in reads (/opt/...), where the
// suite's setup installs them (see CMakeLists.txt).

#include "DesktopTest.h"
#include "JalvHost.h"

using namespace torvek::test;

namespace
{
    class PresetManager : public DesktopTest
    {
    };

    /** Where the overlay's controls lie in the editor: the view at (654, 35), its panel, lists,
        save-as form and delete dialogue placed inside it. */
    namespace Overlay
    {
        const juce::Point<int> presetName { 934, 98 }, previousArrow { 869, 98 }, nextArrow { 999, 98 };
        const juce::Point<int> saveAsButton { 774, 67 };
        const juce::Rectangle<int> categoryList { 673, 106, 143, 179 }, presetList { 825, 106, 176, 179 };
        const juce::Point<int> nameField { 839, 172 };
        const juce::Rectangle<int> saveAsBox { 732, 154, 214, 78 };
        const juce::Point<int> confirmDelete { 930, 208 };
        const juce::Point<int> outsideTheView { 200, 100 };
        const juce::Rectangle<int> deleteBox { 714, 110, 250, 120 };
        constexpr int rowHeight = 24;

        juce::Point<int> categoryRow (int row) { return { categoryList.getX() + 60, categoryList.getY() + row * rowHeight + rowHeight / 2 }; }
        juce::Point<int> presetRow (int row) { return { presetList.getX() + 70, presetList.getY() + row * rowHeight + rowHeight / 2 }; }

        /** The trash button at the right end of a preset row (the list is 8 px narrower than its scroller). */
        juce::Point<int> trashButton (int row) { return { presetList.getRight() - 8 - 10, presetRow (row).y }; }
    }

    constexpr int userCategoryRow = 4; // General, Kick, Snare, Toms, then the user category

    bool waitForFile (const juce::File& file, bool shouldExist, double timeoutSeconds = 20.0)
    {
        const auto deadline = juce::Time::getMillisecondCounterHiRes() + timeoutSeconds * 1000.0;

        while (file.existsAsFile() != shouldExist && juce::Time::getMillisecondCounterHiRes() < deadline)
            juce::Thread::sleep (20);

        return file.existsAsFile() == shouldExist;
    }

    /** The editor in the host's window, its top left at origin in the window. Every action
        waits for what it should show. */
    struct EditorOnScreen
    {
        const VirtualDisplay& display;
        const ScratchFolder& scratch;
        juce::String window;
        juce::Point<int> origin;

        bool click (juce::Point<int> at) const { return display.click (window, origin + at); }

        /** Moves the pointer a pixel and back at a point of the editor. A plug-in's JUCE 7.0.5
            now and then leaves X events unhandled that Xlib has already read from the connection
            while waiting for the answer to another request: its message loop waits for the
            connection to become readable, which it no longer does, so they are handled when the
            next event arrives, here this move. */
        bool nudge (juce::Point<int> at) const
        {
            std::cout << "note: nothing came of the last click or keys yet; the pointer is moved" << std::endl;
            return display.movePointer (window, origin + at + juce::Point<int> (1, 0)) && display.movePointer (window, origin + at);
        }

        /** Clicks, then waits until the area (in editor coordinates) looks different and then
            holds still: what the click opened is painted whole before the next action. */
        bool clickAndWaitFor (juce::Point<int> at, juce::Rectangle<int> area) const
        {
            const auto before = scratch.file ("before.png"), after = scratch.file ("after.png");
            const auto inWindow = area + origin;

            if (! display.grab (window, before) || ! click (at))
                return false;

            for (int attempt = 0; attempt < 4; ++attempt)
            {
                if (attempt > 0)
                    nudge (at);

                if (display.waitForChange (window, before, inWindow, after, 20, 5.0))
                    return display.waitForStill (window, inWindow, after);
            }

            return false;
        }

        /** Waits for a file that the last action writes, moving the pointer when it is late. */
        bool waitForSavedFile (const juce::File& file, juce::Point<int> pointerAt) const
        {
            for (int attempt = 0; attempt < 4; ++attempt)
            {
                if (attempt > 0)
                    nudge (pointerAt);

                if (waitForFile (file, true, 5.0))
                    return true;
            }

            return false;
        }

        /** Opens the save-as form, replaces the start name by a typed one and confirms with Return. */
        bool saveAs (const juce::String& name) const
        {
            return clickAndWaitFor (Overlay::saveAsButton, Overlay::saveAsBox) && click (Overlay::nameField)
                && display.pressKey (window, "ctrl+a") && display.typeText (window, name) && display.pressKey (window, "Return");
        }
    };

    juce::File userPreset (const ScratchFolder& scratch, const juce::String& name)
    {
        return scratch.home.getChildFile (".config/Vimbrelle/Torvek/User Presets/" + name + ".torvekpreset");
    }

    /** The number of a report line's text ("value ID 0.9 2500.0000000"): the value in its unit. */
    double unitValueOf (const juce::String& line)
    {
        return juce::StringArray::fromTokens (line, " ", "")[3].getDoubleValue();
    }
}

TEST_F (PresetManager, LoadsSavesStepsAndDeletesInTheHostedEditor)
{
    const auto saved = userPreset (scratch, "Desktop Take");

    HostedEditor host (display, scratch, PluginFormat::vst3);
    ASSERT_EQ (host.waitUntilShowing (EditorLayout::surface), "");
    const EditorOnScreen editor { display, scratch, host.getWindow(), {} };
    ASSERT_TRUE (display.grabWhenPainted (host.getWindow(), scratch.file ("opened.png"), colourfulGrab));

    ASSERT_TRUE (editor.clickAndWaitFor (Overlay::presetName, EditorLayout::presetManager)) << "the overlay did not open";

    // "Air Snap", the third preset of "General", the category shown with "Default" current.
    int mark = host.lines().size();
    ASSERT_TRUE (editor.click (Overlay::presetRow (2)));
    const auto trigFrequency = host.waitForLine ("value TrigFrequency ", mark);
    ASSERT_NE (trigFrequency, "") << "the host saw no change of Trig Frequency:\n" << host.describeOutput();
    EXPECT_NEAR (unitValueOf (trigFrequency), 2500.0, 1.0);
    EXPECT_NE (host.waitForLine ("value NoiseGain ", mark), "");

    // Save as: the form opens with the current preset's name, which is replaced by a typed one
    // and confirmed with Return.
    ASSERT_TRUE (editor.saveAs ("Desktop Take")) << "the save-as form did not open";
    ASSERT_TRUE (editor.waitForSavedFile (saved, Overlay::nameField)) << "no " << saved.getFullPathName();
    EXPECT_GT (saved.getSize(), 16);

    // Closed by a click on the plate beside it, the overlay uncovers the preset bar; its arrows
    // step away from the saved preset and back, and each step changes the bar and the values the
    // host sees.
    ASSERT_TRUE (editor.clickAndWaitFor (Overlay::outsideTheView, EditorLayout::presetManager)) << "the overlay did not close";

    for (const auto arrow : { Overlay::previousArrow, Overlay::nextArrow })
    {
        mark = host.lines().size();
        ASSERT_TRUE (editor.clickAndWaitFor (arrow, EditorLayout::presetBar)) << "the preset bar did not change";
        EXPECT_NE (host.waitForLine ("value ", mark), "") << "the host saw no value change:\n" << host.describeOutput();
    }

    // Back at the saved preset, the host holds the values it was saved with.
    mark = host.lines().size();
    host.send ("get TrigFrequency");
    EXPECT_NEAR (unitValueOf (host.waitForLine ("parameter TrigFrequency ", mark)), 2500.0, 1.0);

    // Delete, with confirmation: the saved preset is the only one of the user category.
    ASSERT_TRUE (editor.clickAndWaitFor (Overlay::presetName, EditorLayout::presetManager)) << "the overlay did not open again";
    ASSERT_TRUE (editor.click (Overlay::categoryRow (userCategoryRow)));
    ASSERT_TRUE (editor.clickAndWaitFor (Overlay::trashButton (0), Overlay::deleteBox)) << "the delete dialogue did not open";
    ASSERT_TRUE (saved.existsAsFile()) << "deleted before it was confirmed";
    ASSERT_TRUE (editor.click (Overlay::confirmDelete));
    EXPECT_TRUE (waitForFile (saved, false)) << "the preset file is still there";

    const auto& run = host.quit();
    EXPECT_TRUE (run.succeeded()) << run.describe() << "\n" << run.errors;
}

TEST_F (PresetManager, SavesUnderATypedNameInJalv)
{
    const auto saved = userPreset (scratch, "Jalv Take");

    JalvHost jalv (display);
    ASSERT_EQ (jalv.waitUntilShowing(), "");
    const EditorOnScreen editor { display, scratch, jalv.getWindow(), jalv.getEditorOrigin() };
    ASSERT_TRUE (display.grabWhenPainted (jalv.getWindow(), scratch.file ("opened.png"), colourfulGrab));

    ASSERT_TRUE (editor.clickAndWaitFor (Overlay::presetName, EditorLayout::presetManager)) << "the overlay did not open";
    ASSERT_TRUE (editor.saveAs ("Jalv Take")) << "the save-as form did not open";
    ASSERT_TRUE (editor.waitForSavedFile (saved, Overlay::nameField)) << "no " << saved.getFullPathName() << "\n" << jalv.describeOutput();
    EXPECT_GT (saved.getSize(), 16);
}
