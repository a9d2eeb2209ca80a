/*
 * Provides helpers for driving the processor in tests: the three layouts it accepts, generators
 * for test signals, measurements of level and zero crossings, and a harness. The harness builds a
 * processor in one layout, sets parameters in their units and prepares it at a chosen rate. It
 * then feeds an input through processBlock in fixed-size blocks and collects the output. Tests set
 * parameters before or after prepare, and between blocks through a callback.
 */
#pragma once

#include "TestProcessor.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace torvek::test
{
    /* These are the three input-to-output channel pairs the processor accepts. */
    enum class Layout
    {
        monoToMono,
        monoToStereo,
        stereoToStereo
    };

    /* Builds one input bus and one output bus: a stereo input only for stereoToStereo, and a mono
       output only for monoToMono. */
    inline juce::AudioProcessor::BusesLayout busesFor (Layout layout)
    {
        juce::AudioProcessor::BusesLayout buses;
        const auto mono = juce::AudioChannelSet::mono();
        const auto stereo = juce::AudioChannelSet::stereo();
        buses.inputBuses.add (layout == Layout::stereoToStereo ? stereo : mono);
        buses.outputBuses.add (layout == Layout::monoToMono ? mono : stereo);
        return buses;
    }

    inline int inputChannels (Layout layout) { return layout == Layout::stereoToStereo ? 2 : 1; }
    inline void PrintTo (Layout layout, std::ostream* os)
    {
        *os << (layout == Layout::monoToMono ? "mono_to_mono" : layout == Layout::monoToStereo ? "mono_to_stereo" : "stereo_to_stereo");
    }

    inline int outputChannels (Layout layout) { return layout == Layout::monoToMono ? 1 : 2; }

    /** A set of channels of float samples. */
    using Signal = std::vector<std::vector<float>>;

    /* Samples outside [start, stop) stay zero, and the phase restarts at start; an end of −1 means
       the whole length. For example, start 2 and end 5 fill only samples 2 to 4, and sample 2 is
       0. */
    inline std::vector<float> sine (int length, double frequency, double sampleRate, float amplitude, int start = 0, int end = -1)
    {
        std::vector<float> out ((size_t) length, 0.0f);
        /* An end past the length is clipped to the length. */
        const int stop = end < 0 ? length : std::min (end, length);

        for (int i = start; i < stop; ++i)
            out[(size_t) i] = amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * frequency * (i - start) / sampleRate);

        return out;
    }

    /** Short decaying tone bursts, like a drum hit, every period samples. */
    inline std::vector<float> hits (int length, double frequency, double sampleRate, float amplitude, int period, int hitLength)
    {
        std::vector<float> out ((size_t) length, 0.0f);

        /* A hit longer than the period is cut short where the next hit begins writing over it. */
        for (int start = 0; start < length; start += period)
            for (int i = 0; i < hitLength && start + i < length; ++i)
            {
                /* The burst decays to e^−6, about 0.25 % of its amplitude, by its last sample. */
                const double decay = std::exp (-6.0 * i / hitLength);
                out[(size_t) (start + i)] = amplitude * (float) (decay * std::sin (2.0 * juce::MathConstants<double>::pi * frequency * i / sampleRate));
            }

        return out;
    }

    /* The range is clipped to the signal's length, and an empty range gives 0 instead of dividing
       by zero. */
    inline double rms (const std::vector<float>& x, size_t from = 0, size_t to = SIZE_MAX)
    {
        to = std::min (to, x.size());
        double sum = 0.0;

        for (size_t i = from; i < to; ++i)
            sum += (double) x[i] * (double) x[i];

        return to > from ? std::sqrt (sum / (double) (to - from)) : 0.0;
    }

    /* Levels are floored at 1e−30, so silence reads −600 dB instead of negative infinity. */
    inline double toDb (double linear) { return 20.0 * std::log10 (std::max (linear, 1.0e-30)); }

    /** Sample indices where the signal crosses zero upwards, between from and to. */
    inline std::vector<double> upwardCrossings (const std::vector<float>& x, size_t from, size_t to)
    {
        std::vector<double> crossings;

        /* The loop starts at from + 1 because each step looks back one sample; to is clipped to
           the signal's length. */
        for (size_t i = from + 1; i < std::min (to, x.size()); ++i)
            if (x[i - 1] < 0.0f && x[i] >= 0.0f)
                crossings.push_back ((double) (i - 1) + (double) x[i - 1] / ((double) x[i - 1] - (double) x[i]));

        return crossings;
    }

    /** A processor in a chosen layout at a chosen rate, with parameters set in their units. */
    class ProcessorHarness
    {
    public:
        explicit ProcessorHarness (Layout layoutToUse = Layout::monoToStereo, double rate = 44100.0, int maxBlock = 512)
            : layout (layoutToUse)
            , sampleRate (rate)
            , maximumBlockSize (maxBlock)
        {
            processor = std::make_unique<TestProcessor>();
            processor->setBusesLayout (busesFor (layout));
            /* A fixed seed keeps the noise repeatable; a test can change it before prepare. */
            processor->setNoiseSeed (1234);
        }

        TorvekAudioProcessor& get() { return *processor; }

        /** Sets a float parameter to a value in its unit (through the row's mapping). */
        void set (int row, float valueInUnit)
        {
            auto& parameter = processor->parameterAt (row);

            /* Float rows take the unit value through the parameter's own range; other rows receive
               valueInUnit directly as a normalised value. */
            if (auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (&parameter))
                *floatParameter = valueInUnit;
            else
                parameter.setValueNotifyingHost (valueInUnit);
        }

        /* Uses the rate given at construction, even one the processor cannot use. */
        void prepare() { processor->prepareToPlay (sampleRate, maximumBlockSize); }

        /** Runs a mono or stereo input through the processor in blocks of blockSize samples;
            before each block, beforeBlock (block start) may change parameters. */
        Signal process (const Signal& input, int blockSize, const std::function<void (int)>& beforeBlock = {})
        {
            const int numIn = inputChannels (layout);
            const int numOut = outputChannels (layout);
            const int length = (int) input[0].size();
            Signal output ((size_t) numOut, std::vector<float> ((size_t) length, 0.0f));
            /* The buffer is as wide as the larger side, because processBlock writes its output
               over the input in the same buffer. */
            juce::AudioBuffer<float> buffer (std::max (numIn, numOut), blockSize);
            juce::MidiBuffer midi;

            for (int start = 0; start < length; start += blockSize)
            {
                /* The last block may be shorter than blockSize. */
                const int n = std::min (blockSize, length - start);
                buffer.setSize (std::max (numIn, numOut), n, false, false, true);
                /* Clearing leaves the output-only channel at zero in monoToStereo. */
                buffer.clear();

                for (int c = 0; c < numIn; ++c)
                    buffer.copyFrom (c, 0, input[(size_t) std::min (c, (int) input.size() - 1)].data() + start, n);

                /* The callback runs after the input is copied and before processing, so parameter
                   changes take effect in that same block. */
                if (beforeBlock)
                    beforeBlock (start);

                processor->processBlock (buffer, midi);

                for (int c = 0; c < numOut; ++c)
                    std::copy_n (buffer.getReadPointer (c), n, output[(size_t) c].data() + start);
            }

            return output;
        }

        /** The input as the layout needs it: one channel, or the same signal on both. */
        Signal inputFrom (const std::vector<float>& mono) const
        {
            /* Both channels of a stereo layout get the same samples. */
            return Signal ((size_t) inputChannels (layout), mono);
        }

    private:
        Layout layout;
        double sampleRate;
        int maximumBlockSize;
        std::unique_ptr<TorvekAudioProcessor> processor;
    };
}
