/*
 * Runs the save-as form. start hands it a state block, a category and a start name, and each edit
 * of the name field calls updateButtons, which asks the delegate whether the name would replace a
 * file. Save, Overwrite and Return go through confirm, which passes the block to saveAsConfirmed.
 * Cancel and Escape go through cancel, which frees the block and calls saveAsCancelled. All
 * geometry hangs from fieldOrigin, so paint and resized stay aligned at any size.
 */
#include "presets/manager/PMSaveAs.h"

#include "presets/manager/PMResources.h"

namespace torvek
{
    PMTextInput::~PMTextInput() = default;

    PMSaveAs::PMSaveAs (Delegate* formDelegate)
        : caption (PMResources::image (PMResources::presetNameCaption))
        , delegate (formDelegate)
    {
        const auto cancelImage = PMResources::image (PMResources::cancelNormal);
        cancelButton.setUp (cancelImage, PMResources::image (PMResources::cancelPressed), cancelImage, 48.0f, 24.0f, this);

        saveButton.setUp (PMResources::image (PMResources::formSaveNormal),
            PMResources::image (PMResources::formSavePressed),
            PMResources::image (PMResources::formSaveDisabled),
            56.0f,
            24.0f,
            this);

        const auto overwriteImage = PMResources::image (PMResources::overwriteNormal);
        overwriteButton.setUp (overwriteImage, PMResources::image (PMResources::overwritePressed), overwriteImage, 56.0f, 24.0f, this);

        addAndMakeVisible (cancelButton);
        addAndMakeVisible (saveButton);
        addAndMakeVisible (overwriteButton);
        addAndMakeVisible (nameField);

        // A transparent background, outline and shadow let the light rounded field drawn in paint
        // show through as the editor's only frame.
        nameField.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
        nameField.setColour (juce::TextEditor::textColourId, juce::Colour (0xff3d3d3d));
        nameField.setColour (juce::TextEditor::highlightColourId, juce::Colour (0xff3d3d3d));
        nameField.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xffeeeeee));
        nameField.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xff3d3d3d));
        nameField.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00000000));
        nameField.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x00000000));
        nameField.setColour (juce::TextEditor::shadowColourId, juce::Colour (0x00000000));

        auto font = PMResources::font (PMResources::overpassRegular);
        font.setHeight (18.0f);
        nameField.setFont (font);
        // The form listens to its own field; the destructor removes the listener.
        nameField.addListener (this);
    }

    PMSaveAs::~PMSaveAs()
    {
        nameField.removeListener (this);
    }

    void PMSaveAs::start (std::unique_ptr<juce::MemoryBlock> data, int category, const juce::String& startName)
    {
        pendingData = std::move (data);
        targetCategory = category;
        // Sending the change message also reaches textEditorTextChanged; the direct call below
        // sets the buttons at once, whenever that notification arrives.
        nameField.setText (startName, true);
        updateButtons();
    }

    void PMSaveAs::discardPendingData()
    {
        pendingData.reset();
    }

    void PMSaveAs::updateButtons()
    {
        const auto name = nameField.getText();

        // For one character or none, Save stays visible but disabled and Overwrite never shows.
        if (name.length() <= 1)
        {
            saveButton.setVisible (true);
            saveButton.setEnabledFlag (false);
            overwriteButton.setVisible (false);
        }
        else if (delegate != nullptr && delegate->presetExists (targetCategory, name))
        {
            // When the name's file exists, Overwrite takes Save's place. Save is also disabled, so
            // Return, which checks it, can't replace the file.
            overwriteButton.setVisible (true);
            saveButton.setVisible (false);
            saveButton.setEnabledFlag (false);
        }
        else
        {
            overwriteButton.setVisible (false);
            saveButton.setVisible (true);
            saveButton.setEnabledFlag (true);
        }
    }

    juce::Point<float> PMSaveAs::fieldOrigin() const
    {
        // The 200 x 24 field is centred across the form and its top sits 9.6 above the middle; in
        // a 400 x 300 form it starts at (100, 140.4).
        return { (float) (getWidth() * 0.5 - 100), (float) (getHeight() * 0.5 - 9.6) };
    }

    void PMSaveAs::paint (juce::Graphics& g)
    {
        const auto field = fieldOrigin();

        g.fillAll (juce::Colour (0xaa000000));
        g.setColour (juce::Colour (0xff333333));
        // The dark box reaches 7 pixels past the field on each side and 18.4 above it, enclosing
        // the caption, the field and the button row.
        g.fillRoundedRectangle ((float) (getWidth() * 0.5 - 100 - 7), (float) (getHeight() * 0.5 - 28), 214.0f, 78.0f, 4.0f);
        g.setColour (juce::Colour (0xffeeeeee));
        g.fillRoundedRectangle (field.x, field.y, 200.0f, 24.0f, 4.0f);
        g.drawImage (caption, { field.x, field.y - 11.0f, 53.0f, 7.0f }, juce::RectanglePlacement::stretchToFit, false);
    }

    void PMSaveAs::resized()
    {
        const auto field = fieldOrigin();
        // The buttons share one row 5 pixels under the field. For 400 x 300 the row is at y 169:
        // Save and Overwrite span 244 to 300, flush with the field's right edge, and Cancel spans
        // 188 to 236.
        const auto buttonY = (int) (field.y + 24 + 5);

        saveButton.setBounds ((int) (field.x + 200 - 56), buttonY, 56, 24);
        overwriteButton.setBounds ((int) (field.x + 200 - 56), buttonY, 56, 24);
        cancelButton.setBounds ((int) (field.x + 200 - 48 - 56 - 8), buttonY, 48, 24);
        nameField.setBounds (juce::roundToInt (field.x), juce::roundToInt (field.y), 200, 24);
    }

    void PMSaveAs::confirm (bool replaceExisting)
    {
        // Without a block (never started, already saved or cancelled) or without a delegate,
        // confirm does nothing.
        if (pendingData == nullptr || delegate == nullptr)
            return;

        // Freed only once saved: a failed save keeps the block and the typed name for another try.
        if (delegate->saveAsConfirmed (targetCategory, nameField.getText(), *pendingData, replaceExisting))
            pendingData.reset();
    }

    void PMSaveAs::cancel()
    {
        // The block is freed before saveAsCancelled, so the delegate finds the form already empty.
        pendingData.reset();

        if (delegate != nullptr)
            delegate->saveAsCancelled();
    }

    void PMSaveAs::simpleButtonClicked (PMSimpleButton* button)
    {
        if (button == &cancelButton)
            cancel();
        else if (button == &saveButton || button == &overwriteButton)
            confirm (button == &overwriteButton);
    }

    void PMSaveAs::textEditorTextChanged (juce::TextEditor&)
    {
        updateButtons();
    }

    void PMSaveAs::textEditorReturnKeyPressed (juce::TextEditor&)
    {
        // Return saves only when Save could be clicked; while Overwrite shows, it does nothing, so
        // replacing a file always takes a click.
        if (saveButton.isVisible() && saveButton.enabled)
            confirm (false);
    }

    void PMSaveAs::textEditorEscapeKeyPressed (juce::TextEditor&)
    {
        cancel();
    }
}
