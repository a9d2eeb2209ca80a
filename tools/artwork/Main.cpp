// Draws the editor's artwork and the preset manager's images:
//
//   torvek-artwork editor <font folder> <output folder>
//   torvek-artwork preset-manager <font folder> <output folder>
//
// "editor" writes every image the editor reads from its asset archive, under the names it asks
// for (the build then adds the two fonts and packs the folder into Assets.qva); "preset-manager"
// writes the 32 images compiled into the preset manager.

#include "ArtworkSets.h"

#include <iostream>

int main (int argc, char** argv)
{
    using namespace torvek::artwork;

    if (argc != 4)
    {
        std::cerr << "usage: torvek-artwork editor|preset-manager <font folder> <output folder>\n";
        return 2;
    }

    const juce::String set (argv[1]);
    const juce::File fontFolder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    const juce::File output (juce::File::getCurrentWorkingDirectory().getChildFile (argv[3]));

    if (set != "editor" && set != "preset-manager")
    {
        std::cerr << "torvek-artwork: unknown set \"" << set << "\"\n";
        return 2;
    }

    ArtworkFonts fonts;
    juce::String error;

    if (! fonts.load (fontFolder, error)
        || ! writeArtwork (set == "editor" ? editorArtwork() : presetManagerArtwork(), fonts, output, error))
    {
        std::cerr << "torvek-artwork: " << error << "\n";
        return 1;
    }

    return 0;
}
