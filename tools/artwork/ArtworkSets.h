#pragma once

#include "ArtworkCanvas.h"

#include <functional>
#include <vector>

namespace torvek::artwork
{
    /** One image to make: its file name (a path below the output folder), its pixel size and
        how to draw it. */
    struct ArtworkEntry
    {
        juce::String name;
        int width = 0;
        int height = 0;
        std::function<juce::Image (const ArtworkFonts&)> draw;
    };

    /** Every image the editor reads from the asset archive, under the names it asks for. */
    std::vector<ArtworkEntry> editorArtwork();

    /** The preset manager's 32 compiled-in images, in the order of its resource table. */
    std::vector<ArtworkEntry> presetManagerArtwork();

    /** Draws every entry into folder, checking each image against its declared size. */
    bool writeArtwork (const std::vector<ArtworkEntry>& entries, const ArtworkFonts& fonts, const juce::File& folder, juce::String& error);
}
