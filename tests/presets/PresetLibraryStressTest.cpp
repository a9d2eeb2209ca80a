// The host may save and restore the processor's state on a thread of its own while the editor
// browses, saves and deletes presets on the message thread; both reach the preset library.

#include "PresetTestFolders.h"

#include "engine/TorvekAudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace torvek;

// Runs a host thread that keeps saving and restoring processor state while this thread saves,
// steps through, deletes and rescans presets, then checks both threads made progress and the
// library kept its shape.
TEST (PresetLibraryStress, HostStateCallsWhileTheEditorUsesTheLibrary)
{
    TemporaryPresetRoots folders;
    TemporaryPresetRoots::writePresets (folders.factoryRoot(),
        { "01_General/01_Default.torvekpreset", "01_General/02_Soft.torvekpreset", "02_Kick/01_Punchy.torvekpreset", "02_Kick/02_Deep.torvekpreset" });

    TorvekAudioProcessor processor (nullptr, folders.roots());
    auto& library = processor.getPresetLibrary();
    std::atomic<bool> done { false };
    std::atomic<int> restores { 0 };

    std::thread host ([&]
    {
        juce::MemoryBlock saved;
        processor.getStateInformation (saved);

        while (! done.load())
        {
            juce::MemoryBlock state;
            processor.getStateInformation (state);
            // Restores the previous snapshot and keeps the one just read, so each restore applies
            // a state from one pass earlier rather than the one it just read.
            processor.setStateInformation (saved.getData(), (int) saved.getSize());
            saved = state;
            ++restores;
        }
    });

    const int user = library.firstWritableCategory();

    // Names cycle through "Take 0" to "Take 4" with overwrite on, so the user folder never holds
    // more than five of these files; every third round deletes the first user preset as well.
    for (int round = 0; round < 60; ++round)
    {
        juce::MemoryBlock block;
        processor.writeState (block, true);
        EXPECT_TRUE (library.savePreset (block, "Take " + juce::String (round % 5), user, true));

        library.selectPreset (0, 0);

        while (library.hasNextPreset())
            library.nextPreset();

        while (library.hasPreviousPreset())
            library.previousPreset();

        if (round % 3 == 0)
            library.deletePreset (user, 0);

        library.scanFolder (user);
        EXPECT_LE (library.getCategory (user).presets.size(), 5);
    }

    // Set before join so the host loop sees it and ends; otherwise join would wait for ever.
    done = true;
    host.join();

    EXPECT_GT (restores.load(), 0);
    // Two factory folders plus the user category; saving and deleting never change the count.
    EXPECT_EQ (library.getNumCategories(), 3);
}
