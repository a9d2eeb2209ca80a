#pragma once

#include <juce_core/juce_core.h>

namespace torvek
{
    /** Puts a file on disk so that it is either there whole or not touched at all.

        The bytes go to a temporary file in the target's folder (whose name never matches the
        preset pattern), which is synced to disk and then takes the target's name in one step.
        Nothing is ever deleted, truncated or copied over first: whatever fails, the file that
        was there stays exactly as it was, and the temporary file is removed.

        Without replacing, the last step is one that the file system itself refuses when the
        name is taken (a no-replace rename, else a hard link, else a reservation of the name
        with an exclusive create), so a file that appears at any moment is never replaced. */
    class PresetFileWriter
    {
    public:
        enum class Mode
        {
            replaceExisting,
            keepExisting
        };

        enum class Outcome
        {
            written,
            /** Nothing written: keepExisting, and the target name was taken. */
            targetExists,
            /** Nothing written: the disk, the file system or the target's kind refused. */
            failed
        };

        static Outcome write (const juce::File& target, const juce::MemoryBlock& bytes, Mode mode);

        /** The prefix of every temporary file; no preset pattern matches it. */
        static constexpr const char* temporaryPrefix = ".saving-";
    };
}
