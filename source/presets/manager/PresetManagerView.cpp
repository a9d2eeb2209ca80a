/*
 * Keeps an overlay of category and preset lists in step with the library and the plug-in. The
 * constructor fills the category list and, for a valid current preset, the preset list; afterwards
 * showCategory re-lists a category from the library and showCurrentPreset puts the current preset
 * in the bar and sets Save. Presses from the bar, lists, panel, form and dialogues arrive through
 * the delegate methods. Loading, importing, exporting and deleting go to the controller delegate,
 * while stepping and saving call the library directly. shownCategory holds the listed category, -1
 * before any. The overlay opens by adding the plate and itself to the editor and closes by
 * removing them.
 */
#include "presets/manager/PresetManagerView.h"

#include "presets/manager/PMResources.h"

namespace torvek
{
    namespace
    {
        // Names are not compared: two entries match only by validity, category, index and file
        // path.
        bool isSamePreset (const PresetEntry& a, const PresetEntry& b)
        {
            return a.valid == b.valid && a.category == b.category && a.index == b.index && a.path == b.path;
        }
    }

    PresetManagerView::Background::Background (BackgroundPlateDelegate* plateDelegate)
        : delegate (plateDelegate)
    {
    }

    void PresetManagerView::Background::paint (juce::Graphics& g)
    {
        g.fillAll (juce::Colour::fromFloatRGBA (0.0f, 0.0f, 0.0f, 0.6f));
    }

    void PresetManagerView::Background::mouseDown (const juce::MouseEvent&)
    {
        if (delegate != nullptr)
            delegate->backgroundPlateClicked();
    }

    //==============================================================================
    PresetManagerView::PresetManagerView (PresetLibrary& presetLibrary, juce::Component* editorComponent, Delegate* viewDelegate, const PresetManagerAppearance& appearance)
        : dialogue (deleteDialogueId, this, this)
        , notice (noticeDialogueId, this, this, PMModalDialogue::Kind::notice)
        , form (this)
        , delegate (viewDelegate)
        , presetBar (this, appearance)
        , plate (this)
        , categoryList (this, PMList::categoryList)
        , presetList (this, PMList::presetList)
        , panel (this)
        , library (presetLibrary)
        , editor (editorComponent)
    {
        const auto current = library.getCurrentPreset();

        // A category row starts selected when it is the current preset's category, whether or not
        // that preset is valid.
        for (const auto& category : library.getCategories())
            categoryList.addItem (category.displayName, category.index, false, category.index == current.category);

        presetScroller.configure (presetList);
        categoryScroller.configure (categoryList);
        addAndMakeVisible (categoryScroller);
        addAndMakeVisible (presetScroller);

        categoryHeader = PMResources::image (PMResources::categoryHeader);
        presetHeader = PMResources::image (PMResources::presetHeader);
        frame[top] = PMResources::image (PMResources::frameTop);
        frame[left] = PMResources::image (PMResources::frameLeft);
        frame[right] = PMResources::image (PMResources::frameRight);
        frame[bottom] = PMResources::image (PMResources::frameBottom);
        frame[topLeft] = PMResources::image (PMResources::frameTopLeft);
        frame[topRight] = PMResources::image (PMResources::frameTopRight);
        frame[bottomLeft] = PMResources::image (PMResources::frameBottomLeft);
        frame[bottomRight] = PMResources::image (PMResources::frameBottomRight);
        frame[centre] = PMResources::image (PMResources::frameCentre);

        shownCategory = -1;

        if (current.valid)
        {
            // Set before calling showCategory, so that call sees no change: addItem already
            // selected the category row, and the category list's scroll position is left alone.
            shownCategory = current.category;
            showCategory (current.category);
        }

        // The bar shows the current preset even when it is invalid and no preset list was filled.
        showCurrentPreset (current);
        addAndMakeVisible (panel);
    }

    PresetManagerView::~PresetManagerView() = default;

    //==============================================================================
    void PresetManagerView::showCategory (int category)
    {
        const int previous = shownCategory;

        // Only a change of category selects a new category row and scrolls that list back to its
        // top.
        if (category != previous)
        {
            categoryList.selectIndex (category);
            shownCategory = category;
            categoryScroller.sizeList();
            categoryScroller.setViewPosition (0, 0);
        }

        const auto entries = library.getCategory (category).presets;
        presetList.clearItems();

        const auto current = library.getCurrentPreset();

        // A row is marked only for a valid current preset with this category and this index.
        for (const auto& entry : entries)
            presetList.addItem (entry.name, entry.index, entry.writable, current.valid && current.category == category && current.index == entry.index);

        showCurrentPreset (current);

        const int position = presetScroller.getViewPositionY();
        presetScroller.sizeList();
        // Re-listing the same category, as after a save, keeps the preset list's scroll position;
        // another category starts at the top.
        presetScroller.setViewPosition (0, category == previous ? position : 0);
        presetList.layOutRows();
        presetList.repaint();
    }

    void PresetManagerView::showCurrentPreset (const PresetEntry& record)
    {
        presetBar.setCurrentPreset (record);
        panel.saveButton.setEnabledFlag (record.writable && record.valid);
    }

    void PresetManagerView::refreshFromLibrary()
    {
        showCurrentPreset (library.getCurrentPreset());
        // -1 deselects every row: after an import the current preset is not one of the listed
        // files.
        presetList.selectIndex (-1);
    }

    void PresetManagerView::markCurrentPresetRow()
    {
        const auto current = library.getCurrentPreset();
        // The current preset's row is marked only when it belongs to the listed category;
        // otherwise -1 clears every mark.
        presetList.selectIndex (current.valid && current.category == shownCategory ? current.index : -1);
    }

    void PresetManagerView::closePresetManager()
    {
        // The form's pending state block is discarded before the form is taken down.
        form.discardPendingData();
        removeChildComponent (&form);
        removeChildComponent (&dialogue);
        removeChildComponent (&notice);

        if (editor != nullptr)
        {
            editor->removeChildComponent (this);
            editor->removeChildComponent (&plate);
        }
    }

    bool PresetManagerView::isOpen() const
    {
        // Open means the view is at present a child of the editor, as revealPresetManager makes
        // it.
        return editor != nullptr && getParentComponent() == editor;
    }

    void PresetManagerView::showNotice (const juce::String& title, const juce::String& text)
    {
        // A notice given while the overlay is closed opens it first, since the box lives inside
        // the overlay and could not be seen otherwise.
        if (! isOpen())
            revealPresetManager();

        notice.setTexts (title, text);
        addAndMakeVisible (notice);
        notice.toFront (false);
    }

    //==============================================================================
    void PresetManagerView::paint (juce::Graphics& g)
    {
        const auto bounds = getLocalBounds().toFloat();
        const auto x = bounds.getX();
        const auto y = bounds.getY();
        const auto w = bounds.getWidth();
        const auto h = bounds.getHeight();
        const auto draw = [&g] (const juce::Image& image, juce::Rectangle<float> area) {
            g.drawImage (image, area, juce::RectanglePlacement::stretchToFit, false);
        };

        // A nine-piece frame: 16-pixel corners, edges stretched between them and the centre
        // filling the rest; at 370 by 270 the top edge is 338 wide.
        draw (frame[topLeft], { x, y, 16, 16 });
        draw (frame[top], { x + 16, y, w - 32, 16 });
        draw (frame[topRight], { x + w - 16, y, 16, 16 });
        draw (frame[right], { x + w - 16, y + 16, 16, h - 32 });
        draw (frame[bottomRight], { x + w - 16, y + h - 16, 16, 16 });
        draw (frame[bottom], { x + 16, y + h - 16, w - 32, 16 });
        draw (frame[bottomLeft], { x, y + h - 16, 16, 16 });
        draw (frame[left], { x, y + 16, 16, h - 32 });
        draw (frame[centre], { x + 16, y + 16, w - 32, h - 32 });

        juce::Path header;
        header.addRoundedRectangle (12.0f, 12.0f, w - 24, 40.0f, 2.0f, 2.0f, true, true, false, false);
        g.setColour (juce::Colour (0xff141414));
        g.fillPath (header);

        const auto width = getWidth();
        const auto height = getHeight();
        // The preset column starts after 40% of the inner width: at a width of 370, 0.4 * 338 + 36
        // = 171.2.
        const auto presetColumnX = (float) (0.4 * (width - 32) + 39 - 3);
        draw (categoryHeader, { 19, 60, 41, 7 });
        draw (presetHeader, { presetColumnX, 60, 30, 7 });

        g.setColour (juce::Colour (0xff2b2b2b));
        // These fills are 2 pixels wider than the scrollers that resized lays over them: at 370 by
        // 270, 145.2 by 179 for categories and 178.8 by 179 for presets.
        g.fillRoundedRectangle (19.0f, 70.0f, (float) ((width - 32) * 0.4 - 2 + 10) + 2, (float) (height - 91), 2.0f);
        g.fillRoundedRectangle (presetColumnX, 70.0f, (float) ((width - 32) * 0.6 - 26) + 2, (float) (height - 91), 2.0f);
    }

    void PresetManagerView::resized()
    {
        const auto w = getWidth();
        const auto h = getHeight();

        // The plate follows the editor's full bounds on each resize.
        if (editor != nullptr)
            plate.setBounds (editor->getLocalBounds());

        // At 370 wide the panel is 325 wide; the scrollers below use the same 40/60 split as
        // paint, truncated to whole pixels.
        panel.setBounds (23, 20, (int) ((float) w - 32 - 3 - 10), 24);
        categoryScroller.setBounds (19, 71, (int) ((w - 32) * 0.4 - 2 + 10), (int) (float) (h - 91));
        presetScroller.setBounds ((int) (0.4 * (w - 32) + 39 - 3), 71, (int) ((w - 32) * 0.6 - 26), (int) (float) (h - 91));
        form.setBounds (13, 13, w - 26, h - 26);
        dialogue.setBounds (13, 13, w - 26, h - 26);
        notice.setBounds (13, 13, w - 26, h - 26);
    }

    //==============================================================================
    void PresetManagerView::revealPresetManager()
    {
        if (editor == nullptr)
            return;

        // The plate is added before the view, so the view lies above it and presses outside the
        // view land on the plate.
        plate.setBounds (editor->getLocalBounds());
        editor->addAndMakeVisible (plate);
        editor->addAndMakeVisible (this);
    }

    void PresetManagerView::step (bool forward)
    {
        const auto before = library.getCurrentPreset();
        const auto record = forward ? library.nextPreset() : library.previousPreset();

        // No other preset to go to (the ends, or an empty category in the way): reloading the
        // same preset would throw away the user's unsaved edits, so the preset stays as it is.
        if (! record.valid || isSamePreset (record, before))
        {
            library.setCurrentPreset (before);
            showCurrentPreset (before);
            return;
        }

        // The category is listed first, so shownCategory is the record's category when loadPreset
        // is called.
        if (record.category != shownCategory)
            showCategory (record.category);

        // Without a delegate the step counts as failed and the previous preset is restored.
        if (delegate != nullptr && delegate->loadPreset (shownCategory, record.index))
        {
            markCurrentPresetRow();
            showCurrentPreset (record);
            return;
        }

        // The step selected before loading; what is loaded is still the preset before it.
        library.setCurrentPreset (before);
        markCurrentPresetRow();
        showCurrentPreset (before);
    }

    void PresetManagerView::nextPreset()
    {
        step (true);
    }

    void PresetManagerView::previousPreset()
    {
        step (false);
    }

    bool PresetManagerView::hasNextPreset()
    {
        return library.hasNextPreset();
    }

    bool PresetManagerView::hasPreviousPreset()
    {
        return library.hasPreviousPreset();
    }

    void PresetManagerView::backgroundPlateClicked()
    {
        closePresetManager();
    }

    //==============================================================================
    void PresetManagerView::itemClicked (int listType, int index)
    {
        if (listType == PMList::categoryList)
        {
            // showCategory scrolls the category list to its top on a change; restoring the
            // position keeps the clicked row where it was.
            const auto position = categoryScroller.getViewPositionY();
            showCategory (index);
            categoryScroller.setViewPosition (0, position);
            return;
        }

        // Loading never selects, so only a successful load makes the clicked preset the library's
        // current one.
        if (delegate != nullptr && delegate->loadPreset (shownCategory, index))
        {
            library.selectPreset (shownCategory, index);
            showCurrentPreset (library.getCurrentPreset());
            return;
        }

        // The list marked the row before asking; a preset that did not load is not selected.
        markCurrentPresetRow();
    }

    void PresetManagerView::itemAction (int listType, int index)
    {
        if (listType != PMList::presetList)
            return;

        const auto entries = library.getCategory (shownCategory).presets;

        // The index is checked against the listing as it is now; an out-of-range row is ignored.
        if (! juce::isPositiveAndBelow (index, entries.size()))
            return;

        // A copy of the entry is kept: its path, not the index, decides which file a confirmation
        // deletes.
        presetToDelete = entries.getReference (index);
        dialogue.contextA = shownCategory;
        dialogue.contextB = index;
        dialogue.setTexts ("Delete preset?", presetToDelete.name);
        addAndMakeVisible (dialogue);
        dialogue.toFront (false);
    }

    //==============================================================================
    void PresetManagerView::saveAsClicked()
    {
        auto data = delegate != nullptr ? delegate->getPresetData() : nullptr;

        if (data == nullptr)
            return;

        // The form gets the state as it is now, the first writable category and the current name
        // to start from.
        form.start (std::move (data), library.firstWritableCategory(), library.getCurrentPreset().name);
        addAndMakeVisible (form);
        form.toFront (false);
    }

    void PresetManagerView::saveClicked()
    {
        const auto current = library.getCurrentPreset();
        auto data = delegate != nullptr ? delegate->getPresetData() : nullptr;

        if (data == nullptr)
            return;

        // The preset's own file, by its path: another file may show the same name.
        if (! library.saveOverPreset (*data, current))
            showNotice ("Could not save preset", current.name);

        // Saving rescanned the category; rows must keep naming the files they load.
        if (shownCategory == current.category)
            showCategory (shownCategory);
    }

    void PresetManagerView::loadClicked()
    {
        if (delegate != nullptr)
            delegate->importPreset();
    }

    void PresetManagerView::exportClicked()
    {
        if (delegate != nullptr)
            delegate->exportPreset();
    }

    //==============================================================================
    bool PresetManagerView::presetExists (int category, const juce::String& name)
    {
        // Decided by the file the name would be saved to, on disk now, listed or not.
        return library.fileForName (name, category).existsAsFile();
    }

    void PresetManagerView::saveAsCancelled()
    {
        removeChildComponent (&form);
    }

    bool PresetManagerView::saveAsConfirmed (int category, const juce::String& name, const juce::MemoryBlock& data, bool replaceExisting)
    {
        // A non-empty refusal is the reason the name cannot be used and becomes the notice's text;
        // nothing is written.
        if (const auto refusal = PresetLibrary::nameRefusal (name); refusal.isNotEmpty())
        {
            showNotice ("Could not save preset", refusal);
            return false;
        }

        // Saving puts the file header in front of the block: keep the form's copy as it was
        // for another try.
        juce::MemoryBlock block (data);
        const bool saved = library.savePreset (block, name, category, replaceExisting);

        // Saving rescanned the category: its rows must keep naming the files they load.
        showCategory (category);

        // Only a successful save closes the form; a failed one leaves it open for another try.
        if (saved)
        {
            removeChildComponent (&form);
            return true;
        }

        // A file that came since the form offered Save is kept; the form now offers Overwrite.
        form.updateButtons();

        // For example, Save on a name whose file appeared meanwhile gives "Preset already exists";
        // any other failure, including one while replacing, gives "Could not save preset".
        if (! replaceExisting && presetExists (category, name))
            showNotice ("Preset already exists", name);
        else
            showNotice ("Could not save preset", name);

        return false;
    }

    //==============================================================================
    void PresetManagerView::dialogueResult (int dialogueId, int result, int contextA, int)
    {
        // Only result 1 from the delete dialogue acts; every result of the notice is ignored.
        if (dialogueId != deleteDialogueId || result != 1)
            return;

        // The listing may have been rescanned since the dialogue opened: find the named file's
        // position now rather than trust the one it had then.
        for (const auto& entry : library.getCategory (contextA).presets)
        {
            // Matching is by path, so a file that moved to another index is still the one deleted.
            if (entry.path == presetToDelete.path)
            {
                if (delegate != nullptr)
                    delegate->deletePreset (contextA, entry.index);

                return;
            }
        }

        // No listed file has that path any more, so the listing is refreshed and the stale row
        // goes.
        showCategory (shownCategory);
    }
}
