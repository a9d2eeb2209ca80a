#include "toolkit/QVRadioButtons.h"

namespace torvek
{
    void QVRadioButton::reset (int newIndex, QVRadioButtonDelegate* newOwner, float a, float b, float c)
    {
        layoutFigures = { a, b, c };

        for (auto& image : images)
            image = {};

        index = newIndex;
        owner = newOwner;
        repaint();
    }

    void QVRadioButtons::addButton (const juce::String& text, float a, float b, float c)
    {
        // The group has room for a fixed number of buttons; a choice list longer than that
        // cannot be shown, and must not write past the records.
        if (buttonCount >= maxButtons)
            return;

        auto& button = buttons[(size_t) buttonCount];
        button.reset (buttonCount, this, a, b, c);
        button.setText (text);
        addAndMakeVisible (button);

        ++buttonCount;
    }

    QVRadioButton* QVRadioButtons::getButton (int index) noexcept
    {
        return juce::isPositiveAndBelow (index, buttonCount) ? &buttons[(size_t) index] : nullptr;
    }
}
