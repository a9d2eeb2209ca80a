// Turns the factory-preset table into preset files, through the real processor:
//
//   torvek_make_factory_presets <table.json> <output folder>
//
// Each category becomes a folder "NN_<category>", each preset a file "NN_<name>.torvekpreset"
// holding the state block the processor writes for a preset, behind the preset file header. The
// numbers keep the table's order in the listing, which sorts by name.

#include "engine/ParameterSpecs.h"
#include "engine/TorvekAudioProcessor.h"
#include "presets/PresetFileFormat.h"
#include "presets/PresetLibrary.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

using namespace torvek;

namespace
{
    /** Written into the output folder, so that only a folder this tool made is ever emptied. */
    constexpr const char* markerName = ".torvek-factory-presets";

    /** The context of the preset being written, for messages. */
    juce::String context;

    [[noreturn]] void fail (const juce::String& message)
    {
        std::cerr << "torvek_make_factory_presets: " << context << message << std::endl;
        std::exit (1);
    }

    int rowNamed (const juce::String& name)
    {
        for (const auto& spec : parameterSpecs)
            if (name == spec.name)
                return spec.index;

        fail ("unknown parameter \"" + name + "\"");
    }

    /** A name must list exactly as written: no dots (the listing drops them), nothing a file
        name cannot hold. */
    void checkName (const juce::String& name, const juce::String& what)
    {
        if (! PresetLibrary::isAcceptablePresetName (name) || name.containsChar ('.'))
            fail (what + " name \"" + name + "\" cannot be a file name that lists as written");
    }

    juce::String numbered (int position, const juce::String& name)
    {
        return juce::String (position).paddedLeft ('0', 2) + "_" + name;
    }

    /** Sets the processor to the table's defaults, then to the preset's values. */
    void applyPreset (TorvekAudioProcessor& processor, const juce::var& values)
    {
        for (int row = 0; row < numParameters; ++row)
            processor.parameterAt (row).setValueNotifyingHost (processor.parameterAt (row).getDefaultValue());

        processor.trigLock = false;

        auto* object = values.getDynamicObject();

        if (object == nullptr)
        {
            if (values.isVoid())
                return;

            fail ("\"values\" must be an object");
        }

        for (const auto& property : object->getProperties())
        {
            const juce::String name = property.name.toString();
            const int row = rowNamed (name);
            const auto& spec = parameterSpecs[(size_t) row];

            if (! spec.isFloat())
                fail ("\"" + name + "\" is no part of a preset");

            if (! (property.value.isDouble() || property.value.isInt() || property.value.isInt64()))
                fail ("\"" + name + "\" needs a number");

            const bool percent = juce::String (spec.unit) == "%";
            const auto value = (float) ((double) property.value / (percent ? 100.0 : 1.0));

            if (! (value >= spec.min && value <= spec.max))
                fail ("\"" + name + "\" is outside " + juce::String (spec.min) + " to " + juce::String (spec.max));

            auto& parameter = processor.parameterAt (row);
            parameter.setValueNotifyingHost (valueToNormalised (row, value));

            // The stored normalised value must come back as the value the table asks for.
            const float back = normalisedToValue (row, parameter.getValue());

            if (std::abs (back - value) > 1.0e-4f * juce::jmax (1.0f, std::abs (value)))
                fail ("\"" + name + "\" does not survive as a normalised value (" + juce::String (back) + ")");
        }
    }

    void prepareOutput (const juce::File& output)
    {
        if (output.exists())
        {
            if (! output.isDirectory())
                fail (output.getFullPathName() + " is not a folder");

            const bool empty = output.getNumberOfChildFiles (juce::File::findFilesAndDirectories) == 0;

            if (! empty && ! output.getChildFile (markerName).existsAsFile())
                fail (output.getFullPathName() + " holds files this tool did not write");

            if (! output.deleteRecursively())
                fail ("cannot empty " + output.getFullPathName());
        }

        if (! output.createDirectory() || ! output.getChildFile (markerName).create())
            fail ("cannot create " + output.getFullPathName());
    }

    int run (const juce::File& table, const juce::File& output)
    {
        juce::var parsed;
        const auto result = juce::JSON::parse (table.loadFileAsString(), parsed);

        if (result.failed())
            fail (table.getFullPathName() + ": " + result.getErrorMessage());

        const auto* categories = parsed["categories"].getArray();

        if (categories == nullptr || categories->isEmpty())
            fail ("the table has no \"categories\"");

        prepareOutput (output);

        // The preset folders of a processor made here are of no interest: keep them in the
        // output's own scratch space, away from the user's home.
        const auto scratch = output.getChildFile (".scratch");
        TorvekAudioProcessor processor (nullptr, { scratch.getChildFile ("user"), scratch.getChildFile ("common") });

        juce::StringArray seenCategories;
        int written = 0;

        for (int k = 0; k < categories->size(); ++k)
        {
            const auto& category = categories->getReference (k);
            const juce::String categoryName = category["name"].toString();
            checkName (categoryName, "category");

            if (seenCategories.contains (categoryName))
                fail ("category \"" + categoryName + "\" appears twice");

            seenCategories.add (categoryName);

            const auto folder = output.getChildFile (numbered (k + 1, categoryName));
            const auto* presets = category["presets"].getArray();

            if (presets == nullptr)
                fail ("category \"" + categoryName + "\" has no \"presets\"");

            if (presets->size() > 99)
                fail ("category \"" + categoryName + "\" has more presets than two digits can number");

            if (! folder.createDirectory())
                fail ("cannot create " + folder.getFullPathName());

            juce::StringArray seenPresets;

            for (int j = 0; j < presets->size(); ++j)
            {
                const auto& preset = presets->getReference (j);
                const juce::String presetName = preset["name"].toString();
                checkName (presetName, "preset");

                if (seenPresets.contains (presetName))
                    fail ("preset \"" + presetName + "\" appears twice in \"" + categoryName + "\"");

                seenPresets.add (presetName);

                context = categoryName + " / " + presetName + ": ";
                applyPreset (processor, preset["values"]);
                context.clear();

                juce::MemoryBlock block;
                processor.writeState (block, true);
                PresetFileFormat::insertHeader (block);

                const auto file = folder.getChildFile (numbered (j + 1, presetName) + ".torvekpreset");

                if (! file.replaceWithData (block.getData(), block.getSize()))
                    fail ("cannot write " + file.getFullPathName());

                ++written;
            }
        }

        scratch.deleteRecursively();
        std::cout << "Wrote " << written << " factory presets in " << categories->size() << " categories to "
                  << output.getFullPathName() << std::endl;
        return 0;
    }
}

int main (int argc, char* argv[])
{
    if (argc != 3)
    {
        std::cerr << "usage: torvek_make_factory_presets <table.json> <output folder>" << std::endl;
        return 2;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();

    return run (cwd.getChildFile (argv[1]), cwd.getChildFile (argv[2]));
}
