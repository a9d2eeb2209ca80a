#pragma once

#include "toolkit/QVBackgroundElement.h"
#include "toolkit/QVParameterComponent.h"

#include <array>

namespace torvek
{
    class QVRadioButtons;

    /** What a radio button knows of its group. */
    class QVRadioButtonDelegate
    {
    public:
        virtual ~QVRadioButtonDelegate() = default;
    };

    /** One button of a QVRadioButtons group. */
    class QVRadioButton : public juce::Component
    {
    public:
        QVRadioButton() = default;

        /** Resets the record for the button at index of group; a, b and c are the layout
            figures the group was given. */
        void reset (int newIndex, QVRadioButtonDelegate* newOwner, float a, float b, float c);

        int getIndex() const noexcept { return index; }
        QVRadioButtonDelegate* getOwner() const noexcept { return owner; }
        const juce::String& getText() const noexcept { return text; }
        void setText (const juce::String& newText) { text = newText; }
        std::array<float, 3> getLayoutFigures() const noexcept { return layoutFigures; }

        std::array<juce::Image, 3> images;

    private:
        int index = 0;
        QVRadioButtonDelegate* owner = nullptr;
        juce::String text;
        std::array<float, 3> layoutFigures {};

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVRadioButton)
    };

    /** The toolkit's widget for choice parameters: up to maxButtons buttons. No parameter of
        this product is a choice, so only adding buttons exists. */
    class QVRadioButtons : public QVParameterComponent
                         , public QVRadioButtonDelegate
                         , public QVBackgroundElement
    {
    public:
        static constexpr int maxButtons = 10;

        QVRadioButtons() = default;
        ~QVRadioButtons() override = default;

        /** Adds a visible button with this text and layout figures; a button past maxButtons is
            ignored. */
        void addButton (const juce::String& text, float a, float b, float c);

        int getNumButtons() const noexcept { return buttonCount; }
        QVRadioButton* getButton (int index) noexcept;

    private:
        std::array<QVRadioButton, maxButtons> buttons;
        int buttonCount = 0;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVRadioButtons)
    };
}
