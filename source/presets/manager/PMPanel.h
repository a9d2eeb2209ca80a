#pragma once

#include "presets/manager/PMSimpleButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace torvek
{
    /** The row of action buttons at the top of the preset manager: Save and "Save as..." at the
        left, "Load..." and "Export..." at the right. It draws nothing itself; the view enables
        and disables Save. */
    class PMPanel : public juce::Component
                  , public PMSimpleButton::Delegate
    {
    public:
        class Delegate
        {
        public:
            virtual ~Delegate() = default;
            virtual void saveAsClicked() = 0;
            virtual void saveClicked() = 0;
            virtual void loadClicked() = 0;
            virtual void exportClicked() = 0;
        };

        explicit PMPanel (Delegate* delegate);
        ~PMPanel() override = default;

        void resized() override;
        void simpleButtonClicked (PMSimpleButton* button) override;

        PMSimpleButton saveAsButton;
        PMSimpleButton saveButton;
        PMSimpleButton loadButton;
        PMSimpleButton exportButton;

    private:
        Delegate* const delegate;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMPanel)
    };
}
