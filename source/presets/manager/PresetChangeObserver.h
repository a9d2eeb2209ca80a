#pragma once

#include <cstddef>

namespace torvek
{
    /** The receiving end of preset-change messages. Nothing in this program sends them; whatever
        delivers them calls the delegate on the message thread. */
    class PresetChangeObserver
    {
    public:
        /** Longer messages are ignored: a preset file is under a hundred bytes. */
        static constexpr std::size_t maxMessageBytes = 64 * 1024;

        class Delegate
        {
        public:
            virtual ~Delegate() = default;

            /** "r" rescans the user presets; any other text is a preset file in Base64, loaded
                under the name "** Imported **". message is NUL-terminated. */
            virtual void presetChangeMessage (const char* message) = 0;
        };
    };
}
