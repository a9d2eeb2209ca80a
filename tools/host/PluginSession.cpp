/*
 * Wraps one VST3 or LV2 plug-in, loaded through JUCE's hosting, for offline use. load finds the
 * plug-in, creates an instance at the settle rate and block size, and hands both the format
 * manager and the instance to the session, which destroys the instance first. Parameters are
 * addressed by textual IDs recovered from each format's native IDs. findParameter,
 * unknownParameter and describe all go through getParameterId and skip the format's bypass
 * parameter, which only setBypass reaches. settle and render each run one prepareToPlay,
 * processBlock, releaseResources cycle, and render switches the bypass on again when setBypass
 * last switched it on.
 */
#include "PluginSession.h"

#include <cmath>

namespace torvek
{
    namespace
    {
        // Used both when load creates the instance and for settle's single block of silence.
        constexpr double settleSampleRate = 48000.0;
        constexpr int settleBlockSize = 64;

        // Removes spaces only; tabs and other blanks stay.
        juce::String withoutBlanks (const juce::String& text)
        {
            return text.removeCharacters (" ");
        }

        /** The number JUCE's VST3 client gives a parameter with this textual ID. */
        juce::uint32 vst3NumberForId (const juce::String& id)
        {
            // Clearing the top bit keeps the result from 0 to 2147483647. Its decimal text is
            // compared with a hosted parameter's ID.
            return (juce::uint32) id.hashCode() & 0x7fffffffu;
        }

        juce::String describeLocation (PluginSession::Format format, const juce::String& location)
        {
            return format == PluginSession::Format::vst3 ? "VST3 bundle " + location
                                                          : "LV2 plug-in <" + location + ">";
        }

        /** The format's own switch, which the plug-in does not declare. */
        bool isBypassOf (const juce::AudioPluginInstance& instance, const juce::AudioProcessorParameter& parameter)
        {
            // Compares identity, not ID.
            return instance.getBypassParameter() == &parameter;
        }
    }

    std::unique_ptr<PluginSession> PluginSession::load (Format format, const juce::String& location, juce::String& error)
    {
        auto manager = std::make_unique<juce::AudioPluginFormatManager>();
        juce::AudioPluginFormat* pluginFormat = nullptr;
        auto identifier = location;

        if (format == Format::vst3)
        {
            // The bundle is checked for existence first, to give a clearer message than the
            // format's lookup would.
            const auto bundle = juce::File::getCurrentWorkingDirectory().getChildFile (location);

            if (! bundle.exists())
            {
                error = "cannot load " + describeLocation (format, location) + ": no such file or folder";
                return {};
            }

            identifier = bundle.getFullPathName();
            pluginFormat = new juce::VST3PluginFormat();
        }
        else
        {
            // JUCE's LV2 host reads the bundles in ~/.lv2, /usr/lib/lv2 and /usr/local/lib/lv2
            // here (their descriptions only; nothing is instantiated but the plug-in asked for).
            pluginFormat = new juce::LV2PluginFormat();
        }

        // The manager takes ownership of the format object, so pluginFormat stays valid while the
        // manager lives.
        manager->addFormat (pluginFormat);

        juce::OwnedArray<juce::PluginDescription> found;
        // For VST3 the identifier is the full bundle path. For LV2 it is the URI as given. When
        // several types are found, only the first is instantiated.
        pluginFormat->findAllTypesForFile (found, identifier);

        if (found.isEmpty())
        {
            error = "cannot load " + describeLocation (format, location) + ": "
                  + (format == Format::vst3 ? juce::String ("it holds no VST3 plug-in this host can load")
                                            : juce::String ("no such plug-in in ~/.lv2, /usr/lib/lv2 or /usr/local/lib/lv2"));
            return {};
        }

        juce::String creationError;
        // Created at 48000 Hz with 64-sample blocks; render prepares again with the real rate and
        // block size.
        auto instance = manager->createPluginInstance (*found.getFirst(), settleSampleRate, settleBlockSize, creationError);

        if (instance == nullptr)
        {
            error = "cannot load " + describeLocation (format, location) + ": "
                  + (creationError.isNotEmpty() ? creationError : juce::String ("the plug-in could not be instantiated"));
            return {};
        }

        // Built with new because the constructor is private and make_unique cannot reach it.
        return std::unique_ptr<PluginSession> (new PluginSession (std::move (manager), std::move (instance), format));
    }

    PluginSession::PluginSession (std::unique_ptr<juce::AudioPluginFormatManager> manager, std::unique_ptr<juce::AudioPluginInstance> pluginInstance, Format pluginFormat)
        : formatManager (std::move (manager))
        , instance (std::move (pluginInstance))
        , format (pluginFormat)
    {
        // Tells the plug-in that processing is offline.
        instance->setNonRealtime (true);
    }

    PluginSession::~PluginSession()
    {
        // The instance must go before the format that loaded its module.
        instance.reset();
        formatManager.reset();
    }

    juce::String PluginSession::getPluginName() const { return instance->getName(); }

    juce::String PluginSession::getFormatName() const { return format == Format::vst3 ? "VST3" : "LV2"; }

    //==============================================================================
    juce::String PluginSession::setLayout (Layout layout)
    {
        // Only the main buses (index 0) are changed; other buses keep their sets. Input is stereo
        // only for stereo, and output is mono only for mono, so monoToStereo gives mono in and
        // stereo out.
        const auto mono = juce::AudioChannelSet::mono();
        const auto stereo = juce::AudioChannelSet::stereo();

        auto requested = instance->getBusesLayout();

        if (requested.inputBuses.isEmpty() || requested.outputBuses.isEmpty())
            return "the plug-in has no main input or output bus";

        requested.inputBuses.getReference (0) = layout == Layout::stereo ? stereo : mono;
        requested.outputBuses.getReference (0) = layout == Layout::mono ? mono : stereo;

        // An unchanged layout is not sent to the plug-in again.
        if (requested == instance->getBusesLayout())
            return {};

        if (! instance->setBusesLayout (requested))
        {
            const auto name = layout == Layout::mono ? "mono" : layout == Layout::monoToStereo ? "mono-to-stereo" : "stereo";
            return juce::String ("the ") + getFormatName() + " plug-in does not accept the " + name + " layout";
        }

        return {};
    }

    int PluginSession::getNumInputChannels() const { return instance->getMainBusNumInputChannels(); }

    int PluginSession::getNumOutputChannels() const { return instance->getMainBusNumOutputChannels(); }

    //==============================================================================
    juce::String PluginSession::getParameterId (juce::AudioProcessorParameter& parameter) const
    {
        // A parameter that is not a hosted one falls back to its index as text.
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (&parameter);
        const auto nativeId = hosted != nullptr ? hosted->getParameterID() : juce::String (parameter.getParameterIndex());

        if (format == Format::vst3)
        {
            // For example, a parameter named "Drive Amount" gives "DriveAmount". It is taken only
            // if hashing it reproduces the native number; otherwise the number is returned.
            const auto candidate = withoutBlanks (parameter.getName (1024));

            if (juce::String (vst3NumberForId (candidate)) == nativeId)
                return candidate;

            return nativeId;
        }

        // JUCE's LV2 client names each parameter's property "<plug-in URI>:<ID>", and JUCE's LV2
        // host reports it as "des:<property URI>".
        const auto property = nativeId.startsWith ("des:") ? nativeId.substring (4) : nativeId;
        // For example, with plug-in URI u, "des:u:gain" becomes "u:gain" and then "gain". A
        // property without the prefix is returned as it stands.
        const auto prefix = instance->getPluginDescription().fileOrIdentifier + ":";

        if (property.startsWith (prefix))
            return property.substring (prefix.length());

        return property;
    }

    // Linear search in parameter order; the first match wins.
    juce::AudioProcessorParameter* PluginSession::findParameter (const juce::String& id) const
    {
        for (auto* parameter : instance->getParameters())
        {
            if (isBypassOf (*instance, *parameter))
                continue;

            if (getParameterId (*parameter) == id)
                return parameter;

            // An ID that is not derived from the name is still found by its number.
            if (format == Format::vst3)
                if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
                    if (hosted->getParameterID() == juce::String (vst3NumberForId (id)))
                        return parameter;
        }

        return nullptr;
    }

    juce::String PluginSession::unknownParameter (const juce::String& id) const
    {
        // Lists every non-bypass parameter ID, so the message shows the caller which IDs exist.
        juce::StringArray known;

        for (auto* parameter : instance->getParameters())
            if (! isBypassOf (*instance, *parameter))
                known.add (getParameterId (*parameter));

        return "unknown parameter ID \"" + id + "\" (the plug-in has: " + known.joinIntoString (", ") + ")";
    }

    juce::String PluginSession::setParameter (const juce::String& id, double normalisedValue)
    {
        auto* parameter = findParameter (id);

        if (parameter == nullptr)
            return unknownParameter (id);

        // Rejects NaN, infinities and values outside 0 to 1; both 0 and 1 are accepted.
        if (! std::isfinite (normalisedValue) || normalisedValue < 0.0 || normalisedValue > 1.0)
            return "the value for " + id + " must be a normalised number from 0 to 1";

        parameter->setValue ((float) normalisedValue);
        return {};
    }

    juce::String PluginSession::setParameterUnchecked (const juce::String& id, double value)
    {
        auto* parameter = findParameter (id);

        if (parameter == nullptr)
            return unknownParameter (id);

        // The double is narrowed to float with no check.
        parameter->setValue ((float) value);
        return {};
    }

    juce::String PluginSession::setBypass (bool bypassed)
    {
        auto* bypass = instance->getBypassParameter();

        if (bypass == nullptr)
            return "the " + getFormatName() + " plug-in has no bypass switch";

        // Remembered so that render can switch it on again after prepareToPlay.
        bypass->setValue (bypassed ? 1.0f : 0.0f);
        bypassSwitchedOn = bypassed;
        return {};
    }

    juce::String PluginSession::setParameterFromText (const juce::String& id, const juce::String& text)
    {
        auto* parameter = findParameter (id);

        if (parameter == nullptr)
            return unknownParameter (id);

        parameter->setValue (parameter->getValueForText (text));
        return {};
    }

    //==============================================================================
    juce::String PluginSession::loadState (const juce::File& file)
    {
        // Checks in order: the file exists, it can be read, it is not empty, and it holds state of
        // this session's format. Each check has its own message.
        juce::MemoryBlock state;

        if (! file.existsAsFile())
            return "cannot read state file " + file.getFullPathName() + ": no such file";

        if (! file.loadFileAsData (state))
            return "cannot read state file " + file.getFullPathName();

        if (state.isEmpty())
            return "cannot read state file " + file.getFullPathName() + ": it is empty";

        // Both formats ignore a state they cannot parse without saying so: check it first.
        if (format == Format::vst3)
        {
            // A VST3 state must be JUCE's binary-wrapped XML whose root tag is VST3PluginState.
            const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());

            if (xml == nullptr || ! xml->hasTagName ("VST3PluginState"))
                return "state file " + file.getFullPathName() + " holds no VST3 plug-in state";
        }
        else if (! state.toString().contains ("<" + instance->getPluginDescription().fileOrIdentifier + ">"))
        {
            // An LV2 state is accepted only if its text contains this plug-in's URI in angle
            // brackets.
            return "state file " + file.getFullPathName() + " holds no LV2 plug-in state";
        }

        // setStateInformation reports nothing, so the checks above are the only ones made.
        instance->setStateInformation (state.getData(), (int) state.getSize());
        return {};
    }

    juce::String PluginSession::saveState (const juce::File& file)
    {
        // The state is taken before the path is checked. The file is written only if its parent
        // folder exists and the path is not a folder.
        juce::MemoryBlock state;
        instance->getStateInformation (state);

        if (! file.getParentDirectory().isDirectory())
            return "cannot write state file " + file.getFullPathName() + ": its folder does not exist";

        if (file.isDirectory() || ! file.replaceWithData (state.getData(), state.getSize()))
            return "cannot write state file " + file.getFullPathName();

        return {};
    }

    //==============================================================================
    void PluginSession::settle()
    {
        // The buffer is as wide as the larger of the total input and output channel counts,
        // because processBlock uses one buffer for both.
        const int channels = juce::jmax (instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels());
        juce::AudioBuffer<float> silence (channels, settleBlockSize);
        juce::MidiBuffer midi;

        silence.clear();
        // Released again afterwards, so render can prepare the plug-in with its own rate and block
        // size.
        instance->prepareToPlay (settleSampleRate, settleBlockSize);
        instance->processBlock (silence, midi);
        instance->releaseResources();
    }

    juce::var PluginSession::describe() const
    {
        // The DynamicObject is owned by the var it is wrapped in at the end.
        auto* root = new juce::DynamicObject();
        root->setProperty ("name", getPluginName());
        root->setProperty ("format", getFormatName());
        root->setProperty ("inputChannels", getNumInputChannels());
        root->setProperty ("outputChannels", getNumOutputChannels());
        root->setProperty ("tailSeconds", instance->getTailLengthSeconds());

        juce::Array<juce::var> list;

        for (auto* parameter : instance->getParameters())
        {
            if (isBypassOf (*instance, *parameter))
                continue;

            auto* entry = new juce::DynamicObject();
            // Counts only non-bypass parameters, so it may differ from the parameter's own index.
            entry->setProperty ("index", list.size());
            entry->setProperty ("id", getParameterId (*parameter));
            entry->setProperty ("name", parameter->getName (1024));
            entry->setProperty ("default", (double) parameter->getDefaultValue());
            entry->setProperty ("defaultText", parameter->getText (parameter->getDefaultValue(), 1024));
            entry->setProperty ("value", (double) parameter->getValue());
            entry->setProperty ("valueText", parameter->getCurrentValueAsText());
            list.add (juce::var (entry));
        }

        root->setProperty ("parameters", list);
        return juce::var (root);
    }

    //==============================================================================
    juce::AudioBuffer<float> PluginSession::render (const juce::AudioBuffer<float>& input, double sampleRate, int blockSize)
    {
        // For example, 1000 samples in blocks of 512 give blocks of 512 and 488 samples.
        const int numIn = getNumInputChannels();
        const int numOut = getNumOutputChannels();
        const int total = input.getNumSamples();
        const int channels = juce::jmax (instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels());
        jassert (input.getNumChannels() == numIn);

        juce::AudioBuffer<float> output (numOut, total);
        // Allocated once; each pass works on a view of its first length samples.
        juce::AudioBuffer<float> block (channels, blockSize);
        juce::MidiBuffer midi;

        instance->prepareToPlay (sampleRate, blockSize);

        // JUCE's LV2 host makes the plug-in anew in prepareToPlay, from a state that does not
        // hold a bypass switched since the last block: switch it again.
        if (bypassSwitchedOn)
            if (auto* bypass = instance->getBypassParameter())
                bypass->setValue (1.0f);

        for (int start = 0; start < total; start += blockSize)
        {
            const int length = juce::jmin (blockSize, total - start);
            // Wraps block's channel pointers without copying them.
            juce::AudioBuffer<float> view (block.getArrayOfWritePointers(), channels, length);

            // Cleared so that channels beyond the inputs start silent and nothing from the
            // previous block remains.
            view.clear();

            for (int channel = 0; channel < numIn; ++channel)
                view.copyFrom (channel, 0, input, channel, start, length);

            midi.clear();
            instance->processBlock (view, midi);

            // Only the main output channels are copied into the result.
            for (int channel = 0; channel < numOut; ++channel)
                output.copyFrom (channel, start, view, channel, 0, length);
        }

        // Released after the last block. A later render or settle prepares the plug-in again.
        instance->releaseResources();
        return output;
    }
}
