#pragma once

#include <juce_graphics/juce_graphics.h>

namespace torvek::PMResources
{
    /** Rows of the compiled-in resource table. Images are held at twice their display size. */
    enum Index : int
    {
        deleteNormal = 0,
        loadNormal = 1,
        saveAsPressed = 2,
        frameTopLeft = 3,
        panelSaveDisabled = 4,
        cancelPressed = 5,
        exportNormal = 6,
        frameTopRight = 7,
        presetNameCaption = 8,
        saveAsNormal = 9,
        loadPressed = 10,
        overpassRegular = 11,
        trashDim = 12,
        cancelNormal = 13,
        frameTop = 14,
        formSaveDisabled = 15,
        exportPressed = 16,
        panelSavePressed = 17,
        categoryHeader = 18,
        frameCentre = 19,
        frameBottomLeft = 20,
        frameLeft = 21,
        frameBottom = 22,
        frameBottomRight = 23,
        frameRight = 24,
        overpassSemiBold = 25,
        trashBright = 26,
        presetHeader = 27,
        formSavePressed = 28,
        overwritePressed = 29,
        formSaveNormal = 30,
        deletePressed = 31,
        overwriteNormal = 32,
        panelSaveNormal = 33
    };

    /** The decoded image of a row; a null image when the row holds no image. */
    juce::Image image (int index);

    /** A font made from a row's typeface, at the framework's default height; the default font
        when the row holds no font. */
    juce::Font font (int index);
}
