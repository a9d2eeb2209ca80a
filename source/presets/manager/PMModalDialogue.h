#pragma once

#include "presets/manager/PMSimpleButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace torvek
{
    /** A dimmed area with a centred 250 x 120 box: a title, a line of text and its buttons. A
        confirmation offers Delete (result 1) and Cancel (result 0); a notice only OK (result 0).
        It reports the result with the two context values its owner set, then removes itself
        from its parent. The owner adds it; it never adds itself. */
    class PMModalDialogue : public juce::Component
                          , public PMSimpleButton::Delegate
    {
    public:
        class Delegate
        {
        public:
            virtual ~Delegate() = default;
            virtual void dialogueResult (int dialogueId, int result, int contextA, int contextB) = 0;
        };

        enum class Kind
        {
            confirmation,
            notice
        };

        static constexpr int boxWidth = 250;
        static constexpr int boxHeight = 120;

        PMModalDialogue (int dialogueId, juce::Component* parent, Delegate* delegate, Kind kind = Kind::confirmation);
        ~PMModalDialogue() override = default;

        /** Sets both texts without change notification. */
        void setTexts (const juce::String& title, const juce::String& text);

        /** Top-left corner of the box. */
        juce::Point<float> boxOrigin() const;

        int getDialogueId() const noexcept { return dialogueId; }

        void paint (juce::Graphics& g) override;
        void resized() override;
        void simpleButtonClicked (PMSimpleButton* button) override;

        int contextA = 0;
        int contextB = 0;

        juce::Label titleLabel;
        juce::Label textLabel;
        PMSimpleButton deleteButton;
        PMSimpleButton cancelButton;

        /** Shown instead of Delete and Cancel in a notice. */
        PMSimpleButton okButton;

    private:
        const int dialogueId;
        juce::Font font;
        juce::Component* const parent;
        Delegate* const delegate;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMModalDialogue)
    };
}
