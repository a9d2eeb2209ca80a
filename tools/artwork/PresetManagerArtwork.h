#pragma once

#include "ArtworkCanvas.h"

/** The preset manager's compiled-in images: buttons in their three looks, header and caption
    texts, trash icons and the nine pieces of the panel's frame. */
namespace torvek::artwork::presetmanager
{
    enum class Icon { none, plus, check, importArrow, exportArrow };

    struct ButtonLook
    {
        juce::Colour fill;
        juce::Colour text;
    };

    /** A rounded button of pixelWidth x 48 pixels with its label (and an icon before it). */
    juce::Image button (const ArtworkFonts& fonts, int pixelWidth, const juce::String& label, Icon icon, ButtonLook look);

    /** A caption or list header, light on the panel's dark grey, filling pixelWidth x 14. */
    juce::Image caption (const ArtworkFonts& fonts, int pixelWidth, const juce::String& text);

    /** The trash can of a deletable preset row, 36 x 36. */
    juce::Image trash (juce::Colour colour);

    /** One of the nine 32 x 32 pieces of the panel's frame: column and row 0..2 of the 3 x 3 cut. */
    juce::Image framePiece (int column, int row);
}
