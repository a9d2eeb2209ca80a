#include "engine/TorvekAudioProcessor.h"

#include "engine/StateBlock.h"
#include "engine/TriggerBand.h"

#include <cmath>

#if defined(__GNUC__) || defined(__clang__)
 #define TORVEK_ALWAYS_INLINE inline __attribute__ ((always_inline))
#else
 #define TORVEK_ALWAYS_INLINE inline
#endif

// The chunk's code is compiled twice, once for processors with fused multiply-add
// instructions; which one runs is decided once, from the processor in use.
#if JUCE_INTEL && (defined(__GNUC__) || defined(__clang__))
 #define TORVEK_FMA_DISPATCH 1
 #define TORVEK_TARGET_FMA __attribute__ ((target ("fma")))
#else
 #define TORVEK_FMA_DISPATCH 0
 #define TORVEK_TARGET_FMA
#endif

// At rest the filters' snap of tiny outputs and the envelopes' choice of coefficient stay
// predicted branches rather than selects in the recurrences; with moving settings selects do
// better.
#if defined(__GNUC__) && ! defined(__clang__)
 #define TORVEK_BRANCHES __attribute__ ((optimize ("no-if-conversion", "no-if-conversion2")))
#else
 #define TORVEK_BRANCHES
#endif

namespace torvek
{
    namespace
    {
        /** Every decibel gain of the audio path, in single precision (ln 10 / 20 as a float). */
        inline float dBToGain (float dB) noexcept
        {
            return std::exp (dB * 0.115129255f);
        }

        /** dBToGain, computed again only when the dB value moved. */
        inline float cachedGain (float dB, float& lastDb, float& lastGain) noexcept
        {
            if (dB != lastDb)
            {
                lastDb = dB;
                lastGain = dBToGain (dB);
            }

            return lastGain;
        }

        /** Runs one stage of the audio path over a chunk. A stage first advances its ramps and
            applies them (filter designs, envelope times, gains), then runs its signal path.
            Ramps never depend on the signal, so advancing them ahead of the signal path within
            a sample changes nothing; and a ramp at rest returns its target unchanged, so when
            all of a stage's ramps are at rest their values are applied once for the chunk. */
        template <typename Advance, typename Body>
        inline void runStage (bool moving, int numSamples, Advance&& advance, Body&& body) noexcept
        {
            if (moving)
            {
                for (int i = 0; i < numSamples; ++i)
                {
                    advance();
                    body ((size_t) i);
                }
            }
            else
            {
                advance();

                for (int i = 0; i < numSamples; ++i)
                    body ((size_t) i);
            }
        }

        /** The largest magnitude, as jmax (peak, |value|) over the values in order from 0 would
            give: a NaN never becomes the peak, and every magnitude is at least +0, so the order
            in which they are compared does not matter. */
        inline float peakOfMagnitudes (const float* values, int count) noexcept
        {
            float peak = 0.0f;
            int i = 0;
#if JUCE_INTEL
            const __m128 sign = _mm_set1_ps (-0.0f);
            __m128 peaks = _mm_setzero_ps();

            // maxps keeps its second operand when the first is a NaN.
            for (; i + 4 <= count; i += 4)
                peaks = _mm_max_ps (_mm_andnot_ps (sign, _mm_loadu_ps (values + i)), peaks);

            alignas (16) float lanes[4];
            _mm_store_ps (lanes, peaks);

            for (float lane : lanes)
                peak = juce::jmax (peak, lane);
#endif
            for (; i < count; ++i)
                peak = juce::jmax (peak, std::abs (values[i]));

            return peak;
        }

        /** GainComputer::gainExponent of each value; the square root an instruction rounds
            exactly as the library's does, four at a time where the processor has them. */
        inline void gainExponents (const float* envelopes, float* out, size_t count) noexcept
        {
            size_t i = 0;
#if JUCE_INTEL
            for (; i + 4 <= count; i += 4)
                _mm_storeu_ps (out + i, _mm_div_ps (_mm_sub_ps (_mm_setzero_ps(), _mm_sqrt_ps (_mm_loadu_ps (envelopes + i))), _mm_set1_ps (20.0f)));
#endif
            for (; i < count; ++i)
                out[i] = GainComputer::gainExponent (envelopes[i]);
        }

        inline bool isUsableSampleRate (double rate) noexcept
        {
            return std::isfinite (rate) && rate > 0.0;
        }

        float currentValueInUnit (const juce::RangedAudioParameter& parameter, const ParameterSpec& spec) noexcept
        {
            if (auto* floatParameter = dynamic_cast<const juce::AudioParameterFloat*> (&parameter))
                return floatParameter->get();

            return parameter.getValue() * (spec.max - spec.min) + spec.min;
        }
    }

    TorvekAudioProcessor::TorvekAudioProcessor (EditorFactory factory, const PresetFolders::Roots& presetRoots)
        : juce::AudioProcessor (BusesProperties()
                                    .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                    .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
        , presetLibrary ("torvekpreset", 0, "group.vimbrelle.torvek", "Factory Presets", "User Presets", presetRoots)
        , editorFactory (factory)
    {
        trigLock.store (false);
        meterSlots.clearAll();

        for (const auto& spec : parameterSpecs)
        {
            const auto mapping = mappingFor (spec.index);
            auto parameter = createParameterFromSpec (spec, mapping.from0To1, mapping.to0To1);
            parameters[(size_t) spec.index] = parameter.get();
            addParameter (parameter.release());
        }

        for (const auto& spec : parameterSpecs)
        {
            if (spec.isFloat())
                parameterRamps[(size_t) spec.index].setAtRest (spec.defaultValue, 256);

            lastFiniteValues[(size_t) spec.index].store (currentValueInUnit (parameterAt (spec.index), spec));
            parameterAt (spec.index).addListener (&finiteValueListener);
        }

        // Marks where the default sound comes from; nothing is loaded.
        presetLibrary.selectPresetByName ("General", "Default");
    }

    TorvekAudioProcessor::~TorvekAudioProcessor()
    {
        for (auto* parameter : parameters)
            parameter->removeListener (&finiteValueListener);
    }

    void TorvekAudioProcessor::FiniteValueListener::parameterValueChanged (int parameterIndex, float)
    {
        if (juce::isPositiveAndBelow (parameterIndex, numParameters))
            owner.noteIfFinite (parameterIndex, currentValueInUnit (owner.parameterAt (parameterIndex), parameterSpecs[(size_t) parameterIndex]));
    }

    //==============================================================================
    const juce::String TorvekAudioProcessor::getName() const { return "Torvek"; }

    double TorvekAudioProcessor::getTailLengthSeconds() const
    {
        // Once the input stops, each layer falls exponentially with its release time as the
        // time constant; the slower one is heard longest. ln (10^4) time constants take it
        // 80 dB down.
        const float slowerReleaseMs = juce::jmax (finiteParameterValue (Param::oscillatorReleaseTime),
            finiteParameterValue (Param::noiseReleaseTime));
        return (double) slowerReleaseMs * 0.001 * std::log (10000.0);
    }

    bool TorvekAudioProcessor::acceptsMidi() const { return false; }
    bool TorvekAudioProcessor::producesMidi() const { return false; }
    bool TorvekAudioProcessor::isMidiEffect() const { return false; }

    juce::AudioProcessorEditor* TorvekAudioProcessor::createEditor()
    {
        return editorFactory != nullptr ? editorFactory (*this) : nullptr;
    }

    bool TorvekAudioProcessor::hasEditor() const { return editorFactory != nullptr; }

    int TorvekAudioProcessor::getNumPrograms() { return 1; }
    int TorvekAudioProcessor::getCurrentProgram() { return 0; }
    void TorvekAudioProcessor::setCurrentProgram (int) {}

    // VST3 validators refuse a program without a name.
    const juce::String TorvekAudioProcessor::getProgramName (int) { return "Default"; }

    void TorvekAudioProcessor::changeProgramName (int, const juce::String&) {}

    void TorvekAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
    {
        writeState (destData, false);
    }

    void TorvekAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
    {
        readState (data, sizeInBytes, false);
    }

    bool TorvekAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
    {
        const auto in = layouts.getMainInputChannelSet();
        const auto out = layouts.getMainOutputChannelSet();
        const auto mono = juce::AudioChannelSet::mono();
        const auto stereo = juce::AudioChannelSet::stereo();

        return (in == mono && out == mono) || (in == mono && out == stereo) || (in == stereo && out == stereo);
    }

    //==============================================================================
    void TorvekAudioProcessor::writeState (juce::MemoryBlock& dest, bool forPreset)
    {
        StateBlock block;

        for (int row = 0; row < numParameters; ++row)
            block.values[(size_t) row] = parameterAt (row).getValue();

        block.lock = trigLock.load (std::memory_order_relaxed);

        // A host project also names the preset its state came from.
        if (! forPreset)
            if (const auto hashes = presetLibrary.getCurrentPresetHashes())
                block.preset = PresetHashes { hashes->first, hashes->second };

        block.appendTo (dest);
    }

    void TorvekAudioProcessor::readState (const void* data, int sizeInBytes, bool forPreset)
    {
        const auto block = ParsedStateBlock::parse (data, sizeInBytes);

        if (block.recognised)
        {
            // The lock protects the trigger settings from the very block that may clear it.
            const bool lockedBefore = trigLock.load (std::memory_order_relaxed);

            for (int row = 0; row < block.numValues; ++row)
            {
                // The solo switch is a listening aid, never part of a sound.
                if (row == Param::trigSolo)
                    continue;

                if (row < Param::trigSolo && lockedBefore)
                    continue;

                if (const auto value = restoredValue (row, block.values[(size_t) row], block.revision))
                    parameterAt (row).setValueNotifyingHost (*value);
            }

            if (! forPreset)
            {
                if (block.lock.has_value())
                    trigLock.store (*block.lock, std::memory_order_relaxed);

                if (block.preset.has_value())
                    presetLibrary.restoreCurrentPresetByHash (block.preset->category, block.preset->preset);
            }
        }

        sendChangeMessage();
    }

    //==============================================================================
    std::array<std::int32_t, 2> TorvekAudioProcessor::glideLengths() const noexcept
    {
        // Half the attack time and the whole release time, in whole samples of the envelope's rate.
        const float rate = oscillatorEnvelope.getSampleRate();
        const auto attackSamples = (std::int32_t) (oscillatorEnvelope.getAttackMs() * rate * 0.001f);
        const auto attack = (std::int32_t) ((double) attackSamples * 0.5);
        const auto release = (std::int32_t) (oscillatorEnvelope.getReleaseMs() * rate * 0.001f);
        return { attack, release };
    }

    void TorvekAudioProcessor::makeNoiseFilters() noexcept
    {
        const double rate = noiseFilterSampleRate;
        const auto highPass = juce::IIRCoefficients::makeHighPass (rate, limitDesignFrequency ((double) noiseLowCutFrequency, rate));
        const auto lowPass = juce::IIRCoefficients::makeLowPass (rate, limitDesignFrequency ((double) noiseHighCutFrequency, rate));
        noiseLowCut.setCoefficients (highPass);
        noiseHighCut.setCoefficients (lowPass);
    }

    void TorvekAudioProcessor::prepareToPlay (double hostSampleRate, int)
    {
        // Without a usable rate nothing rate-dependent can be made: audio passes through
        // unchanged until a prepareToPlay with a usable rate.
        if (! isUsableSampleRate (hostSampleRate))
        {
            prepared = false;
            return;
        }

        // Everything runs at the host's own rate: raising low rates would detune and stretch.
        const double rate = hostSampleRate;
        sampleRate.store (rate, std::memory_order_relaxed);

        auto valueOf = [this] (int row) { return readParameterValue (row); };

        oscillatorEnvelope.setSampleRate (rate);
        oscillatorEnvelope.reset();
        oscillatorEnvelope.setAttackTime (valueOf (Param::oscillatorAttackTime));
        oscillatorEnvelope.setReleaseTime (valueOf (Param::oscillatorReleaseTime));

        noiseEnvelope.setSampleRate (rate);
        noiseEnvelope.reset();
        noiseEnvelope.setAttackTime (valueOf (Param::noiseAttackTime));
        noiseEnvelope.setReleaseTime (valueOf (Param::noiseReleaseTime));

        const auto glide = glideLengths();
        oscillator.prepare (glide[0], glide[1], rate, valueOf (Param::oscillatorFrequency));

        if (noiseFilterSampleRate != rate)
        {
            noiseFilterSampleRate = rate;
            makeNoiseFilters();
        }

        gainComputer.prepare (rate);

        for (const auto& spec : parameterSpecs)
            if (spec.isFloat())
                parameterRamps[(size_t) spec.index].snap();

        sampleFifo.setBlockSize (juce::jmin ((int) (rate * 0.023219954648526078), SampleBlockFifo::maxBlockSize));

        // The trigger band-pass is designed on the first sample.
        designedTrigFrequency = std::numeric_limits<float>::quiet_NaN();
        prepared = true;
    }

    void TorvekAudioProcessor::releaseResources() {}

    float TorvekAudioProcessor::readParameterValue (int row) noexcept
    {
        // JUCE lets a NaN through to a parameter (from a host, or a typed text); it must never
        // reach a ramp, a filter design or a conversion to an integer.
        const float value = currentValueInUnit (parameterAt (row), parameterSpecs[(size_t) row]);

        if (! std::isfinite (value))
            return lastFiniteValues[(size_t) row].load (std::memory_order_relaxed);

        noteIfFinite (row, value);
        return value;
    }

    void TorvekAudioProcessor::noteIfFinite (int row, float valueInUnit) noexcept
    {
        if (std::isfinite (valueInUnit))
            lastFiniteValues[(size_t) row].store (valueInUnit, std::memory_order_relaxed);
    }

    float TorvekAudioProcessor::finiteParameterValue (int row) const noexcept
    {
        const float value = currentValueInUnit (parameterAt (row), parameterSpecs[(size_t) row]);
        return std::isfinite (value) ? value : lastFiniteValues[(size_t) row].load (std::memory_order_relaxed);
    }

    void TorvekAudioProcessor::updateParameterTargets() noexcept
    {
        const auto steps = (std::int32_t) (getSampleRate() * 0.006);

        for (const auto& spec : parameterSpecs)
        {
            if (! spec.isFloat())
                continue;

            float v = readParameterValue (spec.index);

            // The floor percentage becomes a threshold in dB: 0 gives -80 dB, 1 gives 0 dB.
            if (spec.index == Param::trigFloor)
                v = (1.0f - v) * -80.0f;

            auto& ramp = parameterRamps[(size_t) spec.index];
            ramp.setRampLength (steps);
            ramp.setTarget (v);
        }
    }

    bool TorvekAudioProcessor::anyRampRunning (std::initializer_list<int> rows) const noexcept
    {
        for (int row : rows)
            if (parameterRamps[(size_t) row].isRunning())
                return true;

        return false;
    }

    void TorvekAudioProcessor::advanceTriggerSettings() noexcept
    {
        const float frequency = ramp (Param::trigFrequency).next();
        const float width = ramp (Param::trigWidth).next();

        // The design is a pure function of rate, frequency and width: making it again for
        // unchanged inputs would give the very same coefficients.
        if (frequency != designedTrigFrequency || width != designedTrigWidth)
        {
            designedTrigFrequency = frequency;
            designedTrigWidth = width;

            const double rate = getSampleRate();
            const auto coefficients = juce::IIRCoefficients::makeBandPass (rate,
                limitDesignFrequency ((double) frequency, rate),
                (double) trigBandQuality (width));
            triggerBandPassA.setCoefficients (coefficients);
            triggerBandPassB.setCoefficients (triggerBandPassA.getCoefficients());
        }

        gainComputer.setThreshold (ramp (Param::trigFloor).next());
        cachedGain (ramp (Param::trigLevel).next(), trigLevelDb, trigLevelGain);
    }

    void TorvekAudioProcessor::advanceOscillatorSettings() noexcept
    {
        const float full = ramp (Param::oscillatorFrequency).next();
        const float drop = ramp (Param::oscillatorPitchDrop).next();
        oscillator.setFrequencies (full, (full - 15.0f) * (1.0f - drop) + 15.0f);

        oscillator.setLowCutFrequency (ramp (Param::oscillatorLowCutFrequency).next());

        oscillatorEnvelope.setAttackTime (ramp (Param::oscillatorAttackTime).next());
        oscillatorEnvelope.setReleaseTime (ramp (Param::oscillatorReleaseTime).next());

        const auto glide = glideLengths();
        oscillator.setGlideLengths (glide[0], glide[1]);

        cachedGain (ramp (Param::oscillatorGain).next(), oscillatorGainDb, oscillatorGainLinear);
    }

    void TorvekAudioProcessor::advanceNoiseSettings() noexcept
    {
        noiseEnvelope.setAttackTime (ramp (Param::noiseAttackTime).next());
        noiseEnvelope.setReleaseTime (ramp (Param::noiseReleaseTime).next());

        const float lowCut = ramp (Param::noiseLowCutFrequency).next();

        if (std::abs (lowCut - noiseLowCutFrequency) > 1.1920929e-07f)
        {
            noiseLowCutFrequency = lowCut;
            noiseLowCut.setCoefficients (juce::IIRCoefficients::makeHighPass (noiseFilterSampleRate,
                limitDesignFrequency ((double) lowCut, noiseFilterSampleRate)));
        }

        const float highCut = ramp (Param::noiseHighCutFrequency).next();

        if (std::abs (highCut - noiseHighCutFrequency) > 1.1920929e-07f)
        {
            noiseHighCutFrequency = highCut;
            noiseHighCut.setCoefficients (juce::IIRCoefficients::makeLowPass (noiseFilterSampleRate,
                limitDesignFrequency ((double) highCut, noiseFilterSampleRate)));
        }

        cachedGain (ramp (Param::noiseGain).next(), noiseGainDb, noiseGainLinear);
        noiseWidth = ramp (Param::noiseStereoWidth).next();
    }

    void TorvekAudioProcessor::clearNonFiniteState() noexcept
    {
        for (auto* filter : { &triggerBandPassA, &triggerBandPassB })
            if (! filter->hasFiniteState())
                filter->reset();

        if (! std::isfinite (gainComputer.getEnvelope()))
            gainComputer.clearEnvelope();

        oscillator.clearNonFiniteState();

        for (auto* filter : { &noiseLowCut, &noiseHighCut })
            if (! filter->hasFiniteState())
                filter->reset();
    }

    TORVEK_ALWAYS_INLINE void TorvekAudioProcessor::runStagesSampleBySample (int numSamples) noexcept
    {
        // Each stage keeps its own state and its own ramps, and the stages meet only through
        // the per-sample values in the chunk's arrays, so running them one after the other
        // over a chunk gives exactly what running them sample by sample gives.
        runStage (anyRampRunning ({ Param::trigFrequency, Param::trigWidth, Param::trigFloor, Param::trigLevel }),
            numSamples,
            [this] { advanceTriggerSettings(); },
            [&] (size_t i) {
                const float y = triggerBandPassA.processSingleSampleRaw (triggerBandPassB.processSingleSampleRaw (detection[i]));
                const float gain = gainComputer.smoothedGain (gainComputer.staticReduction (y));
                const float t = -(gain * y - y);
                const float s = trigLevelGain * t;
                trigger[i] = s;
                triggerMax = juce::jmax (triggerMax, std::abs (s));
            });

        runStage (anyRampRunning ({ Param::oscillatorFrequency, Param::oscillatorPitchDrop, Param::oscillatorLowCutFrequency,
                      Param::oscillatorAttackTime, Param::oscillatorReleaseTime, Param::oscillatorGain }),
            numSamples,
            [this] { advanceOscillatorSettings(); },
            [&] (size_t i) {
                const float envelope = oscillatorEnvelope.step (std::abs (trigger[i]));
                const float o = oscillator.processSample (oscillatorGainLinear * envelope, oscillatorEnvelope.isFalling());
                oscillatorOut[i] = o;
                oscillatorMax = juce::jmax (oscillatorMax, std::abs (o));
            });

        float amp = 0.0f;

        runStage (anyRampRunning ({ Param::noiseAttackTime, Param::noiseReleaseTime, Param::noiseLowCutFrequency,
                      Param::noiseHighCutFrequency, Param::noiseGain, Param::noiseStereoWidth }),
            numSamples,
            [this] { advanceNoiseSettings(); },
            [&] (size_t i) {
                amp = noiseEnvelope.step (std::abs (trigger[i])) * noiseGainLinear;

                const float w1 = noiseRandom.nextFloat() * 1.414f + -0.707f;
                const float w2 = noiseRandom.nextFloat() * 1.414f + -0.707f;
                const float w3 = noiseRandom.nextFloat() * 1.414f + -0.707f;

                const float common = (amp * w3) * (1.0f - noiseWidth);
                float left = (amp * w2) * noiseWidth + common;
                float right = (amp * w1) * noiseWidth + common;

                // Each side passes its high cut first, then its low cut.
                noiseHighCut.process (left, right);
                noiseLowCut.process (left, right);

                noiseOutLeft[i] = left;
                noiseOutRight[i] = right;
                noiseMax = juce::jmax (noiseMax, std::abs (left));
            });

        noiseAmplitude.store (amp, std::memory_order_relaxed);
    }

    namespace
    {
        /** The trigger band-pass and the noise layer's random numbers over a range of samples. */
        struct BandRun
        {
            Biquad::Section sectionA, sectionB;
            NoiseRandom::Triples triples;
            const float* detection;
            float* band;
            std::uint32_t *bits1, *bits2, *bits3;

            void step (size_t i) noexcept
            {
                band[i] = sectionA.process (sectionB.process (detection[i]));
                triples.next (bits1[i], bits2[i], bits3[i]);
            }
        };

        /** The noise's high cuts then low cuts and the oscillator's two high-passes over a range
            of samples, in place. */
        struct FilterRun
        {
            float *left, *right, *tone;
            StereoBiquad::Lanes highCut, lowCut;
            Biquad::Section first, second;
#if JUCE_INTEL
            // Each cascade runs in the lanes of one vector, its second section a sample behind
            // its first: the first sections take a range's first sample alone, the second
            // sections its last sample.
            SectionLanes<15> noiseLanes {};
            SectionLanes<3> toneLanes {};
            __m128 noiseCarry {}, toneCarry {};

            void begin (size_t i) noexcept
            {
                noiseCarry = highCut.process (makePair (left[i], right[i]));
                toneCarry = _mm_set_ss (first.process (tone[i]));
                noiseLanes = cascadeLanes (highCut, lowCut);
                toneLanes = cascadeLanes (first, second);
            }

            /** Sample i through the first sections, sample i - 1 through the second. */
            void step (size_t i) noexcept
            {
                noiseCarry = noiseLanes.process (_mm_movelh_ps (makePair (left[i], right[i]), noiseCarry));
                alignas (16) float out[4];
                _mm_store_ps (out, noiseCarry);
                left[i - 1] = out[2];
                right[i - 1] = out[3];

                toneCarry = toneLanes.process (_mm_movelh_ps (_mm_unpacklo_ps (_mm_set_ss (tone[i]), toneCarry), _mm_setzero_ps()));
                tone[i - 1] = _mm_cvtss_f32 (_mm_shuffle_ps (toneCarry, toneCarry, 1));
            }

            void end (size_t last) noexcept
            {
                splitLanes (noiseLanes, highCut, lowCut);
                splitLanes (toneLanes, first, second);

                const auto out = lowCut.process (noiseCarry);
                left[last] = leftOf (out);
                right[last] = rightOf (out);
                tone[last] = second.process (_mm_cvtss_f32 (toneCarry));
            }
#else
            void begin (size_t i) noexcept { process (i); }
            void step (size_t i) noexcept { process (i); }
            void end (size_t) noexcept {}

            void process (size_t i) noexcept
            {
                const auto out = lowCut.process (highCut.process (makePair (left[i], right[i])));
                left[i] = leftOf (out);
                right[i] = rightOf (out);
                tone[i] = second.process (first.process (tone[i]));
            }
#endif
        };
    }

    TORVEK_ALWAYS_INLINE void TorvekAudioProcessor::runStagesAtRest (int numSamples) noexcept
    {
        // With every ramp at rest the settings are applied once, and the chunk runs as a few
        // loops: the recurrences (filter memories, envelopes, glide and phase) work on local
        // copies that stay in registers, independent recurrences share a loop so that the
        // processor overlaps them, and the library functions sit in loops of their own. The
        // chunk goes in pieces, and the filters of one piece share a loop with the band-pass of
        // the next. Every value comes from the same operations in the same order as sample by
        // sample; only the order in which independent values are computed changes.
        const auto n = (size_t) numSamples;
        advanceTriggerSettings();
        advanceOscillatorSettings();
        advanceNoiseSettings();

        BandRun bandRun { triggerBandPassA.section(), triggerBandPassB.section(), noiseRandom.getTriples(),
            detection.data(), band.data(), randomBits[0].data(), randomBits[1].data(), randomBits[2].data() };
        FilterRun filterRun { noiseOutLeft.data(), noiseOutRight.data(), oscillatorOut.data(),
            noiseHighCut.getLanes(), noiseLowCut.getLanes(), oscillator.getHighPass (0), oscillator.getHighPass (1) };

        constexpr size_t pieceSize = 64;

        // The band-pass runs two pieces ahead and the gain computer's smoothing one piece ahead,
        // each in a loop with another recurrence.
        for (size_t i = 0; i < juce::jmin (n, 2 * pieceSize); ++i)
            bandRun.step (i);

        {
            const size_t firstEnd = juce::jmin (n, pieceSize);
            reduceLevelsAtRest (0, firstEnd);
            auto computer = gainComputer;

            for (size_t i = 0; i < firstEnd; ++i)
                smoothed[i] = computer.smooth (levels[i]);

            gainComputer = computer;
        }

        for (size_t begin = 0; begin < n; begin += pieceSize)
        {
            const size_t end = juce::jmin (n, begin + pieceSize);
            const size_t nextEnd = juce::jmin (n, end + pieceSize);
            reduceLevelsAtRest (end, nextEnd);
            runMiddleStagesAtRest (begin, end, nextEnd);

            // This piece's filters and the band-pass two pieces on: independent recurrences.
            const size_t bandEnd = juce::jmin (n, nextEnd + pieceSize);
            const size_t shared = juce::jmin (end - begin - 1, bandEnd - nextEnd);
            filterRun.begin (begin);

            for (size_t i = 0; i < shared; ++i)
            {
                filterRun.step (begin + 1 + i);
                bandRun.step (nextEnd + i);
            }

            for (size_t i = begin + 1 + shared; i < end; ++i)
                filterRun.step (i);

            for (size_t i = nextEnd + shared; i < bandEnd; ++i)
                bandRun.step (i);

            filterRun.end (end - 1);
            noiseMax = juce::jmax (noiseMax, peakOfMagnitudes (noiseOutLeft.data() + begin, (int) (end - begin)));
            oscillatorMax = juce::jmax (oscillatorMax, peakOfMagnitudes (oscillatorOut.data() + begin, (int) (end - begin)));
        }

        triggerBandPassA.keep (bandRun.sectionA);
        triggerBandPassB.keep (bandRun.sectionB);
        noiseRandom.keep (bandRun.triples);
        noiseHighCut.keep (filterRun.highCut);
        noiseLowCut.keep (filterRun.lowCut);
        oscillator.keepHighPasses (filterRun.first, filterRun.second);
    }

    TORVEK_ALWAYS_INLINE void TorvekAudioProcessor::reduceLevelsAtRest (size_t begin, size_t end) noexcept
    {
        // The gain computer's static curve, a logarithm per sample, into levels.
        if (fmaInstructions && libmReplica)
        {
            // A zero sample has no level (its reduction is zero); 1 keeps its logarithm on the
            // vector path.
            for (size_t i = begin; i < end; ++i)
                levels[i] = band[i] == 0.0f ? 1.0f : std::abs (band[i]);

            LibmReplica::log10 (levels.data() + begin, levels.data() + begin, end - begin);

            for (size_t i = begin; i < end; ++i)
                levels[i] = gainComputer.reductionForSample (band[i], 20.0f * levels[i]);
        }
        else
        {
            for (size_t i = begin; i < end; ++i)
                levels[i] = gainComputer.staticReduction (band[i]);
        }
    }

    TORVEK_ALWAYS_INLINE void TorvekAudioProcessor::runMiddleStagesAtRest (size_t begin, size_t end, size_t nextEnd) noexcept
    {
        const auto count = (int) (end - begin);

        for (size_t k = 0; k < 3; ++k)
        {
            NoiseRandom::toFloats (randomBits[k].data() + begin, noiseNumbers[k].data() + begin, count);

            for (size_t i = begin; i < end; ++i)
                noiseNumbers[k][i] = noiseNumbers[k][i] * 1.414f + -0.707f;
        }

        // The library functions go several samples at a time where that gives their very values.
        const bool replica = fmaInstructions && libmReplica;

        // The gain (a power per sample) and the trigger.
        {
            const float level = trigLevelGain;

            if (replica)
            {
                gainExponents (smoothed.data() + begin, gains.data() + begin, (size_t) count);
                LibmReplica::powerOfTen (gains.data() + begin, gains.data() + begin, (size_t) count);
            }
            else
            {
                for (size_t i = begin; i < end; ++i)
                    gains[i] = GainComputer::gainFor (smoothed[i]);
            }

            for (size_t i = begin; i < end; ++i)
            {
                const float y = band[i];
                trigger[i] = level * -(gains[i] * y - y);
            }

            triggerMax = juce::jmax (triggerMax, peakOfMagnitudes (trigger.data() + begin, count));
        }

        // Both envelopes, the glide and the phase.
        {
            auto oscillatorEnv = oscillatorEnvelope;
            auto noiseEnv = noiseEnvelope;
            auto motion = oscillator.getMotion();
            const float oscillatorGain = oscillatorGainLinear, noiseGain = noiseGainLinear;

            auto envelopes = [&] (size_t i)
            {
                const float a = std::abs (trigger[i]);
                oscillatorAmplitude[i] = oscillatorGain * oscillatorEnv.step (a);
                oscillatorPhase[i] = motion.nextPhase (oscillatorEnv.isFalling());
                noiseAmplitudes[i] = noiseEnv.step (a) * noiseGain;
            };

            // The gain computer's smoothing of the next piece is an independent recurrence.
            auto computer = gainComputer;
            const size_t shared = juce::jmin (end - begin, nextEnd - end);

            for (size_t i = 0; i < shared; ++i)
            {
                envelopes (begin + i);
                smoothed[end + i] = computer.smooth (levels[end + i]);
            }

            for (size_t i = begin + shared; i < end; ++i)
                envelopes (i);

            for (size_t i = end + shared; i < nextEnd; ++i)
                smoothed[i] = computer.smooth (levels[i]);

            gainComputer = computer;

            oscillatorEnvelope = oscillatorEnv;
            noiseEnvelope = noiseEnv;
            oscillator.keep (motion);
            noiseAmplitude.store (noiseAmplitudes[end - 1], std::memory_order_relaxed);
        }

        if (replica)
        {
            LibmReplica::cos (oscillatorPhase.data() + begin, oscillatorOut.data() + begin, (size_t) count);

            for (size_t i = begin; i < end; ++i)
                oscillatorOut[i] = oscillatorOut[i] * oscillatorAmplitude[i];
        }
        else
        {
            for (size_t i = begin; i < end; ++i)
                oscillatorOut[i] = std::cos (oscillatorPhase[i]) * oscillatorAmplitude[i];
        }

        // The noise, spread between the sides.
        {
            const float width = noiseWidth;

            for (size_t i = begin; i < end; ++i)
            {
                const float amp = noiseAmplitudes[i];
                const float common = (amp * noiseNumbers[2][i]) * (1.0f - width);
                noiseOutLeft[i] = (amp * noiseNumbers[1][i]) * width + common;
                noiseOutRight[i] = (amp * noiseNumbers[0][i]) * width + common;
            }
        }
    }

    TORVEK_ALWAYS_INLINE void TorvekAudioProcessor::renderChunk (float* channel0, float* channel1, int numSamples, bool stereoIn, bool stereoOut, bool solo, int fifoBlockLength) noexcept
    {
        triggerMax = oscillatorMax = noiseMax = 0.0f;

        for (int i = 0; i < numSamples; ++i)
        {
            float x;

            if (stereoIn)
            {
                x = (channel0[i] + channel1[i]) * 0.707f;
            }
            else
            {
                x = channel0[i];

                if (stereoOut)
                    channel1[i] = channel0[i];
            }

            // A non-finite input sample would poison the detector for good; it detects nothing.
            if (! std::isfinite (x))
                x = 0.0f;

            detection[(size_t) i] = x;
        }

        // Every detection value is finite, so the order of the comparisons does not matter.
        const float inputMax = peakOfMagnitudes (detection.data(), numSamples);

        bool atRest = true;

        for (int row = 0; row < numParameters; ++row)
            atRest = atRest && ! parameterRamps[(size_t) row].isRunning();

        if (atRest && fmaInstructions)
            runStagesAtRestWithFma (numSamples);
        else if (atRest)
            runStagesAtRestPortable (numSamples);
        else
            runStagesSampleBySample (numSamples);

        // The buffer still holds the dry input here.
        for (int i = 0; i < numSamples; ++i)
            fifoSamples[(size_t) i] = (stereoIn ? (channel0[i] + channel1[i]) * 0.5f : channel0[i]) * 2.5f;

        sampleFifo.push (fifoBlockLength, fifoSamples.data(), numSamples);

        // The output gain of each sample; at rest one value for the chunk.
        auto& outputRamp = ramp (Param::outputGain);
        const auto n = (size_t) numSamples;

        if (outputRamp.isRunning())
        {
            for (size_t i = 0; i < n; ++i)
                outputGains[i] = cachedGain (outputRamp.next(), outputGainDb, outputGainLinear);
        }
        else
        {
            std::fill_n (outputGains.begin(), n, cachedGain (outputRamp.next(), outputGainDb, outputGainLinear));
        }

        // Plain loops per case, so that the compiler works on several samples at a time.
        if (solo)
        {
            for (size_t i = 0; i < n; ++i)
            {
                const float out = (0.0f + trigger[i]) * outputGains[i];
                channel0[i] = out;
                const float p = stereoOut ? ((0.0f + out) + out) * 0.707f : 0.0f + out;
                power[i] = p * p;
            }

            if (stereoOut)
                std::copy_n (channel0, numSamples, channel1);
        }
        else if (stereoOut)
        {
            for (size_t i = 0; i < n; ++i)
            {
                const float o = oscillatorOut[i];
                const float out0 = ((noiseOutLeft[i] + o) + channel0[i]) * outputGains[i];
                const float out1 = ((noiseOutRight[i] + o) + channel1[i]) * outputGains[i];
                channel0[i] = out0;
                channel1[i] = out1;
                const float p = ((0.0f + out0) + out1) * 0.707f;
                power[i] = p * p;
            }
        }
        else
        {
            for (size_t i = 0; i < n; ++i)
            {
                const float out0 = ((noiseOutLeft[i] + oscillatorOut[i]) + channel0[i]) * outputGains[i];
                channel0[i] = out0;
                const float p = 0.0f + out0;
                power[i] = p * p;
            }
        }

        const float powerMax = peakOfMagnitudes (power.data(), numSamples);

        // Raising a slot once with the chunk's peak leaves in it what raising it sample by
        // sample would. jmax keeps the running maximum when a value is NaN, so none gets in.
        meterSlots.inputPeak.raise (inputMax);
        meterSlots.triggerPeak.raise (triggerMax);
        meterSlots.scopeOscillatorPeak.raise (oscillatorMax);
        meterSlots.oscillatorPeak.raise (oscillatorMax);
        meterSlots.noisePeak.raise (noiseMax);
        meterSlots.outputPower.raise (powerMax);
    }

    TORVEK_TARGET_FMA TORVEK_BRANCHES void TorvekAudioProcessor::runStagesAtRestWithFma (int numSamples) noexcept
    {
        runStagesAtRest (numSamples);
    }

    TORVEK_BRANCHES void TorvekAudioProcessor::runStagesAtRestPortable (int numSamples) noexcept
    {
        runStagesAtRest (numSamples);
    }

    TORVEK_TARGET_FMA void TorvekAudioProcessor::processChunkWithFma (float* channel0, float* channel1, int numSamples, bool stereoIn, bool stereoOut, bool solo, int fifoBlockLength) noexcept
    {
        renderChunk (channel0, channel1, numSamples, stereoIn, stereoOut, solo, fifoBlockLength);
    }

    void TorvekAudioProcessor::processChunkPortable (float* channel0, float* channel1, int numSamples, bool stereoIn, bool stereoOut, bool solo, int fifoBlockLength) noexcept
    {
        renderChunk (channel0, channel1, numSamples, stereoIn, stereoOut, solo, fifoBlockLength);
    }

    void TorvekAudioProcessor::processChunk (float* channel0, float* channel1, int numSamples, bool stereoIn, bool stereoOut, bool solo, int fifoBlockLength) noexcept
    {
        // A fused multiply-add rounds once, whether one instruction or the library does it.
        if (fmaInstructions)
            processChunkWithFma (channel0, channel1, numSamples, stereoIn, stereoOut, solo, fifoBlockLength);
        else
            processChunkPortable (channel0, channel1, numSamples, stereoIn, stereoOut, solo, fifoBlockLength);
    }

    bool TorvekAudioProcessor::hasFmaInstructions() noexcept
    {
#if TORVEK_FMA_DISPATCH
        return __builtin_cpu_supports ("fma");
#else
        return false;
#endif
    }

    void TorvekAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
    {
        juce::ScopedNoDenormals noDenormals;

        // A host that hands fewer channels than the layout promises gets its audio back
        // untouched: nothing is read or written through a channel the buffer does not have.
        if (! hasLayoutChannels (buffer))
            return;

        const int numIn = getTotalNumInputChannels();
        const int numOut = getTotalNumOutputChannels();
        const int numSamples = buffer.getNumSamples();

        for (int channel = numIn; channel < numOut; ++channel)
            buffer.clear (channel, 0, numSamples);

        if (! prepared)
        {
            if (numIn == 1 && numOut >= 2)
                buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);

            return;
        }

        const int blockLength = sampleFifo.getBlockSize();
        updateParameterTargets();
        const bool solo = readParameterValue (Param::trigSolo) >= 0.5f;

        float* channel0 = buffer.getWritePointer (0);
        float* channel1 = buffer.getNumChannels() >= 2 ? buffer.getWritePointer (1) : nullptr;
        const bool stereoIn = numIn >= 2;
        const bool stereoOut = numOut >= 2;

        for (int start = 0; start < numSamples; start += chunkSize)
            processChunk (channel0 + start,
                channel1 != nullptr ? channel1 + start : nullptr,
                juce::jmin (chunkSize, numSamples - start),
                stereoIn,
                stereoOut,
                solo,
                blockLength);

        clearNonFiniteState();
    }

    bool TorvekAudioProcessor::hasLayoutChannels (const juce::AudioBuffer<float>& buffer) const noexcept
    {
        const int numIn = getTotalNumInputChannels();
        const int numOut = getTotalNumOutputChannels();
        return numIn >= 1 && numOut >= 1 && buffer.getNumChannels() >= juce::jmax (numIn, numOut);
    }

    void TorvekAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
    {
        // JUCE's own bypass clears the outputs that have no input of their own; a mono input
        // belongs on both outputs, as it is while the effect runs.
        if (! hasLayoutChannels (buffer))
            return;

        for (int channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
            buffer.copyFrom (channel, 0, buffer, 0, 0, buffer.getNumSamples());
    }
}
