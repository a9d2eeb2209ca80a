#pragma once

#include <juce_core/juce_core.h>

namespace torvek
{
    /** One preset file of a category; also the library's current-preset record. Always a copy:
        a record never refers into the library's arrays. */
    struct PresetEntry
    {
        /** True for a record that names an existing, accepted file. */
        bool valid = false;

        /** Display name. */
        juce::String name;

        /** Position among the category's accepted files, from 0. */
        int index = 0;

        /** Index of the category in the library. */
        int category = 0;

        /** Copy of the category's writable flag. */
        bool writable = false;

        /** Full path of the file. */
        juce::String path;
    };
}
