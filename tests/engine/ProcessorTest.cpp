#include "engine/TorvekAudioProcessor.h"

#include <gtest/gtest.h>

using namespace torvek;

TEST (Processor, HostFacingFacts)
{
    TorvekAudioProcessor processor;
    EXPECT_EQ (processor.getName(), juce::String ("Torvek"));
    EXPECT_EQ (processor.getParameters().size(), 18);
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getProgramName (0), juce::String ("Default"));
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
}
