#pragma once

#include "toolkit/QVAssetArchive.h"

#include <juce_graphics/juce_graphics.h>

namespace torvek
{
    /** relativePath ("/"-separated) below a product's shared application-data folder, or an
        empty file as soon as the folder or any level on the way does not exist. */
    juce::File findAssetFile (const juce::String& productName, const juce::String& relativePath);

    /** The same below a given product folder; tests point the editor at a folder of their own. */
    juce::File findAssetFile (const juce::File& productFolder, const juce::String& relativePath);

    /** A font made from the named archive entry, or the default font when the entry is absent.
        With release, the entry's bytes are dropped from the archive afterwards (the typeface
        keeps a copy). */
    juce::Font loadFontFromArchive (QVAssetArchive* archive, const char* name, bool release);

    /** The named entry decoded as an image, its bytes released at once so that only decoded
        images stay in memory; a null image when the entry is absent or does not decode. */
    juce::Image loadImageFromArchive (QVAssetArchive* archive, const char* name);
}
