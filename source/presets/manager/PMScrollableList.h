#pragma once

#include "presets/manager/PMList.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace torvek
{
    /** Draws a scrollbar as a thin rounded track with a rounded thumb, always vertically. */
    class ScrollerLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        void drawScrollbar (juce::Graphics& g,
            juce::ScrollBar& scrollbar,
            int x,
            int y,
            int width,
            int height,
            bool isScrollbarVertical,
            int thumbStartPosition,
            int thumbSize,
            bool isMouseOver,
            bool isMouseDown) override;
    };

    /** The viewport around a preset-manager list, with a thin vertical scrollbar only. Every
        resize puts the list back at the top. */
    class PMScrollableList : public juce::Viewport
    {
    public:
        PMScrollableList();
        ~PMScrollableList() override;

        /** Shows the list (not owned) in this viewport. */
        void configure (PMList& list);

        /** Height of a list of rowCount rows in this viewport: at least the visible height less 5. */
        int contentHeight (int rowCount) const;

        /** Gives the list the viewport's width less 8 and its content height. */
        void sizeList();

        void resized() override;

    private:
        ScrollerLookAndFeel lookAndFeel;
        PMList* list = nullptr;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMScrollableList)
    };
}
