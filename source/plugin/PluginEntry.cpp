/*
 * Host entry point: creates the audio processor and hands it a function that makes a new editor
 * for that processor.
 */
#include "editor/TorvekAudioProcessorEditor.h"
#include "engine/TorvekAudioProcessor.h"

namespace
{
    juce::AudioProcessorEditor* makeEditor (torvek::TorvekAudioProcessor& processor)
    {
        return new torvek::TorvekAudioProcessorEditor (processor);
    }
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new torvek::TorvekAudioProcessor (makeEditor);
}
