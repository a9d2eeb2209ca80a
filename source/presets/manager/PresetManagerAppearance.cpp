/*
 * Builds a complete preset-bar look from explicit values by copying each argument into its field;
 * the default constructor instead leaves every field at the header's initialiser, such as white
 * for a valid preset and a font height of 14.
 */
#include "presets/manager/PresetManagerAppearance.h"

namespace torvek
{
    PresetManagerAppearance::PresetManagerAppearance (const juce::Font& fontToUse,
        const juce::Image& plate,
        juce::Colour valid,
        juce::Colour invalid,
        bool arrows,
        const juce::Image& leftNormal,
        const juce::Image& leftPressed,
        const juce::Image& leftDisabled,
        const juce::Image& rightNormal,
        const juce::Image& rightPressed,
        const juce::Image& rightDisabled,
        float height,
        juce::Point<float> arrowDrawSize)
    {
        // The fields are assigned in the body, so each is first set to its header default and then
        // overwritten.
        font = fontToUse;
        plateImage = plate;
        validColour = valid;
        invalidColour = invalid;
        withArrows = arrows;
        leftArrowNormal = leftNormal;
        leftArrowPressed = leftPressed;
        leftArrowDisabled = leftDisabled;
        rightArrowNormal = rightNormal;
        rightArrowPressed = rightPressed;
        rightArrowDisabled = rightDisabled;
        fontHeight = height;
        arrowSize = arrowDrawSize;
    }
}
