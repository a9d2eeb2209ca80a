#pragma once

#include "engine/AttackReleaseEnvelope.h"
#include "engine/Biquad.h"
#include "engine/GainComputer.h"
#include "engine/LibmReplica.h"
#include "engine/LinearRamp.h"
#include "engine/MeterSlots.h"
#include "engine/NoiseRandom.h"
#include "engine/ParameterSpecs.h"
#include "engine/PitchDropOscillator.h"
#include "engine/SampleBlockFifo.h"
#include "presets/PresetLibrary.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

namespace torvek
{
    /** The object the host talks to: buses, the 18 parameters, the audio path, the state block
        and the hand-over of meter values and spectrum samples to the editor. */
    class TorvekAudioProcessor : public juce::AudioProcessor
        , public juce::ChangeBroadcaster
    {
    public:
        /** The editor lives in its own library, so the engine builds and tests without GUI code:
            the plug-in entry point hands the processor a way to make it. */
        using EditorFactory = juce::AudioProcessorEditor* (*) (TorvekAudioProcessor&);

        /** presetRoots are the application-data folders the preset folders live in; tests pass
            temporary ones. */
        explicit TorvekAudioProcessor (EditorFactory editorFactory = nullptr,
            const PresetFolders::Roots& presetRoots = PresetFolders::Roots::system());
        ~TorvekAudioProcessor() override;

        //==============================================================================
        const juce::String getName() const override;

        void prepareToPlay (double hostSampleRate, int maximumExpectedSamplesPerBlock) override;
        void releaseResources() override;
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
        using juce::AudioProcessor::processBlock;

        /** Bypassed, every output carries the dry input, in every layout. */
        void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
        using juce::AudioProcessor::processBlockBypassed;

        double getTailLengthSeconds() const override;
        bool acceptsMidi() const override;
        bool producesMidi() const override;
        bool isMidiEffect() const override;

        juce::AudioProcessorEditor* createEditor() override;
        bool hasEditor() const override;

        int getNumPrograms() override;
        int getCurrentProgram() override;
        void setCurrentProgram (int index) override;
        const juce::String getProgramName (int index) override;
        void changeProgramName (int index, const juce::String& newName) override;

        void getStateInformation (juce::MemoryBlock& destData) override;
        void setStateInformation (const void* data, int sizeInBytes) override;

        bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

        //==============================================================================
        /** Appends the state block to dest; the preset form leaves out the current preset. */
        void writeState (juce::MemoryBlock& dest, bool forPreset);

        /** Applies a state block; see the state block's rules for what a read may change. */
        void readState (const void* data, int sizeInBytes, bool forPreset);

        /** The parameter of a parameter-table row. */
        juce::RangedAudioParameter& parameterAt (int row) const noexcept { return *parameters[(size_t) row]; }

        /** Whether the audio path runs its compilation for processors with fused multiply-add
            instructions (the default where the processor has them). Both give the same output;
            tests switch to compare them. */
        void useFusedMultiplyAddInstructions (bool shouldUse) noexcept { fmaInstructions = shouldUse && hasFmaInstructions(); }

        /** Reseeds the noise source, for renders that must repeat exactly (tests, offline tools). */
        void setNoiseSeed (juce::int64 seed) noexcept { noiseRandom.setSeed (seed); }

        //==============================================================================
        // Read by the editor on the message thread.
        MeterSlots meterSlots;
        SampleBlockFifo& getSampleFifo() noexcept { return sampleFifo; }
        double getSampleRate() const noexcept { return sampleRate.load (std::memory_order_relaxed); }
        float getNoiseAmplitude() const noexcept { return noiseAmplitude.load (std::memory_order_relaxed); }
        float getOscillatorFrequency() const noexcept { return oscillator.getCurrentFrequency(); }

        /** The preset library; the editor hands it to the preset manager. */
        PresetLibrary& getPresetLibrary() noexcept { return presetLibrary; }

        /** The trigger lock: while set, reading a state leaves the four trigger parameters alone.
            No host parameter; it travels in the state block. */
        std::atomic<bool> trigLock { false };

        static constexpr int fifoBlocks = 30;

    private:
        void updateParameterTargets() noexcept;
        float readParameterValue (int row) noexcept;
        void noteIfFinite (int row, float valueInUnit) noexcept;
        float finiteParameterValue (int row) const noexcept;
        bool hasLayoutChannels (const juce::AudioBuffer<float>& buffer) const noexcept;
        bool anyRampRunning (std::initializer_list<int> rows) const noexcept;
        void advanceTriggerSettings() noexcept;
        void advanceOscillatorSettings() noexcept;
        void advanceNoiseSettings() noexcept;
        void makeNoiseFilters() noexcept;
        void clearNonFiniteState() noexcept;
        void processChunk (float* channel0, float* channel1, int numSamples, bool stereoIn, bool stereoOut, bool solo, int fifoBlockLength) noexcept;
        void processChunkWithFma (float* channel0, float* channel1, int numSamples, bool stereoIn, bool stereoOut, bool solo, int fifoBlockLength) noexcept;
        void processChunkPortable (float* channel0, float* channel1, int numSamples, bool stereoIn, bool stereoOut, bool solo, int fifoBlockLength) noexcept;
        void renderChunk (float* channel0, float* channel1, int numSamples, bool stereoIn, bool stereoOut, bool solo, int fifoBlockLength) noexcept;
        void runStagesSampleBySample (int numSamples) noexcept;
        void runStagesAtRest (int numSamples) noexcept;
        void runStagesAtRestWithFma (int numSamples) noexcept;
        void runStagesAtRestPortable (int numSamples) noexcept;
        void runMiddleStagesAtRest (size_t begin, size_t end, size_t nextEnd) noexcept;
        void reduceLevelsAtRest (size_t begin, size_t end) noexcept;
        std::array<std::int32_t, 2> glideLengths() const noexcept;
        LinearRamp& ramp (int row) noexcept { return parameterRamps[(size_t) row]; }

        //==============================================================================
        AttackReleaseEnvelope oscillatorEnvelope;
        AttackReleaseEnvelope noiseEnvelope;
        NoiseRandom noiseRandom;
        StereoBiquad noiseLowCut, noiseHighCut; // left and right lanes
        double noiseFilterSampleRate = 0.0;
        float noiseLowCutFrequency = 20.0f;
        float noiseHighCutFrequency = 20000.0f;
        std::atomic<float> noiseAmplitude { 0.0f };
        PitchDropOscillator oscillator;
        std::atomic<double> sampleRate { 0.0 };
        Biquad triggerBandPassA, triggerBandPassB;
        GainComputer gainComputer;
        std::array<LinearRamp, numParameters> parameterRamps;
        SampleBlockFifo sampleFifo { fifoBlocks };
        PresetLibrary presetLibrary;

        // Whether audio may be processed yet, and what lets the audio path skip work whose
        // result would not change.
        bool prepared = false;
        float designedTrigFrequency = 0.0f, designedTrigWidth = 0.0f;
        float trigLevelDb = 0.0f, trigLevelGain = 1.0f;
        float oscillatorGainDb = 0.0f, oscillatorGainLinear = 1.0f;
        float noiseGainDb = 0.0f, noiseGainLinear = 1.0f, noiseWidth = 1.0f;
        float outputGainDb = 0.0f, outputGainLinear = 1.0f;

        // The audio path runs stage by stage over chunks of at most this many samples, a common
        // host block: the chunk's arrays stay in the first-level cache, and the work done once
        // per chunk (settings, register copies, meters) is spread over many samples.
        static constexpr int chunkSize = 256;
        std::array<float, chunkSize> detection {}, trigger {}, oscillatorOut {}, noiseOutLeft {}, noiseOutRight {};
        std::array<float, chunkSize> band {}, smoothed {}, oscillatorAmplitude {}, oscillatorPhase {}, noiseAmplitudes {}, fifoSamples {};
        std::array<float, chunkSize> outputGains {}, power {}, levels {}, gains {};
        std::array<std::array<std::uint32_t, chunkSize>, 3> randomBits {};
        std::array<std::array<float, chunkSize>, 3> noiseNumbers {};
        float triggerMax = 0.0f, oscillatorMax = 0.0f, noiseMax = 0.0f;

        // Whether this processor may use the fused multiply-add instructions: the envelopes'
        // fused multiply-adds then cost one instruction instead of a library call.
        static bool hasFmaInstructions() noexcept;
        bool fmaInstructions = hasFmaInstructions();

        // Whether the compilation for fused multiply-add instructions may take its logarithms,
        // powers and cosines several at a time: only where that gives the library's very values.
        const bool libmReplica = LibmReplica::isExact();

        std::array<juce::RangedAudioParameter*, numParameters> parameters {};

        // Each row's last finite value in its unit, which the audio path keeps using while a
        // host or a typed text has left the parameter not a number. Written wherever a
        // parameter is given a finite value and by the audio path; read by the audio path and
        // by getTailLengthSeconds on the host's thread.
        std::array<std::atomic<float>, numParameters> lastFiniteValues;

        /** Notes every finite value a parameter is given, on whichever thread gives it, so that
            a non-finite one falls back on it even when no block ran in between. */
        struct FiniteValueListener final : juce::AudioProcessorParameter::Listener
        {
            explicit FiniteValueListener (TorvekAudioProcessor& processor) : owner (processor) {}
            void parameterValueChanged (int parameterIndex, float newValue) override;
            void parameterGestureChanged (int, bool) override {}

            TorvekAudioProcessor& owner;
        };

        FiniteValueListener finiteValueListener { *this };

        EditorFactory editorFactory = nullptr;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorvekAudioProcessor)
    };
}
