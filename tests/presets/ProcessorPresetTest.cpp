/*
 * Tests that a processor built over temporary preset roots tracks a current preset and carries it
 * through its saved state. Before each test the fixture writes three factory presets in two
 * categories, and each test builds TorvekAudioProcessor over those roots. Host state is an 81-byte
 * state block followed by 8 bytes holding the hash codes of the category and the preset name.
 * Preset form is the 81 bytes alone. The tests compare the trailing bytes with hashBytes and check
 * which preset becomes current after setStateInformation or readState.
 */
#include "PresetTestFolders.h"

#include "engine/TorvekAudioProcessor.h"

#include <gtest/gtest.h>

using namespace torvek;

namespace
{
    // Copies the block into a vector and returns everything from offset from to the end, so from
    // must not exceed the size; with from 81 on an 89-byte host state it yields the 8 hash bytes.
    std::vector<std::uint8_t> tail (const juce::MemoryBlock& block, size_t from)
    {
        const auto bytes = toVector (block);
        return { bytes.begin() + (std::ptrdiff_t) from, bytes.end() };
    }

    // Builds the expected trailer, which is the juce::String hash code of the category followed by
    // that of the preset name, each written by StateBytes as an int32.
    std::vector<std::uint8_t> hashBytes (const char* category, const char* preset)
    {
        StateBytes b;
        b.int32 (juce::String (category).hashCode()).int32 (juce::String (preset).hashCode());
        return b.bytes;
    }

    // Each test gets a new fixture and so new temporary roots; the JUCE initialiser is declared
    // before the folders so that it is built first and destroyed last.
    class ProcessorPresets : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The numeric prefixes set the order; the tests expect names without them, with
            // General as category 0 and Kick as category 1.
            TemporaryPresetRoots::writePresets (folders.factoryRoot(),
                { "01_General/01_Default.torvekpreset", "01_General/02_Soft.torvekpreset", "02_Kick/01_Punchy.torvekpreset" });
        }

        juce::ScopedJuceInitialiser_GUI juce;
        TemporaryPresetRoots folders;
    };
}

TEST_F (ProcessorPresets, AFreshInstanceNamesTheDefaultPresetInHostState)
{
    TorvekAudioProcessor processor (nullptr, folders.roots());

    const auto current = processor.getPresetLibrary().getCurrentPreset();
    EXPECT_TRUE (current.valid);
    EXPECT_EQ (current.name, juce::String ("Default"));
    EXPECT_EQ (current.category, 0);

    juce::MemoryBlock host;
    processor.getStateInformation (host);
    // 89 bytes is the 81-byte state block plus the two 4-byte hash codes.
    ASSERT_EQ (host.getSize(), 89u);
    EXPECT_EQ (tail (host, 81), hashBytes ("General", "Default"));

    juce::MemoryBlock preset;
    processor.writeState (preset, true);
    ASSERT_EQ (preset.getSize(), 81u);
    const auto hostBytes = toVector (host);
    // The host state's first 81 bytes equal the preset form, so the trailer is their only
    // difference.
    EXPECT_EQ (toVector (preset), std::vector<std::uint8_t> (hostBytes.begin(), hostBytes.begin() + 81));
}

TEST_F (ProcessorPresets, WithoutTheDefaultPresetNothingIsCurrent)
{
    ASSERT_TRUE (folders.factoryRoot().getChildFile ("01_General/01_Default.torvekpreset").deleteFile());
    TorvekAudioProcessor processor (nullptr, folders.roots());

    const auto current = processor.getPresetLibrary().getCurrentPreset();
    EXPECT_FALSE (current.valid);
    EXPECT_EQ (current.name, juce::String ("Default"));

    juce::MemoryBlock host;
    processor.getStateInformation (host);
    // With no current preset the trailer is left out, leaving only the 81-byte block, although the
    // name still reads "Default".
    EXPECT_EQ (host.getSize(), 81u);

    // Parameters stay at the table's defaults.
    for (int row = 0; row < numParameters; ++row)
        EXPECT_EQ (processor.parameterAt (row).getValue(), processor.parameterAt (row).getDefaultValue());
}

TEST_F (ProcessorPresets, ARestoredProjectReselectsItsPreset)
{
    juce::MemoryBlock host;

    {
        TorvekAudioProcessor original (nullptr, folders.roots());
        ASSERT_TRUE (original.getPresetLibrary().selectPresetByName ("Kick", "Punchy"));
        original.getStateInformation (host);
    }

    ASSERT_EQ (host.getSize(), 89u);
    EXPECT_EQ (tail (host, 81), hashBytes ("Kick", "Punchy"));

    TorvekAudioProcessor restored (nullptr, folders.roots());
    // A second instance matches the trailer's hash codes against its own listing, which restores
    // the category index and the full file path.
    restored.setStateInformation (host.getData(), (int) host.getSize());

    const auto current = restored.getPresetLibrary().getCurrentPreset();
    EXPECT_TRUE (current.valid);
    EXPECT_EQ (current.name, juce::String ("Punchy"));
    EXPECT_EQ (current.category, 1);
    EXPECT_EQ (current.path, folders.factoryRoot().getChildFile ("02_Kick/01_Punchy.torvekpreset").getFullPathName());
}

TEST_F (ProcessorPresets, RestoringItsOwnStateKeepsThePickedFileOfTwoThatShowOneNameAndAFreshOneNeither)
{
    TemporaryPresetRoots::writePresets (folders.userPresets(), { "A.B.torvekpreset", "AB.torvekpreset" });
    const auto second = folders.userPresets().getChildFile ("AB.torvekpreset").getFullPathName();

    TorvekAudioProcessor processor (nullptr, folders.roots());
    auto& library = processor.getPresetLibrary();
    const int user = library.firstWritableCategory();
    // Per these assertions, the two user files both appear under the name "AB", so their trailers
    // cannot differ.
    ASSERT_EQ (library.presetName (user, 0), juce::String ("AB"));
    ASSERT_TRUE (library.selectPreset (user, 1));

    juce::MemoryBlock host;
    processor.getStateInformation (host);
    EXPECT_EQ (tail (host, 81), hashBytes ("User Presets", "AB"));

    // Restoring into the same instance keeps the file that was picked rather than the first match.
    processor.setStateInformation (host.getData(), (int) host.getSize());
    EXPECT_EQ (library.getCurrentPreset().path, second);
    EXPECT_TRUE (library.getCurrentPreset().valid);

    // The hash codes alone cannot tell the two apart: a fresh instance makes neither current,
    // so that its Save cannot write into the one the project never named. The values load.
    TorvekAudioProcessor fresh (nullptr, folders.roots());
    fresh.setStateInformation (host.getData(), (int) host.getSize());
    EXPECT_FALSE (fresh.getPresetLibrary().getCurrentPreset().valid);
    juce::MemoryBlock freshState;
    fresh.getStateInformation (freshState);
    // The fresh instance writes no trailer because nothing is current, yet its 81 value bytes
    // equal the host's.
    EXPECT_EQ (freshState.getSize(), (size_t) 81);
    EXPECT_EQ (juce::MemoryBlock (freshState.getData(), 81), juce::MemoryBlock (host.getData(), 81));
}

TEST_F (ProcessorPresets, WhatEachFormDoesWithTheHashCodes)
{
    // Each case appends a trailer to a trailer-free preset form, then reads the result in host or
    // preset form.
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> trailer; // after the 81 bytes
        bool forPreset;
        const char* expectedCurrent; // "" for none
    };

    // A trailer that is missing or shorter than 8 bytes leaves the constructor's Default current,
    // an unmatched or ambiguous pair leaves nothing current, and preset form ignores the trailer.
    const Case cases[] = {
        { "host form names another preset", hashBytes ("General", "Soft"), false, "Soft" },
        { "host form names an unknown preset", hashBytes ("General", "Gone"), false, "" },
        { "host form without hash codes", {}, false, "Default" },
        { "host form ending inside the hash codes", { 1, 2, 3, 4, 5 }, false, "Default" },
        { "preset form ignores hash codes", hashBytes ("General", "Soft"), true, "Default" },
        { "host form whose codes fit two presets", hashBytes ("User Presets", "Kick 2B"), false, "" },
        { "host form whose codes fit one user preset", hashBytes ("User Presets", "Snare"), false, "Snare" },
    };

    // JUCE's hash codes of "Kick 1a" and "Kick 2B" are equal.
    TemporaryPresetRoots::writePresets (folders.userPresets(), { "Kick 1a.torvekpreset", "Kick 2B.torvekpreset", "Snare.torvekpreset" });

    TorvekAudioProcessor source (nullptr, folders.roots());
    juce::MemoryBlock presetForm;
    source.writeState (presetForm, true);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case builds a new processor, so it starts with Default current.
        TorvekAudioProcessor processor (nullptr, folders.roots());

        auto bytes = toVector (presetForm);
        bytes.insert (bytes.end(), c.trailer.begin(), c.trailer.end());
        processor.readState (bytes.data(), (int) bytes.size(), c.forPreset);

        const auto current = processor.getPresetLibrary().getCurrentPreset();
        // An empty expectedCurrent means that no preset may be current.
        EXPECT_EQ (current.valid, juce::String (c.expectedCurrent).isNotEmpty());

        if (current.valid)
        {
            EXPECT_EQ (current.name, juce::String (c.expectedCurrent));
        }
    }
}
