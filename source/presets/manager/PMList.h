#pragma once

#include "presets/manager/PMSimpleButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace torvek
{
    /** How a row reports to its list. */
    class PMListItemDelegate
    {
    public:
        virtual ~PMListItemDelegate() = default;
        virtual void rowClicked (int index) = 0;
        virtual void rowAction (int index) = 0;
    };

    /** A list of 24 px rows (the categories, or the presets of one category) inside a
        PMScrollableList. A click on a row selects it and is reported with the list type; the
        trash button of a deletable row is reported as an action. The list owns its rows. */
    class PMList : public juce::Component
                 , public PMListItemDelegate
    {
    public:
        class Delegate
        {
        public:
            virtual ~Delegate() = default;
            virtual void itemClicked (int listType, int index) = 0;
            virtual void itemAction (int listType, int index) = 0;
        };

        /** One row: a name, drawn highlighted while selected, and a trash button when deletable. */
        class Item : public juce::Component
                   , public PMSimpleButton::Delegate
        {
        public:
            /** Sets listFont's height to the row height's font size and copies it. */
            Item (const juce::String& name, int index, bool deletable, bool selected, PMListItemDelegate* rowDelegate, juce::Font& listFont);
            ~Item() override = default;

            /** Sets the selected flag, repainting only when it changes. */
            void setSelected (bool shouldBeSelected);

            bool isSelected() const noexcept { return selected; }
            int getIndex() const noexcept { return index; }
            bool isDeletable() const noexcept { return deletable; }
            const juce::String& getName() const noexcept { return name; }

            void paint (juce::Graphics& g) override;
            void resized() override;
            void mouseDown (const juce::MouseEvent& e) override;
            void mouseUp (const juce::MouseEvent& e) override;
            void simpleButtonClicked (PMSimpleButton* button) override;

        private:
            int listPosition() const;

            juce::Font font;
            int pressPosition = 0;
            bool pressed = false;
            PMListItemDelegate* const rowDelegate;

        public:
            PMSimpleButton trashButton;

        private:
            const juce::String name;
            const int index;
            const bool deletable;
            bool selected;

            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Item)
        };

        static constexpr int rowHeight = 24;
        static constexpr int categoryList = 0;
        static constexpr int presetList = 1;

        PMList (Delegate* delegate, int listType);
        ~PMList() override;

        /** Creates, adds and shows a row; the caller lays the rows out. */
        void addItem (const juce::String& name, int index, bool deletable, bool selected);

        /** Removes and deletes every row. */
        void clearItems();

        /** Selects the rows whose index is the given one and deselects the others, repainting
            only the rows that change. */
        void selectIndex (int index);

        /** Gives row i the bounds (0, i * 24, width, 24). */
        void layOutRows();

        int getNumItems() const noexcept { return rows.size(); }
        /** Row at a position from 0 to getNumItems() - 1. */
        Item& getItem (int position) const noexcept
        {
            jassert (juce::isPositiveAndBelow (position, rows.size()));
            return *rows.getUnchecked (position);
        }
        int getListType() const noexcept { return listType; }

        void paint (juce::Graphics& g) override;
        void resized() override;
        void rowClicked (int index) override;
        void rowAction (int index) override;

    private:
        juce::Font font;
        const int listType;
        Delegate* const delegate;
        juce::OwnedArray<Item> rows;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMList)
    };
}
