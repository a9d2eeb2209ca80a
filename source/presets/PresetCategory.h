#pragma once

#include "presets/PresetEntry.h"

namespace torvek
{
    /** A folder of presets: one read-only category per factory sub-folder, and the user's own
        writable one. */
    struct PresetCategory
    {
        bool writable = false;

        /** Name shown in the category list. */
        juce::String displayName;

        /** Name of its folder on disk. */
        juce::String folderName;

        /** Its own position in the library's category array. */
        int index = 0;

        /** Accepted files in listing order. */
        juce::Array<PresetEntry> presets;
    };
}
