#pragma once

#include <juce_core/juce_core.h>

namespace torvek
{
    /** Finds the product's preset folders: the per-user one, which is created when missing, and
        the system-wide one, which is never created. */
    class PresetFolders
    {
    public:
        /** The application-data folders the product folders live in. Production uses JUCE's
            special locations (~/.config and /opt on Linux); tests pass temporary folders so they
            never touch the real home or the system. */
        struct Roots
        {
            juce::File userApplicationData;
            juce::File commonApplicationData;

            static Roots system();
        };

        static constexpr const char* companyFolderName = "Vimbrelle";

        PresetFolders (const juce::String& productName, const char* appGroupId, const Roots& roots = Roots::system());

        /** Works out userFolder and commonFolder from the roots. */
        void locate();

        /** Stored for platforms that share data between application groups; no path depends on it. */
        const char* appGroupId;

        /** user application data / "Vimbrelle" / product name. */
        juce::File userFolder;

        /** common application data / "Vimbrelle" / product name, or only ".../Vimbrelle" when
            that folder does not exist. */
        juce::File commonFolder;

        juce::String productName;
        Roots roots;
    };
}
