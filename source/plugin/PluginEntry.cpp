#include "engine/TorvekAudioProcessor.h"

namespace
{
    juce::AudioProcessorEditor* makeEditor (torvek::TorvekAudioProcessor& processor)
    {
        // Until the plug-in's own window exists, hosts get JUCE's generic parameter editor.
        return new juce::GenericAudioProcessorEditor (processor);
    }
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new torvek::TorvekAudioProcessor (makeEditor);
}
