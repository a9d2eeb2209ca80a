// The factory presets the build writes from the table in presets/factory/.

#include "PresetTestFolders.h"

#include "engine/ParameterSpecs.h"
#include "engine/TorvekAudioProcessor.h"
#include "presets/PresetLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace torvek;

namespace
{
    // Both paths come from build-defined macros: the folder of presets the build generated, and
    // the JSON table they were generated from, which these tests read as the expected values.
    const juce::File generated { TORVEK_FACTORY_PRESETS_DIR };
    const juce::File table { TORVEK_FACTORY_PRESETS_TABLE };

    // The parse is checked with EXPECT, so a bad table is reported but still returns a void var.
    // Its getArray() then yields null, which the tests' ASSERT_NE calls stop on.
    juce::var loadTable()
    {
        juce::var parsed;
        EXPECT_TRUE (juce::JSON::parse (table.loadFileAsString(), parsed).wasOk());
        return parsed;
    }

    // Each test gets its own temporary roots. SetUp creates the product folder first and then
    // copies the generated presets into the factory root, so the library sees an installed set
    // without touching the build's folder.
    class FactoryPresets : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (generated.isDirectory()) << generated.getFullPathName();
            ASSERT_TRUE (folders.productFolder().createDirectory());
            ASSERT_TRUE (generated.copyDirectoryTo (folders.factoryRoot()));
        }

        juce::ScopedJuceInitialiser_GUI juce;
        TemporaryPresetRoots folders;
        // Members are built in declaration order, so JUCE is initialised and the roots exist
        // before SetUp runs.
        const juce::var parsed = loadTable();
    };
}

TEST_F (FactoryPresets, ListInTheTablesOrderUnderTheTablesNames)
{
    const auto library = std::make_unique<PresetLibrary> ("torvekpreset", 0, "group.vimbrelle.torvek", "Factory Presets", "User Presets", folders.roots());
    const auto categories = library->getCategories();
    const auto* expected = parsed["categories"].getArray();
    ASSERT_NE (expected, nullptr);
    // The table's categories come first and one user category is appended last, so the count is
    // the table's plus one.
    ASSERT_EQ (categories.size(), expected->size() + 1);
    EXPECT_EQ (categories.getLast().displayName, juce::String ("User Presets"));

    int total = 0;

    for (int k = 0; k < expected->size(); ++k)
    {
        const auto& category = categories.getReference (k);
        EXPECT_EQ (category.displayName, expected->getReference (k)["name"].toString());
        // Every factory category must report itself as not writable.
        EXPECT_FALSE (category.writable);

        const auto* presets = expected->getReference (k)["presets"].getArray();
        ASSERT_NE (presets, nullptr);
        ASSERT_EQ (category.presets.size(), presets->size()) << category.displayName;

        for (int j = 0; j < presets->size(); ++j)
        {
            EXPECT_EQ (category.presets[j].name, presets->getReference (j)["name"].toString());
            // Each generated file is 97 bytes: the 16-byte header plus the state, the same total
            // the format test gets from a fresh instance.
            EXPECT_EQ (juce::File (category.presets[j].path).getSize(), 97);
            ++total;
        }
    }

    // These floors keep an emptied or truncated table from passing every loop without checking
    // anything.
    EXPECT_GE (expected->size(), 3);
    EXPECT_GE (total, 8);
    // General / Default must come first, because the next test expects it to be the current preset
    // of a new processor.
    EXPECT_EQ (categories[0].displayName, juce::String ("General"));
    EXPECT_EQ (categories[0].presets[0].name, juce::String ("Default"));
}

TEST_F (FactoryPresets, DefaultIsTheFreshInstancesStateAndIsCurrentAtStart)
{
    TorvekAudioProcessor processor (nullptr, folders.roots());
    const auto current = processor.getPresetLibrary().getCurrentPreset();
    ASSERT_TRUE (current.valid);
    EXPECT_EQ (current.name, juce::String ("Default"));

    juce::MemoryBlock expected;
    // A new instance's state with the header inserted is exactly what the Default file must hold,
    // byte for byte.
    processor.writeState (expected, true);
    PresetFileFormat::insertHeader (expected);

    const auto bytes = processor.getPresetLibrary().readPresetBytes (current.category, current.index);
    ASSERT_NE (bytes, nullptr);
    EXPECT_EQ (*bytes, expected);

    juce::MemoryBlock host;
    processor.getStateInformation (host);
    // The state given to the host is pinned at 89 bytes, so any change to its layout shows up
    // here.
    EXPECT_EQ (host.getSize(), 89u);
}

TEST_F (FactoryPresets, EveryPresetLoadsTheTablesValues)
{
    const auto* categories = parsed["categories"].getArray();
    ASSERT_NE (categories, nullptr);

    // This instance only lends its library for reading files. Each preset is then loaded into a
    // new processor, so nothing carries over from the previous preset.
    TorvekAudioProcessor probe (nullptr, folders.roots());
    auto& library = probe.getPresetLibrary();

    for (int k = 0; k < categories->size(); ++k)
    {
        const auto* presets = (*categories)[k]["presets"].getArray();

        for (int j = 0; j < presets->size(); ++j)
        {
            const auto& preset = presets->getReference (j);
            SCOPED_TRACE ((*categories)[k]["name"].toString() + " / " + preset["name"].toString());

            auto bytes = library.readPresetBytes (k, j);
            ASSERT_NE (bytes, nullptr);
            // An expected raw size of 0 refuses headerless bytes, so every factory file must carry
            // the header. On success the block holds only the state.
            ASSERT_TRUE (PresetFileFormat::stripHeader (*bytes, 0));

            TorvekAudioProcessor processor (nullptr, folders.roots());
            // trigSolo is set before reading and checked after, which shows that loading a preset
            // leaves that parameter as it was.
            processor.parameterAt (Param::trigSolo).setValueNotifyingHost (1.0f);
            processor.readState (bytes->getData(), (int) bytes->getSize(), true);

            // Byte 80 is the last of the 81 bytes left once the 16-byte header is gone.
            EXPECT_EQ (static_cast<const std::uint8_t*> (bytes->getData())[80], 0) << "presets carry no lock";
            EXPECT_EQ (processor.parameterAt (Param::trigSolo).getValue(), 1.0f);

            for (int row = 0; row < numParameters; ++row)
            {
                const auto& spec = parameterSpecs[(size_t) row];

                if (! spec.isFloat())
                    continue;

                // A parameter the table omits must load at its spec default.
                const auto stored = preset["values"][juce::Identifier (spec.name)];
                float expected = spec.defaultValue;

                // Percent parameters are written in the table on a 0 to 100 scale, so 50 becomes
                // 0.5 here. Other units are taken as written.
                if (! stored.isVoid())
                    expected = (float) (double) stored / (juce::String (spec.unit) == "%" ? 100.0f : 1.0f);

                const float actual = normalisedToValue (row, processor.parameterAt (row).getValue());
                // The tolerance is relative above 1: an expected 2000 allows 0.2, while anything
                // up to 1 in magnitude allows 0.0001.
                EXPECT_NEAR (actual, expected, 1.0e-4f * juce::jmax (1.0f, std::abs (expected))) << spec.name;
            }
        }
    }
}
