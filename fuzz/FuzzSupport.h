#pragma once

#include "engine/TorvekAudioProcessor.h"

#include <cstdlib>

namespace torvek::fuzz
{
    /** A broken invariant is a finding: stop so libFuzzer keeps the input. */
    inline void check (bool condition)
    {
        if (! condition)
            std::abort();
    }

    /** One processor for the whole run, on preset folders in the temporary directory: a fuzzer
        must not touch the real home. */
    inline TorvekAudioProcessor& processor()
    {
        static const auto roots = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("torvek-fuzz-presets");
        static TorvekAudioProcessor instance (nullptr, { roots.getChildFile ("user"), roots.getChildFile ("common") });
        return instance;
    }
}
