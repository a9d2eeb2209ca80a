#pragma once

#include <juce_graphics/juce_graphics.h>

namespace torvek
{
    /** The preset bar's look, handed in by the editor and copied by value: font, colours for a
        valid and an invalid preset, an optional plate image behind the name and the six arrow
        images. */
    struct PresetManagerAppearance
    {
        PresetManagerAppearance() = default;

        PresetManagerAppearance (const juce::Font& font,
            const juce::Image& plateImage,
            juce::Colour validColour,
            juce::Colour invalidColour,
            bool withArrows,
            const juce::Image& leftArrowNormal,
            const juce::Image& leftArrowPressed,
            const juce::Image& leftArrowDisabled,
            const juce::Image& rightArrowNormal,
            const juce::Image& rightArrowPressed,
            const juce::Image& rightArrowDisabled,
            float fontHeight,
            juce::Point<float> arrowSize);

        juce::Font font;
        float fontHeight = 14.0f;
        juce::Image plateImage;
        juce::Colour validColour { 0xffffffff };
        juce::Colour invalidColour { 0xff804a4a };
        juce::Image leftArrowNormal;
        juce::Image leftArrowPressed;
        juce::Image leftArrowDisabled;
        juce::Image rightArrowNormal;
        juce::Image rightArrowPressed;
        juce::Image rightArrowDisabled;

        /** Width and height at which the arrow images are drawn. */
        juce::Point<float> arrowSize { 13.0f, 13.0f };

        bool withArrows = true;
    };
}
