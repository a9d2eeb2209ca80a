#pragma once

#include "engine/TorvekAudioProcessor.h"
#include "presets/PresetTestFolders.h"

namespace torvek::test
{
    /** Preset folders for every processor a test program makes: a temporary folder of the
        program's own, removed when the program ends, so tests never touch the real home or
        the system-wide folders. */
    inline PresetFolders::Roots testPresetRoots()
    {
        static TemporaryPresetRoots roots;
        return roots.roots();
    }

    /** The processor as tests make it: on temporary preset folders. */
    class TestProcessor : public TorvekAudioProcessor
    {
    public:
        explicit TestProcessor (EditorFactory factory = nullptr)
            : TorvekAudioProcessor (factory, testPresetRoots())
        {
        }
    };
}
