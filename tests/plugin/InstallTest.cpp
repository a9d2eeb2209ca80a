// `cmake --install` of this build, staged below a scratch folder with DESTDIR: it completes or
// stops before copying anything, and it replaces the factory presets of an earlier install.

#include "HostHarness.h"

#include "support/BoundedProcess.h"

#include <gtest/gtest.h>

using namespace torvek::test;

namespace
{
    /** Every file below a folder matching the pattern, as paths relative to it, sorted and
        one a line. */
    juce::String filesBelow (const juce::File& folder, const juce::String& pattern = "*")
    {
        juce::StringArray files;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, true, pattern, juce::File::findFiles))
            files.add (entry.getFile().getRelativePathFrom (folder));

        files.sort (false);
        return files.joinIntoString ("\n");
    }

    /** Installs this build with DESTDIR set to stage; the prefix lies below the stage too. */
    BoundedRun install (const ScratchFolder& scratch, const juce::File& stage, const juce::StringArray& extraArguments)
    {
        juce::StringArray arguments { TORVEK_CMAKE, "--install", TORVEK_BUILD_DIR, "--prefix", scratch.path ("prefix") };
        arguments.addArray (extraArguments);
        static int runs = 0;
        ++runs;
        return runBounded (arguments,
            { { "DESTDIR", stage.getFullPathName().toStdString() } },
            {},
            scratch.file ("install-" + juce::String (runs) + ".log"),
            300.0,
            scratch.file ("install-" + juce::String (runs) + ".err"));
    }

    juce::File staged (const juce::File& stage, const juce::String& absolutePath)
    {
        return juce::File (stage.getFullPathName() + absolutePath);
    }
}

TEST (Install, CompletesOrStopsFirstAndReplacesTheFactoryPresets)
{
    ScratchFolder scratch;
    const auto prefix = scratch.file ("prefix");
    const auto builtPresets = filesBelow (juce::File (TORVEK_FACTORY_PRESETS_DIR), "*.torvekpreset");
    ASSERT_TRUE (builtPresets.contains ("01_General/01_Default.torvekpreset")) << builtPresets;

    {
        SCOPED_TRACE ("the factory presets' folder cannot be made");
        const auto stage = scratch.file ("blocked");
        ASSERT_TRUE (stage.createDirectory());
        ASSERT_TRUE (stage.getChildFile ("opt").replaceWithText ("a file where a folder must go"));

        // Nothing at all is installed, and the message says where and what to do instead.
        const auto all = install (scratch, stage, {});
        EXPECT_FALSE (all.succeeded());
        EXPECT_TRUE (all.errors.contains (TORVEK_FACTORY_PRESETS_INSTALL_DIR)) << all.errors;
        EXPECT_TRUE (all.errors.contains ("--component plugins")) << all.errors;
        EXPECT_EQ (filesBelow (stage), juce::String ("opt"));

        // The artwork alone goes below the same blocked folder: refused just as early.
        const auto artwork = install (scratch, stage, { "--component", "artwork" });
        EXPECT_FALSE (artwork.succeeded());
        EXPECT_TRUE (artwork.errors.contains (TORVEK_ASSET_ARCHIVE_INSTALL_DIR)) << artwork.errors;
        EXPECT_EQ (filesBelow (stage), juce::String ("opt"));

        // The plug-in bundles alone need no such folder.
        const auto plugins = install (scratch, stage, { "--component", "plugins" });
        EXPECT_TRUE (plugins.succeeded()) << plugins.describe() << "\n" << plugins.errors;
        const auto stagedPrefix = staged (stage, prefix.getFullPathName());
        EXPECT_TRUE (stagedPrefix.getChildFile (TORVEK_VST3_INSTALL_DIR "/Torvek.vst3").isDirectory());
        EXPECT_TRUE (stagedPrefix.getChildFile (TORVEK_LV2_INSTALL_DIR "/Torvek.lv2/manifest.ttl").existsAsFile());
        EXPECT_FALSE (staged (stage, TORVEK_FACTORY_PRESETS_INSTALL_DIR).exists());
    }

    {
        SCOPED_TRACE ("over an earlier install");
        const auto stage = scratch.file ("upgrade");
        const auto factory = staged (stage, TORVEK_FACTORY_PRESETS_INSTALL_DIR);

        // Presets an earlier version installed and this one no longer has, and a file that is
        // no preset.
        for (const auto* path : { "02_Kick/99_Renamed Kick.torvekpreset", "09_Gone/01_Old.torvekpreset", "02_Kick/notes.txt" })
            ASSERT_TRUE (factory.getChildFile (path).create().wasOk());

        const auto all = install (scratch, stage, {});
        ASSERT_TRUE (all.succeeded()) << all.describe() << "\n" << all.errors;

        auto expected = juce::StringArray::fromLines (builtPresets);
        expected.add ("02_Kick/notes.txt");
        expected.sort (false);
        EXPECT_EQ (filesBelow (factory), expected.joinIntoString ("\n"));
        EXPECT_FALSE (factory.getChildFile ("09_Gone").exists());
        EXPECT_TRUE (staged (stage, TORVEK_ASSET_ARCHIVE_INSTALL_DIR "/Assets.qva").existsAsFile());
        EXPECT_TRUE (staged (stage, prefix.getFullPathName()).getChildFile (TORVEK_VST3_INSTALL_DIR "/Torvek.vst3").isDirectory());
    }
}
