/*
 * Shows a fixed-size box, centred over a translucent dark overlay that covers the whole component.
 * The box holds a title, a line of text and either Delete and Cancel image buttons or a single OK
 * button, depending on the kind. A press on any of its buttons goes to the delegate together with
 * the dialogue id, a result of 1 for Delete and 0 for any other button, and contextA and contextB
 * as they are stored. The dialogue then detaches itself from its parent.
 */
#include "presets/manager/PMModalDialogue.h"

#include "presets/manager/PMResources.h"

namespace torvek
{
    PMModalDialogue::PMModalDialogue (int id, juce::Component* owner, Delegate* dialogueDelegate, Kind kind)
        : dialogueId (id)
        , parent (owner)
        , delegate (dialogueDelegate)
    {
        if (kind == Kind::confirmation)
        {
            const auto deleteImage = PMResources::image (PMResources::deleteNormal);
            deleteButton.setUp (deleteImage, PMResources::image (PMResources::deletePressed), deleteImage, 48.0f, 24.0f, this);
            addAndMakeVisible (deleteButton);

            const auto cancelImage = PMResources::image (PMResources::cancelNormal);
            cancelButton.setUp (cancelImage, PMResources::image (PMResources::cancelPressed), cancelImage, 48.0f, 24.0f, this);
            addAndMakeVisible (cancelButton);
        }
        else
        {
            okButton.text = "OK";
            // With this as its delegate, OK reports through simpleButtonClicked, so OK gives
            // result 0.
            okButton.delegate = this;
            addAndMakeVisible (okButton);
        }

        font = PMResources::font (PMResources::overpassRegular);
        font.setHeight (22.0f);
        // The label keeps its own font, so changing the shared font to 16 afterwards does not
        // change the title's size.
        titleLabel.setFont (font);
        titleLabel.setJustificationType (juce::Justification::centred);
        font.setHeight (16.0f);
        textLabel.setFont (font);
        textLabel.setJustificationType (juce::Justification::centred);

        addAndMakeVisible (titleLabel);
        addAndMakeVisible (textLabel);
    }

    void PMModalDialogue::setTexts (const juce::String& title, const juce::String& text)
    {
        titleLabel.setText (title, juce::dontSendNotification);
        textLabel.setText (text, juce::dontSendNotification);
    }

    juce::Point<float> PMModalDialogue::boxOrigin() const
    {
        // The box is centred: its left edge is half the component width minus half boxWidth, and
        // its top edge is worked out the same way from the height.
        return { (float) (getWidth() * 0.5 - boxWidth * 0.5), (float) (getHeight() * 0.5 - boxHeight * 0.5) };
    }

    void PMModalDialogue::paint (juce::Graphics& g)
    {
        const auto origin = boxOrigin();
        g.fillAll (juce::Colour (0xaa000000));
        g.setColour (juce::Colour (0xff333333));
        g.fillRoundedRectangle (origin.x, origin.y, (float) boxWidth, (float) boxHeight, 4.0f);
    }

    void PMModalDialogue::resized()
    {
        const auto x0 = boxOrigin().x;
        const auto y0 = boxOrigin().y;
        // Buttons sit 10 px above the box's bottom edge and 10 px in from its right edge.
        const auto buttonY = (int) (y0 + boxHeight - 24 - 10);
        const auto deleteX = (int) (x0 + boxWidth - 48 - 10);

        deleteButton.setBounds (deleteX, buttonY, 48, 24);
        // Delete and OK share one slot, since a dialogue shows only one of them. Cancel sits one
        // button width plus 10 px to its left.
        okButton.setBounds (deleteX, buttonY, 48, 24);
        cancelButton.setBounds ((int) (x0 + boxWidth - 48 - 48 - 10 - 10), buttonY, 48, 24);
        titleLabel.setBounds ((int) (x0 + 5), (int) (y0 + 10), 240, 20);
        textLabel.setBounds ((int) (x0 + 5), (int) (y0 + 10 + 35), 240, 15);
    }

    void PMModalDialogue::simpleButtonClicked (PMSimpleButton* button)
    {
        if (delegate != nullptr)
            delegate->dialogueResult (dialogueId, button == &deleteButton ? 1 : 0, contextA, contextB);

        // This only removes the dialogue from its parent and does not delete it.
        if (parent != nullptr)
            parent->removeChildComponent (this);
    }
}
