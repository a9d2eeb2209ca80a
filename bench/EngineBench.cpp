// processBlock cost per sample and real-time factor (seconds of audio per second of CPU).
//
//   ./build/bench/torvek_engine_bench
//
// Arguments of each case: sample rate, block size, channels (1: mono in and out, 2: stereo in
// and out), parameters (0: at rest, 1: all 17 float parameters moving every block).

#include "engine/TorvekAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
    using torvek::TorvekAudioProcessor;

    /** A second of drum-like hits in the default trigger band, so every stage does its work. */
    juce::AudioBuffer<float> drumLoop (double rate, int channels)
    {
        const int length = (int) rate;
        juce::AudioBuffer<float> loop (channels, length);
        loop.clear();
        const int period = (int) (rate * 0.125);
        const int hitLength = (int) (rate * 0.05);

        for (int c = 0; c < channels; ++c)
            for (int start = 0; start < length; start += period)
                for (int i = 0; i < hitLength && start + i < length; ++i)
                {
                    const double decay = std::exp (-6.0 * i / hitLength);
                    const double tone = std::sin (2.0 * juce::MathConstants<double>::pi * (400.0 + 30.0 * c) * i / rate);
                    loop.setSample (c, start + i, (float) (0.8 * decay * tone));
                }

        return loop;
    }

    void processBlock (benchmark::State& state)
    {
        const auto rate = (double) state.range (0);
        const auto blockSize = (int) state.range (1);
        const auto channels = (int) state.range (2);
        const bool moving = state.range (3) != 0;

        // Preset folders of its own, so that a benchmark run leaves the home folder alone.
        const juce::TemporaryFile folders;
        TorvekAudioProcessor processor (nullptr, { folders.getFile().getChildFile ("user"), folders.getFile().getChildFile ("common") });
        juce::AudioProcessor::BusesLayout layout;
        const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        processor.setBusesLayout (layout);
        processor.prepareToPlay (rate, blockSize);

        const auto loop = drumLoop (rate, channels);
        juce::AudioBuffer<float> buffer (channels, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (1);
        int position = 0;
        std::int64_t samples = 0;

        for (auto _ : state)
        {
            if (moving)
                for (int row = 0; row < torvek::numParameters; ++row)
                    if (row != torvek::Param::trigSolo)
                        processor.parameterAt (row).setValueNotifyingHost (random.nextFloat());

            if (position + blockSize > loop.getNumSamples())
                position = 0;

            for (int c = 0; c < channels; ++c)
                buffer.copyFrom (c, 0, loop, c, position, blockSize);

            processor.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
            position += blockSize;
            samples += blockSize;
        }

        state.counters["ns_per_sample"] = benchmark::Counter ((double) samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["realtime_x"] = benchmark::Counter ((double) samples / rate, benchmark::Counter::kIsRate);
    }
}

BENCHMARK (processBlock)
    ->ArgNames ({ "rate", "block", "channels", "moving" })
    ->ArgsProduct ({ { 44100, 48000, 96000 }, { 32, 512 }, { 1, 2 }, { 0, 1 } })
    ->MinTime (0.3);

BENCHMARK_MAIN();
