#pragma once

#include "presets/PresetEntry.h"
#include "presets/manager/PMSimpleButton.h"
#include "presets/manager/PresetManagerAppearance.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace torvek
{
    /** The preset bar: the current preset's name between a left and a right arrow. A click on
        the name opens the preset manager; the arrows step to the previous and the next preset.
        The preset-manager view owns it and is its delegate; the editor adds it to its window
        and places it. */
    class PMRevealButton : public juce::Component
                         , public PMSimpleButton::Delegate
    {
    public:
        class Delegate
        {
        public:
            virtual ~Delegate() = default;
            virtual void revealPresetManager() = 0;
            virtual void nextPreset() = 0;
            virtual void previousPreset() = 0;
            virtual bool hasNextPreset() = 0;
            virtual bool hasPreviousPreset() = 0;
        };

        PMRevealButton (Delegate* delegate, const PresetManagerAppearance& appearance);
        ~PMRevealButton() override = default;

        /** Shows a record and re-evaluates both arrows. */
        void setCurrentPreset (const PresetEntry& record);

        const PresetEntry& getShownPreset() const noexcept { return shown; }

        void mouseDown (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;
        void resized() override;
        void simpleButtonClicked (PMSimpleButton* button) override;

    private:
        juce::Font font;
        const float fontHeight;
        const juce::Image plateImage;
        const juce::Colour validColour;
        const juce::Colour invalidColour;
        const bool withArrows;
        const juce::Justification justification { juce::Justification::centred };
        bool pressed = false;
        Delegate* const delegate;
        PresetEntry shown;

    public:
        PMSimpleButton leftArrow;
        PMSimpleButton rightArrow;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMRevealButton)
    };
}
