#pragma once

#include "presets/PresetEntry.h"
#include "presets/PresetLibrary.h"
#include "presets/manager/PMList.h"
#include "presets/manager/PMModalDialogue.h"
#include "presets/manager/PMPanel.h"
#include "presets/manager/PMRevealButton.h"
#include "presets/manager/PMSaveAs.h"
#include "presets/manager/PMScrollableList.h"
#include "presets/manager/PresetManagerAppearance.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace torvek
{
    /** Told when the dark plate behind the open preset manager is pressed. */
    class BackgroundPlateDelegate
    {
    public:
        virtual ~BackgroundPlateDelegate() = default;
        virtual void backgroundPlateClicked() = 0;
    };

    /** The preset-manager overlay: the categories on the left, the presets of one category on
        the right, the action panel above them, the save-as form and the dialogues over them,
        and the dark plate over the whole editor behind it. It also owns the preset bar that the
        editor places. It reads the library directly and asks its delegate, the controller, for
        everything that touches the plug-in's state. Message thread only. */
    class PresetManagerView : public juce::Component
                            , public PMRevealButton::Delegate
                            , public BackgroundPlateDelegate
                            , public PMList::Delegate
                            , public PMPanel::Delegate
                            , public PMSaveAs::Delegate
                            , public PMModalDialogue::Delegate
    {
    public:
        class Delegate
        {
        public:
            virtual ~Delegate() = default;

            /** Loads a preset of the library into the plug-in; true when it was loaded. Loading
                never selects. */
            virtual bool loadPreset (int category, int index) = 0;

            /** The plug-in's state as a new state block in preset form. */
            virtual std::unique_ptr<juce::MemoryBlock> getPresetData() = 0;

            virtual void importPreset() = 0;
            virtual void exportPreset() = 0;
            virtual void deletePreset (int category, int index) = 0;
        };

        /** The plate over the whole editor behind the open overlay; a press on it closes the overlay. */
        class Background : public juce::Component
        {
        public:
            explicit Background (BackgroundPlateDelegate* delegate);
            void paint (juce::Graphics& g) override;
            void mouseDown (const juce::MouseEvent& e) override;

        private:
            BackgroundPlateDelegate* const delegate;
        };

        /** The size the editor gives the view. */
        static constexpr int defaultWidth = 370;
        static constexpr int defaultHeight = 270;

        static constexpr int deleteDialogueId = 0;
        static constexpr int noticeDialogueId = 1;

        PresetManagerView (PresetLibrary& library, juce::Component* editor, Delegate* delegate, const PresetManagerAppearance& appearance);
        ~PresetManagerView() override;

        /** Lists the presets of a category (none for an index outside the library) and shows the
            current preset. */
        void showCategory (int category);

        /** Shows a record in the preset bar; Save is enabled only for a valid preset of a
            writable category. */
        void showCurrentPreset (const PresetEntry& record);

        /** Shows the library's current preset and deselects every preset row. */
        void refreshFromLibrary();

        /** Discards a pending save, takes down the form and the dialogues, and removes the view
            and the plate from the editor. */
        void closePresetManager();

        /** True while the overlay is shown in the editor. */
        bool isOpen() const;

        /** Tells the user something failed, in a box over the overlay, opening the overlay first
            when it is closed. */
        void showNotice (const juce::String& title, const juce::String& text);

        PMRevealButton& getPresetBar() noexcept { return presetBar; }
        int getShownCategory() const noexcept { return shownCategory; }

        PMPanel& getPanel() noexcept { return panel; }
        PMSaveAs& getSaveAsForm() noexcept { return form; }
        PMModalDialogue& getDeleteDialogue() noexcept { return dialogue; }
        PMModalDialogue& getNotice() noexcept { return notice; }
        PMList& getCategoryList() noexcept { return categoryList; }
        PMList& getPresetList() noexcept { return presetList; }
        PMScrollableList& getCategoryScroller() noexcept { return categoryScroller; }
        PMScrollableList& getPresetScroller() noexcept { return presetScroller; }
        Background& getPlate() noexcept { return plate; }

        void paint (juce::Graphics& g) override;
        void resized() override;

        // PMRevealButton::Delegate
        void revealPresetManager() override;
        void nextPreset() override;
        void previousPreset() override;
        bool hasNextPreset() override;
        bool hasPreviousPreset() override;

        // BackgroundPlateDelegate
        void backgroundPlateClicked() override;

        // PMList::Delegate
        void itemClicked (int listType, int index) override;
        void itemAction (int listType, int index) override;

        // PMPanel::Delegate
        void saveAsClicked() override;
        void saveClicked() override;
        void loadClicked() override;
        void exportClicked() override;

        // PMSaveAs::Delegate
        bool presetExists (int category, const juce::String& name) override;
        void saveAsCancelled() override;
        bool saveAsConfirmed (int category, const juce::String& name, const juce::MemoryBlock& data, bool replaceExisting) override;

        // PMModalDialogue::Delegate
        void dialogueResult (int dialogueId, int result, int contextA, int contextB) override;

    private:
        enum FramePiece
        {
            top,
            left,
            right,
            bottom,
            topLeft,
            topRight,
            bottomLeft,
            bottomRight,
            centre,
            numFramePieces
        };

        void step (bool forward);
        void markCurrentPresetRow();

        PMModalDialogue dialogue;
        PMModalDialogue notice;
        PMSaveAs form;
        Delegate* const delegate;
        PMRevealButton presetBar;
        Background plate;
        PMScrollableList categoryScroller;
        PMScrollableList presetScroller;
        PMList categoryList;
        PMList presetList;
        PMPanel panel;
        int shownCategory = -1;
        PresetLibrary& library;
        juce::Component* const editor;
        juce::Image categoryHeader;
        juce::Image presetHeader;
        std::array<juce::Image, numFramePieces> frame;

        /** The preset the delete dialogue names; its file is what a confirmation deletes. */
        PresetEntry presetToDelete;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManagerView)
    };
}
