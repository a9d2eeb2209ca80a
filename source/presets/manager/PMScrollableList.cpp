#include "presets/manager/PMScrollableList.h"

namespace torvek
{
    void ScrollerLookAndFeel::drawScrollbar (juce::Graphics& g,
        juce::ScrollBar&,
        int,
        int,
        int width,
        int height,
        bool,
        int thumbStartPosition,
        int thumbSize,
        bool,
        bool)
    {
        g.setColour (juce::Colour (0xff4e4e4e));
        g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) (height - 2), 2.0f);
        g.setColour (juce::Colour (0xffcccccc));
        g.fillRoundedRectangle (0.0f, (float) thumbStartPosition, (float) width, (float) (thumbSize - 2), 2.0f);
    }

    PMScrollableList::PMScrollableList()
    {
        // Nothing is typed into a list, and the save-as name field must stay the only part of
        // the plug-in that can hold the keyboard focus. When the plug-in's window gets the
        // focus back (window managers that focus on click take it away just before the click
        // lands), JUCE gives the keyboard focus to whatever held it when the window lost it,
        // over whatever the click has focused since: a list that held it there would take
        // the keys typed into the name field just clicked.
        setWantsKeyboardFocus (false);
    }

    PMScrollableList::~PMScrollableList()
    {
        getVerticalScrollBar().setLookAndFeel (nullptr);
    }

    void PMScrollableList::configure (PMList& listToShow)
    {
        setScrollBarsShown (true, false, false, false);
        setScrollBarThickness (4);
        list = &listToShow;
        setViewedComponent (list, false);
        getVerticalScrollBar().setLookAndFeel (&lookAndFeel);

        // On the viewport's own look-and-feel, not the process-wide default one that every
        // other JUCE window of the process shares.
        lookAndFeel.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0x00000000));
        lookAndFeel.setColour (juce::ScrollBar::trackColourId, juce::Colour (0xff4e4e4e));
        lookAndFeel.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffcccccc));
    }

    int PMScrollableList::contentHeight (int rowCount) const
    {
        return (int) juce::jmax ((float) (getMaximumVisibleHeight() - 5), (float) rowCount * (float) PMList::rowHeight);
    }

    void PMScrollableList::sizeList()
    {
        if (list != nullptr)
            list->setBounds (0, 0, getWidth() - 8, contentHeight (list->getNumItems()));
    }

    void PMScrollableList::resized()
    {
        juce::Viewport::resized();
        sizeList();
        setViewPosition (0, 0);
    }
}
