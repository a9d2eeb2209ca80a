// qva-pack <folder> <archive>: packs every file below folder into an asset archive, each named
// by its path relative to the folder ("presets/arrow.png").

#include "qva-pack/AssetArchiveWriter.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: qva-pack <folder> <archive>\n";
        return 2;
    }

    std::string error;

    if (! torvek::packFolder (argv[1], argv[2], error))
    {
        std::cerr << "qva-pack: " << error << "\n";
        return 1;
    }

    return 0;
}
