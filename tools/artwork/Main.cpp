// Draws the editor's artwork and the preset manager's images:
//
//   torvek-artwork editor <font folder> <output folder>
//   torvek-artwork preset-manager <font folder> <output folder>
//
// "editor" writes every image the editor reads from its asset archive, under the names it asks
// for (the build then adds the two fonts and packs the folder into Assets.qva); "preset-manager"
// writes the 32 images compiled into the preset manager.
//
//   torvek-artwork preview <font folder> <png file>
//
// puts the editor's images together as the editor places them, for a look at the whole.

#include "ArtworkSets.h"
#include "Preview.h"

#include <iostream>

namespace
{
    int run (const juce::String& set, const juce::File& fontFolder, const juce::File& output)
    {
        using namespace torvek::artwork;

        ArtworkFonts fonts;
        juce::String error;
        auto written = fonts.load (fontFolder, error);

        if (written && set == "preview")
            written = writePng (renderPreview (fonts), output, error);
        else if (written)
            written = writeArtwork (set == "editor" ? editorArtwork() : presetManagerArtwork(), fonts, output, error);

        if (! written)
        {
            std::cerr << "torvek-artwork: " << error << "\n";
            return 1;
        }

        return 0;
    }
}

int main (int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: torvek-artwork editor|preset-manager|preview <font folder> <output folder or file>\n";
        return 2;
    }

    const juce::String set (argv[1]);

    if (set != "editor" && set != "preset-manager" && set != "preview")
    {
        std::cerr << "torvek-artwork: unknown set \"" << set << "\"\n";
        return 2;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto result = run (set, cwd.getChildFile (argv[2]), cwd.getChildFile (argv[3]));

    // The font machinery's singletons go before the process ends, as an application's would.
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
