// The open editor's cost on the message thread: one frame (the whole editor painted into an
// image of its size by the software renderer, an upper bound of what a repaint costs) and one
// tick of its 60 Hz timer (parameter poll, meter slots, one FIFO block into the spectrum, every
// view updated), each reported in milliseconds and as a share of one core at 60 Hz.
//   build/bench/torvek_editor_bench

#include "editor/TorvekAudioProcessorEditor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
    using namespace torvek;

    constexpr double sampleRate = 44100.0;
    constexpr int audioBlock = 735; // one 60 Hz tick's worth of audio at 44.1 kHz

    /** The asset archive the build makes, when there is one; else a folder without artwork. */
    juce::File assetProductFolder (bool withArchive)
    {
#ifdef TORVEK_ASSET_PRODUCT_FOLDER
        if (withArchive)
            return juce::File (TORVEK_ASSET_PRODUCT_FOLDER);
#else
        juce::ignoreUnused (withArchive);
#endif
        return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("torvek-bench-no-assets");
    }

    /** A processor on preset folders of its own and its editor, fed with drum-like audio. */
    struct OpenEditor
    {
        explicit OpenEditor (bool withArchive)
            : processor (nullptr, { folders.getFile().getChildFile ("user"), folders.getFile().getChildFile ("common") })
        {
            processor.prepareToPlay (sampleRate, audioBlock);
            editor = std::make_unique<TorvekAudioProcessorEditor> (processor, assetProductFolder (withArchive));
        }

        ~OpenEditor()
        {
            editor.reset();
            processor.releaseResources();
        }

        /** One tick's worth of audio through the processor: FIFO blocks and meter peaks. */
        void feedAudio()
        {
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                for (int i = 0; i < audioBlock; ++i)
                {
                    const auto n = position + i;
                    const auto decay = std::exp (-(float) (n % 11025) / 1500.0f);
                    buffer.setSample (ch, i, 0.8f * decay * std::sin (0.0142f * (float) n) + 0.01f * std::sin (0.31f * (float) n));
                }

            position += audioBlock;
            processor.processBlock (buffer, midi);
        }

        juce::ScopedJuceInitialiser_GUI gui;
        const juce::TemporaryFile folders;
        TorvekAudioProcessor processor;
        std::unique_ptr<TorvekAudioProcessorEditor> editor;
        juce::AudioBuffer<float> buffer { 2, audioBlock };
        juce::MidiBuffer midi;
        int position = 0;
    };

    /** Times work alone in each iteration, after an untimed prepare, and reports the time per
        iteration x 60 per second in percent of one core. */
    template <typename Prepare, typename Work>
    void measure (benchmark::State& state, Prepare&& prepare, Work&& work)
    {
        double total = 0.0;

        for (auto _ : state)
        {
            prepare();
            const auto start = juce::Time::getHighResolutionTicks();
            work();
            const auto seconds = juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - start);
            state.SetIterationTime (seconds);
            total += seconds;
        }

        if (state.iterations() > 0)
            state.counters["core_pct_at_60Hz"] = total / (double) state.iterations() * 60.0 * 100.0;
    }

    /** The whole editor painted into an image of its size by the software renderer. */
    void paintFrame (TorvekAudioProcessorEditor& editor, juce::Image& frame)
    {
        juce::Graphics g (frame);
        editor.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (frame.getPixelAt (500, 200));
    }

    void editorFrame (benchmark::State& state)
    {
        OpenEditor open (state.range (0) != 0);
        auto& editor = *open.editor;
        juce::Image frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());

        measure (
            state,
            [&]
            {
                open.feedAudio();
                editor.timerCallback();
            },
            [&] { paintFrame (editor, frame); });
    }

    void editorTick (benchmark::State& state)
    {
        OpenEditor open (state.range (0) != 0);
        auto& editor = *open.editor;

        measure (
            state, [&] { open.feedAudio(); }, [&] { editor.timerCallback(); });
    }

    /** What an open editor costs per 60 Hz period at most: a tick and a full repaint. */
    void editorTickAndFrame (benchmark::State& state)
    {
        OpenEditor open (state.range (0) != 0);
        auto& editor = *open.editor;
        juce::Image frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());

        measure (
            state, [&] { open.feedAudio(); },
            [&]
            {
                editor.timerCallback();
                paintFrame (editor, frame);
            });
    }
}

    /** What an open editor costs per 60 Hz period in a window: a tick and the repaint of what
        every tick marks dirty (oscilloscope, spectrum, histographs, meters, oscillator filter). */
    void editorTickAndRepaint (benchmark::State& state)
    {
        OpenEditor open (state.range (0) != 0);
        auto& editor = *open.editor;
        juce::Image frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());

        juce::RectangleList<int> dirty;

        for (const auto* view : std::initializer_list<const juce::Component*> { &editor.getOscilloscope(), &editor.getSpectrum(), &editor.getInputHistograph(), &editor.getOutputMeter(), &editor.getOscillatorGainMeter(), &editor.getNoiseGainMeter(), &editor.getOscFilterView() })
            dirty.addWithoutMerging (view->getBounds());

        measure (
            state, [&] { open.feedAudio(); },
            [&]
            {
                editor.timerCallback();
                juce::Graphics g (frame);
                g.reduceClipRegion (dirty);
                editor.paintEntireComponent (g, true);
                benchmark::DoNotOptimize (frame.getPixelAt (900, 200));
            });
    }

BENCHMARK (editorFrame)->ArgName ("archive")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->UseManualTime();
BENCHMARK (editorTick)->ArgName ("archive")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->UseManualTime();
BENCHMARK (editorTickAndFrame)->ArgName ("archive")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->UseManualTime();
BENCHMARK (editorTickAndRepaint)->ArgName ("archive")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->UseManualTime();

BENCHMARK_MAIN();
