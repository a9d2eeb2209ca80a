/*
 * Builds a list of named rows and reports clicks on them. Each Item draws its name, with a
 * highlight while selected, and can hold a trash button. PMList owns the rows, stacks them at a
 * fixed row height and draws a placeholder when there are none. A row reports a click or a trash
 * press to its list through PMListItemDelegate. The list then updates the selection and passes the
 * event, tagged with its list type, on to its own Delegate. A row tells a click from a scroll by
 * comparing the list's position at press and at release.
 */
#include "presets/manager/PMList.h"

#include "presets/manager/PMResources.h"

#include <cstdlib>

namespace torvek
{
    PMList::Item::Item (const juce::String& itemName, int itemIndex, bool isDeletable, bool isSelected, PMListItemDelegate* delegate, juce::Font& listFont)
        : rowDelegate (delegate)
        , name (itemName)
        , index (itemIndex)
        , deletable (isDeletable)
        , selected (isSelected)
    {
        // The height is set on the caller's font, not on a copy, so after the first row is built
        // the list's own font, which also draws the empty placeholder, is 13 high as well.
        listFont.setHeight (13.0f);
        font = listFont;

        if (deletable)
        {
            const auto dim = PMResources::image (PMResources::trashDim);
            trashButton.setUp (dim, PMResources::image (PMResources::trashBright), dim, 18.0f, 18.0f, this);
            addAndMakeVisible (trashButton);
        }
    }

    void PMList::Item::setSelected (bool shouldBeSelected)
    {
        if (selected == shouldBeSelected)
            return;

        selected = shouldBeSelected;
        // Repainting only on a change keeps selectIndex from redrawing every row when one row
        // changes.
        repaint();
    }

    void PMList::Item::paint (juce::Graphics& g)
    {
        if (selected)
            g.fillAll (juce::Colour (0xff555555));

        g.setColour (juce::Colour (0xffffffff));
        g.setFont (font);
        g.drawText (name, 5, 0, getWidth() - 5, getHeight(), juce::Justification::centredLeft, true);
    }

    void PMList::Item::resized()
    {
        if (deletable)
            trashButton.setBounds (getWidth() - 20, 0, 20, getHeight());
    }

    int PMList::Item::listPosition() const
    {
        // The list moves inside the viewport as it scrolls; its y is minus the scroll offset.
        const auto* list = getParentComponent();
        return list != nullptr ? list->getY() : 0;
    }

    void PMList::Item::mouseDown (const juce::MouseEvent&)
    {
        // Remembering the list's offset at the press lets mouseUp see whether the list scrolled in
        // between.
        pressPosition = listPosition();
        pressed = true;
        repaint();
    }

    void PMList::Item::mouseUp (const juce::MouseEvent& e)
    {
        if (! pressed)
            return;

        pressed = false;

        // A press that scrolled the list before the release was a scroll, not a pick.
        if (getLocalBounds().contains (e.getPosition()) && ! selected
            && std::abs (listPosition() - pressPosition) <= 1 && rowDelegate != nullptr)
            rowDelegate->rowClicked (index);

        repaint();
    }

    void PMList::Item::simpleButtonClicked (PMSimpleButton* button)
    {
        if (button == &trashButton && rowDelegate != nullptr)
            rowDelegate->rowAction (index);
    }

    //==============================================================================
    PMList::PMList (Delegate* listDelegate, int type)
        : font (PMResources::font (PMResources::overpassSemiBold))
        , listType (type)
        , delegate (listDelegate)
    {
    }

    PMList::~PMList()
    {
        // Rows are detached as children before the OwnedArray deletes them.
        clearItems();
    }

    void PMList::addItem (const juce::String& name, int index, bool deletable, bool selected)
    {
        // The list is each row's delegate, so row events pass through rowClicked and rowAction
        // here before reaching the outer delegate.
        auto* row = rows.add (new Item (name, index, deletable, selected, this, font));
        addAndMakeVisible (row);
    }

    void PMList::clearItems()
    {
        for (auto* row : rows)
            removeChildComponent (row);

        rows.clear();
    }

    void PMList::selectIndex (int index)
    {
        for (auto* row : rows)
            row->setSelected (row->getIndex() == index);
    }

    void PMList::layOutRows()
    {
        for (int i = 0; i < rows.size(); ++i)
            rows[i]->setBounds (0, (int) (i * (double) rowHeight), (int) (float) getWidth(), rowHeight);
    }

    void PMList::paint (juce::Graphics& g)
    {
        // The placeholder text is drawn only when the list has no rows.
        if (! rows.isEmpty())
            return;

        g.setColour (juce::Colour (0xff202020));
        g.setFont (font);
        g.drawText ("[EMPTY]", getLocalBounds(), juce::Justification::centred, true);
    }

    void PMList::resized()
    {
        layOutRows();
        repaint();
    }

    void PMList::rowClicked (int index)
    {
        // Selection is updated before the delegate is told, so the delegate already sees the
        // clicked row as selected.
        selectIndex (index);

        if (delegate != nullptr)
            delegate->itemClicked (listType, index);
    }

    void PMList::rowAction (int index)
    {
        // A trash press leaves the selection as it is.
        if (delegate != nullptr)
            delegate->itemAction (listType, index);
    }
}
