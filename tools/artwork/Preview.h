#pragma once

#include "ArtworkCanvas.h"

namespace torvek::artwork
{
    /** The editor's surface at twice its size as the editor puts the artwork together (base,
        plate, title line, every widget's static and moving images by the widgets' placement
        rules), with stand-ins for the live views: a quick look at how the pieces fit. */
    juce::Image renderPreview (const ArtworkFonts& fonts);
}
