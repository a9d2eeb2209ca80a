/*
 * Runs the effect's signal chain one sample at a time, as a reference for the processor's output.
 * A caller builds it with a rate, a noise seed and the parameter values at prepare. At each block
 * start it calls startBlock with the current values, then processSample for each sample of that
 * block. Each float parameter is read through its own LinearRamp, so every stage sees values
 * gliding toward the block's targets. The trigger signal's magnitude drives both envelopes, and
 * the oscillator envelope's times also set the oscillator's glide lengths.
 */
#pragma once

#include "engine/AttackReleaseEnvelope.h"
#include "engine/GainComputer.h"
#include "engine/LinearRamp.h"
#include "engine/ParameterSpecs.h"
#include "engine/PitchDropOscillator.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace torvek::test
{
    /** The audio path written the plain way: one sample at a time through every stage, JUCE's
        own filters re-designed wherever their input moved (the band-pass at every sample),
        juce::Random for the noise, every dB gain through expf at every sample. The processor
        must give exactly these samples. Rates of 44.1 kHz and above (no design limits). */
    class LiteralEngine
    {
    public:
        using Values = std::array<float, numParameters>; // in each row's unit

        // The noise seed must match the processor's, so that juce::Random yields the same
        // sequence; processSample draws three values from it per sample.
        LiteralEngine (double rate, juce::int64 noiseSeed, const Values& atPrepare)
            : sampleRate (rate)
            , random (noiseSeed)
        {
            // Each float ramp starts at rest on its row's default, not on atPrepare; the first
            // startBlock moves it toward the given values.
            for (const auto& spec : parameterSpecs)
                if (spec.isFloat())
                    ramps[(size_t) spec.index].setAtRest (spec.defaultValue, 256);

            oscillatorEnvelope.setSampleRate (rate);
            oscillatorEnvelope.setAttackTime (atPrepare[Param::oscillatorAttackTime]);
            oscillatorEnvelope.setReleaseTime (atPrepare[Param::oscillatorReleaseTime]);
            noiseEnvelope.setSampleRate (rate);
            noiseEnvelope.setAttackTime (atPrepare[Param::noiseAttackTime]);
            noiseEnvelope.setReleaseTime (atPrepare[Param::noiseReleaseTime]);
            // The glide lengths are taken after the envelope times are set, because attackGlide
            // and releaseGlide read those times back from oscillatorEnvelope.
            oscillator.prepare (attackGlide(), releaseGlide(), rate, atPrepare[Param::oscillatorFrequency]);

            // The noise filters start at the field defaults of 20 Hz and 20 kHz; processSample
            // redesigns them only when the ramped cutoff moves.
            for (auto* f : { &lowCutL, &lowCutR })
                f->setCoefficients (juce::IIRCoefficients::makeHighPass (rate, lowCutFrequency));
            for (auto* f : { &highCutL, &highCutR })
                f->setCoefficients (juce::IIRCoefficients::makeLowPass (rate, highCutFrequency));

            computer.prepare (rate);
        }

        void startBlock (const Values& values)
        {
            // The ramp length is 6 ms truncated to whole samples: 44100 × 0.006 = 264.6 gives 264,
            // and 48000 gives 288.
            const auto steps = (std::int32_t) (sampleRate * 0.006);

            for (const auto& spec : parameterSpecs)
            {
                if (! spec.isFloat())
                    continue;

                float v = values[(size_t) spec.index];

                // The floor arrives as 0 to 1 and becomes a threshold in dB: 1 gives 0 dB, 0.5
                // gives −40 dB and 0 gives −80 dB.
                if (spec.index == Param::trigFloor)
                    v = (1.0f - v) * -80.0f;

                ramps[(size_t) spec.index].setRampLength (steps);
                ramps[(size_t) spec.index].setTarget (v);
            }
        }

        /** One sample; in and out hold numOut channels (in[1] is ignored for a mono input). */
        void processSample (const float* in, int numIn, float* out, int numOut, bool solo)
        {
            // A mono input is copied into both dry slots, so every output channel gets the same
            // dry signal.
            float dry[2] = { in[0], numIn >= 2 ? in[1] : in[0] };
            // A stereo input is summed and scaled by about 1/√2 before the detector; a mono input
            // goes in unscaled.
            const float x = numIn >= 2 ? (dry[0] + dry[1]) * 0.707f : dry[0];

            // Trigger.
            const float fT = next (Param::trigFrequency);
            const float wT = next (Param::trigWidth);
            // The width is in cents, so d is the ratio between the band edges and √d/(d−1) is the
            // matching Q; 1200 cents gives d = 2 and Q ≈ 1.41.
            const double d = std::exp2 ((double) wT / 1200.0);
            const auto q = (float) (std::sqrt (d) / (d - 1.0));
            bandA.setCoefficients (juce::IIRCoefficients::makeBandPass (sampleRate, (double) fT, (double) q));
            // Both sections share one design, so the same band-pass runs twice in series.
            bandB.setCoefficients (bandA.getCoefficients());
            const float y = bandA.processSingleSampleRaw (bandB.processSingleSampleRaw (x));
            computer.setThreshold (next (Param::trigFloor));
            const float gain = computer.smoothedGain (computer.staticReduction (y));
            // This equals y·(1 − gain), the part of the band the gain computer takes away; with no
            // reduction (gain 1) it is zero.
            const float t = -(gain * y - y);
            const float s = dBToGain (next (Param::trigLevel)) * t;
            const float a = std::abs (s);

            // Oscillator.
            const float full = next (Param::oscillatorFrequency);
            const float drop = next (Param::oscillatorPitchDrop);
            // The end frequency lies between 15 Hz and full: full 100 Hz with drop 0.45 gives 85 ×
            // 0.55 + 15 = 61.75 Hz, and drop 1 ends at 15 Hz.
            oscillator.setFrequencies (full, (full - 15.0f) * (1.0f - drop) + 15.0f);
            oscillator.setLowCutFrequency (next (Param::oscillatorLowCutFrequency));
            oscillatorEnvelope.setAttackTime (next (Param::oscillatorAttackTime));
            oscillatorEnvelope.setReleaseTime (next (Param::oscillatorReleaseTime));
            // The glide lengths are refreshed every sample after the times change, so the
            // oscillator follows the ramped attack and release.
            oscillator.setGlideLengths (attackGlide(), releaseGlide());
            const float envelope = oscillatorEnvelope.step (a);
            const bool falling = oscillatorEnvelope.isFalling();
            const float o = oscillator.processSample (dBToGain (next (Param::oscillatorGain)) * envelope, falling);

            // Noise.
            noiseEnvelope.setAttackTime (next (Param::noiseAttackTime));
            noiseEnvelope.setReleaseTime (next (Param::noiseReleaseTime));
            // The step's return value is dropped; the envelope's level is read later through
            // getValue.
            noiseEnvelope.step (a);
            const float fl = next (Param::noiseLowCutFrequency);
            // A cutoff that differs by more than FLT_EPSILON redesigns both channels' filters and
            // becomes the new reference value.
            if (std::abs (fl - lowCutFrequency) > 1.1920929e-07f)
            {
                lowCutFrequency = fl;
                for (auto* f : { &lowCutL, &lowCutR })
                    f->setCoefficients (juce::IIRCoefficients::makeHighPass (sampleRate, fl));
            }
            const float fh = next (Param::noiseHighCutFrequency);
            if (std::abs (fh - highCutFrequency) > 1.1920929e-07f)
            {
                highCutFrequency = fh;
                for (auto* f : { &highCutL, &highCutR })
                    f->setCoefficients (juce::IIRCoefficients::makeLowPass (sampleRate, fh));
            }
            const float g = next (Param::noiseGain);
            const float w = next (Param::noiseStereoWidth);
            const float amp = noiseEnvelope.getValue() * dBToGain (g);
            // Each draw maps nextFloat's [0, 1) onto [−0.707, 0.707). All three values are drawn
            // every sample, whatever the width.
            const float w1 = random.nextFloat() * 1.414f + -0.707f;
            const float w2 = random.nextFloat() * 1.414f + -0.707f;
            const float w3 = random.nextFloat() * 1.414f + -0.707f;
            // Width 1 leaves each side with its own draw; width 0 sends only the common draw, so
            // both sides get equal input.
            const float common = (amp * w3) * (1.0f - w);
            const float noise[2] = { lowCutL.processSingleSampleRaw (highCutL.processSingleSampleRaw ((amp * w2) * w + common)),
                lowCutR.processSingleSampleRaw (highCutR.processSingleSampleRaw ((amp * w1) * w + common)) };

            // Output.
            const float outputGain = dBToGain (next (Param::outputGain));

            // A mono output uses only noise[0] and dry[0]; solo sends the scaled trigger signal
            // alone to every channel.
            for (int c = 0; c < numOut; ++c)
                out[c] = solo ? (0.0f + s) * outputGain : ((noise[c] + o) + dry[c]) * outputGain;
        }

    private:
        // exp(dB·ln 10/20) equals 10^(dB/20); for example, 6 dB gives about 1.995.
        static float dBToGain (float dB) { return std::exp (dB * 0.115129255f); }
        // Each call advances that row's ramp by one sample, so reading a row twice in one sample
        // would move it two steps.
        float next (int row) { return ramps[(size_t) row].next(); }

        std::int32_t attackGlide() const
        {
            const float rate = oscillatorEnvelope.getSampleRate();
            // The attack time is truncated to whole samples, then halved and truncated again: 10
            // ms at 44100 Hz is 441 samples, giving 220.
            return (std::int32_t) ((double) (std::int32_t) (oscillatorEnvelope.getAttackMs() * rate * 0.001f) * 0.5);
        }

        std::int32_t releaseGlide() const
        {
            // The release time is truncated to whole samples: 100 ms at 48000 Hz gives 4800.
            return (std::int32_t) (oscillatorEnvelope.getReleaseMs() * oscillatorEnvelope.getSampleRate() * 0.001f);
        }

        double sampleRate;
        juce::Random random;
        std::array<LinearRamp, numParameters> ramps;
        juce::IIRFilter bandA, bandB, lowCutL, lowCutR, highCutL, highCutR;
        // These hold the cutoffs the noise filters were last designed for; each sample compares
        // them against the ramped values.
        float lowCutFrequency = 20.0f, highCutFrequency = 20000.0f;
        GainComputer computer;
        AttackReleaseEnvelope oscillatorEnvelope, noiseEnvelope;
        PitchDropOscillator oscillator;
    };
}
