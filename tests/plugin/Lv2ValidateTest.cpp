// Debian's lv2_validate over the TTL files of the built LV2 bundle. The TTL that JUCE 7.0.5
// writes draws a few complaints of its own; they are listed in lv2_validate_baseline.txt, and
// any finding not listed there fails.

#include "HostHarness.h"

#include <gtest/gtest.h>

#include <set>

using namespace torvek::test;

namespace
{
    /** One finding per line: the message, then its subject, predicate and object, with blank
        node labels (which change from run to run) replaced by "_:blank". */
    std::vector<juce::String> parseFindings (const juce::String& output, int& reportedErrors, bool& sawSummary)
    {
        std::vector<juce::String> findings;
        juce::StringArray current;
        const auto flush = [&] {
            if (! current.isEmpty())
                findings.push_back (current.joinIntoString (" | "));

            current.clear();
        };

        for (const auto& line : juce::StringArray::fromLines (output))
        {
            if (line.trim().isEmpty())
                continue;

            if (line.startsWith ("Skipping file"))
                continue; // about the LV2 vocabularies' own files

            if (line.startsWith ("Found "))
            {
                flush();
                sawSummary = true;
                reportedErrors = line.fromFirstOccurrenceOf ("Found ", false, false).getIntValue();
                continue;
            }

            if (line.startsWithChar (' ') || line.startsWithChar ('\t'))
            {
                auto part = line.trim();

                if (part.length() > 1 && part[0] == 'b' && part.substring (1).containsOnly ("0123456789"))
                    part = "_:blank";

                current.add (part);
                continue;
            }

            // Anything else starts a finding, so an unexpected kind of line is never overlooked.
            flush();
            current.add (line.trim());
        }

        flush();
        return findings;
    }

    std::set<juce::String> readBaseline()
    {
        std::set<juce::String> baseline;

        for (const auto& line : juce::StringArray::fromLines (juce::File (TORVEK_LV2_BASELINE).loadFileAsString()))
            if (line.trim().isNotEmpty() && ! line.startsWith ("#"))
                baseline.insert (line.trim());

        return baseline;
    }
}

TEST (Lv2Validate, TheGeneratedTtlRaisesNothingBeyondTheBaseline)
{
    ScratchFolder scratch;
    const auto bundle = builtLv2Bundle();
    const auto ttlFiles = bundle.findChildFiles (juce::File::findFiles, false, "*.ttl");
    ASSERT_GE (ttlFiles.size(), 3) << "manifest.ttl, dsp.ttl and ui.ttl in " << bundle.getFullPathName();

    juce::StringArray command ("lv2_validate");

    for (const auto& file : ttlFiles)
        command.add (file.getFullPathName());

    const auto result = scratch.run (command);
    ASSERT_TRUE (result.exitedNormally);

    int reportedErrors = -1;
    bool sawSummary = false;
    const auto findings = parseFindings (result.out + "\n" + result.err, reportedErrors, sawSummary);

    // Without its summary line the validator did not run (sord_validate missing, say).
    ASSERT_TRUE (sawSummary) << "lv2_validate printed no summary:\n" << result.out << result.err;

    const auto baseline = readBaseline();
    ASSERT_FALSE (baseline.empty());

    int errors = 0;

    for (const auto& finding : findings)
    {
        errors += finding.startsWith ("error:") ? 1 : 0;
        EXPECT_TRUE (baseline.count (finding) == 1) << "new lv2_validate finding:\n    " << finding;
    }

    EXPECT_EQ (errors, reportedErrors) << "the findings were not all understood:\n" << result.err;

    for (const auto& known : baseline)
        if (std::find (findings.begin(), findings.end(), known) == findings.end())
            std::cout << "note: no longer raised, can leave the baseline: " << known << std::endl;
}
