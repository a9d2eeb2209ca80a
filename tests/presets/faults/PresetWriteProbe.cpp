// One preset write in a process of its own, so that a test can start it with the fault library
// preloaded. It prints what the write reported and, for the library, what it lists afterwards.
//
//   write <target> <replace|keep> <text>
//   save <user root> <common root> <name> <replace|keep> <byte>
//   saveover <user root> <common root> <listed index> <byte>
//
// A state block here is 81 bytes of <byte>.
#include "presets/PresetFileWriter.h"
#include "presets/PresetLibrary.h"

#include <iostream>

using namespace torvek;

namespace
{
    juce::MemoryBlock stateBlock (const char* byte)
    {
        juce::MemoryBlock block (81);
        block.fillWith ((juce::uint8) juce::String (byte).getIntValue());
        return block;
    }

    const char* describe (PresetFileWriter::Outcome outcome)
    {
        switch (outcome)
        {
            case PresetFileWriter::Outcome::written:
                return "written";
            case PresetFileWriter::Outcome::targetExists:
                return "target exists";
            case PresetFileWriter::Outcome::failed:
            default:
                return "failed";
        }
    }

    void printLibrary (const PresetLibrary& library, int user)
    {
        const auto current = library.getCurrentPreset();
        std::cout << "current: " << (current.valid ? "valid " : "invalid ") << current.name << " "
                  << juce::File (current.path).getFileName() << "\n";

        juce::StringArray names;

        for (const auto& entry : library.getCategory (user).presets)
            names.add (juce::File (entry.path).getFileName());

        std::cout << "listed: " << names.joinIntoString (", ") << "\n";
    }

    int usage()
    {
        std::cerr << "usage: write <target> <replace|keep> <text> | save <user root> <common root> <name> <replace|keep> <byte> | saveover <user root> <common root> <index> <byte>\n";
        return 2;
    }
}

int main (int argc, char** argv)
{
    const juce::StringArray args (argv, argc);

    if (args[1] == "write" && argc == 5)
    {
        const auto text = args[4];
        const juce::MemoryBlock bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
        const auto mode = args[3] == "replace" ? PresetFileWriter::Mode::replaceExisting : PresetFileWriter::Mode::keepExisting;
        std::cout << describe (PresetFileWriter::write (juce::File (args[2]), bytes, mode)) << "\n";
        return 0;
    }

    if ((args[1] == "save" && argc == 7) || (args[1] == "saveover" && argc == 6))
    {
        const PresetFolders::Roots roots { juce::File (args[2]), juce::File (args[3]) };
        PresetLibrary library ("torvekpreset", 0, "group.vimbrelle.torvek", "Factory Presets", "User Presets", roots);
        const int user = library.firstWritableCategory();
        bool saved = false;

        if (args[1] == "save")
        {
            auto block = stateBlock (argv[6]);
            saved = library.savePreset (block, args[4], user, args[5] == "replace");
        }
        else
        {
            auto block = stateBlock (argv[5]);
            library.selectPreset (user, args[4].getIntValue());
            saved = library.saveOverPreset (block, library.getCurrentPreset());
        }

        std::cout << (saved ? "saved" : "not saved") << "\n";
        printLibrary (library, user);
        return 0;
    }

    return usage();
}
