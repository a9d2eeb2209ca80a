#pragma once

#include "presets/manager/PMSimpleButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace torvek
{
    /** The save-as form's one-line name field. */
    class PMTextInput : public juce::TextEditor
    {
    public:
        PMTextInput() = default;
        ~PMTextInput() override;
    };

    /** The form laid over the preset manager by "Save as...": a "PRESET NAME" caption, the name
        field and Cancel and Save, where Overwrite takes Save's place while saving the typed name
        would replace a file. Save never replaces one. It holds the state block to be saved until
        the user confirms or cancels; a save that failed leaves the block and the typed name in
        place. */
    class PMSaveAs : public juce::Component
                   , public PMSimpleButton::Delegate
                   , public juce::TextEditor::Listener
    {
    public:
        class Delegate
        {
        public:
            virtual ~Delegate() = default;

            /** True when saving the name into the category would replace a file. */
            virtual bool presetExists (int category, const juce::String& name) = 0;

            /** After the form freed its block. */
            virtual void saveAsCancelled() = 0;

            /** Saves the block under the name, replacing an existing file only when asked (by
                Overwrite); true when it was saved. The block stays the form's and is left as it
                was given. */
            virtual bool saveAsConfirmed (int category, const juce::String& name, const juce::MemoryBlock& data, bool replaceExisting) = 0;
        };

        explicit PMSaveAs (Delegate* delegate);
        ~PMSaveAs() override;

        /** Takes the block to be saved, the target category and the start text (which updates
            the buttons). The owner then adds the form. */
        void start (std::unique_ptr<juce::MemoryBlock> data, int category, const juce::String& startName);

        /** Save disabled for names of one character or none, Overwrite for a name whose file
            exists, Save otherwise. */
        void updateButtons();

        /** Frees the pending block, if any. */
        void discardPendingData();

        bool hasPendingData() const noexcept { return pendingData != nullptr; }
        int getTargetCategory() const noexcept { return targetCategory; }

        /** The name field's area. */
        juce::Point<float> fieldOrigin() const;

        void paint (juce::Graphics& g) override;
        void resized() override;
        void simpleButtonClicked (PMSimpleButton* button) override;
        void textEditorTextChanged (juce::TextEditor& editor) override;
        void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
        void textEditorEscapeKeyPressed (juce::TextEditor& editor) override;
        void textEditorFocusLost (juce::TextEditor&) override {}

        PMTextInput nameField;
        PMSimpleButton cancelButton;
        PMSimpleButton saveButton;
        PMSimpleButton overwriteButton;

    private:
        juce::Image caption;
        Delegate* const delegate;
        std::unique_ptr<juce::MemoryBlock> pendingData;
        int targetCategory = -1;

        void confirm (bool replaceExisting);
        void cancel();

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMSaveAs)
    };
}
