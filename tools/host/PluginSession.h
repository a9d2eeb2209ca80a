#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace torvek
{
    /** One plug-in instance loaded through JUCE's own hosting, driven offline.

        Every operation that can fail returns an error message, empty on success. */
    class PluginSession
    {
    public:
        enum class Format
        {
            vst3,
            lv2
        };

        enum class Layout
        {
            mono,         // one channel in, one out
            monoToStereo, // one in, two out
            stereo        // two in, two out
        };

        /** Loads a VST3 bundle by path or an LV2 plug-in by URI. */
        static std::unique_ptr<PluginSession> load (Format format, const juce::String& location, juce::String& error);

        ~PluginSession();

        juce::String getPluginName() const;

        juce::String getFormatName() const;

        /** The loaded plug-in itself, for commands that drive it beyond this class (its editor,
            real-time playback). */
        juce::AudioPluginInstance& getInstance() noexcept { return *instance; }

        juce::String setLayout (Layout layout);
        int getNumInputChannels() const;
        int getNumOutputChannels() const;

        /** The parameter's textual ID as the plug-in declares it. VST3 carries only a number
            derived from the ID, so there the name with its blanks removed is taken when it
            gives that very number, and the number itself otherwise. */
        juce::String getParameterId (juce::AudioProcessorParameter& parameter) const;

        /** Sets a parameter's normalised value, as the host format exposes it (0 to 1). */
        juce::String setParameter (const juce::String& id, double normalisedValue);

        /** Passes any value on as it is, also one that is not finite or not from 0 to 1, as a
            faulty host might. */
        juce::String setParameterUnchecked (const juce::String& id, double value);

        /** Switches the format's own bypass. */
        juce::String setBypass (bool bypassed);

        /** Sets a parameter from a text in its unit, parsed by the plug-in. */
        juce::String setParameterFromText (const juce::String& id, const juce::String& text);

        juce::String loadState (const juce::File& file);
        juce::String saveState (const juce::File& file);

        /** Processes one short block of silence, so that values set on one side of the host
            format (parameter changes, a restored state) have reached the other. */
        void settle();

        /** Name, format, the tail the format reports and every parameter (index, ID, name,
            default and current normalised values and their texts), for printing as JSON. */
        juce::var describe() const;

        /** Renders the whole input through the plug-in, blockSize samples at a time (the last
            block may be shorter). The input must have getNumInputChannels() channels. */
        juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input, double sampleRate, int blockSize);

    private:
        PluginSession (std::unique_ptr<juce::AudioPluginFormatManager>, std::unique_ptr<juce::AudioPluginInstance>, Format);

        juce::AudioProcessorParameter* findParameter (const juce::String& id) const;
        juce::String unknownParameter (const juce::String& id) const;

        std::unique_ptr<juce::AudioPluginFormatManager> formatManager;
        std::unique_ptr<juce::AudioPluginInstance> instance;
        Format format;
        bool bypassSwitchedOn = false;

        JUCE_DECLARE_NON_COPYABLE (PluginSession)
    };
}
