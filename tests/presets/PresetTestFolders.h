#pragma once

#include "engine/StateBytes.h"
#include "presets/PresetFileFormat.h"
#include "presets/PresetFolders.h"

#include <initializer_list>

/** Application-data roots in a temporary folder, so that tests never touch the real home or
    the system-wide folders. Deleted with everything below it at the end. */
class TemporaryPresetRoots
{
public:
    TemporaryPresetRoots()
        : base (juce::File::createTempFile ("torvek-presets"))
    {
        base.createDirectory();
        user.createDirectory();
        common.createDirectory();
    }

    ~TemporaryPresetRoots() { base.deleteRecursively(); }

    torvek::PresetFolders::Roots roots() const { return { user, common }; }

    juce::File productFolder() const { return common.getChildFile ("Vimbrelle/Torvek"); }
    juce::File factoryRoot() const { return productFolder().getChildFile ("Factory Presets"); }
    juce::File userProductFolder() const { return user.getChildFile ("Vimbrelle/Torvek"); }
    juce::File userPresets() const { return userProductFolder().getChildFile ("User Presets"); }

    /** Preset file bytes: the header and a preset-form block whose values are all v. */
    static juce::MemoryBlock presetBytes (float v = 0.5f)
    {
        std::vector<float> values (18, v);
        values[4] = 0.0f;
        const auto block = StateBytes::preset (values, 0);
        juce::MemoryBlock bytes (block.data(), (size_t) block.size());
        torvek::PresetFileFormat::insertHeader (bytes);
        return bytes;
    }

    /** Writes a valid preset file, creating its folders. */
    static juce::File writePreset (const juce::File& file, float v = 0.5f)
    {
        file.getParentDirectory().createDirectory();
        const auto bytes = presetBytes (v);
        file.replaceWithData (bytes.getData(), bytes.getSize());
        return file;
    }

    /** Writes valid preset files below a folder, by relative path. */
    static void writePresets (const juce::File& folder, std::initializer_list<const char*> relativePaths)
    {
        for (const auto* path : relativePaths)
            writePreset (folder.getChildFile (path));
    }

    const juce::File base;
    const juce::File user { base.getChildFile ("user") };
    const juce::File common { base.getChildFile ("common") };
};
