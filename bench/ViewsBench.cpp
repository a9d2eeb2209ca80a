// The editor views' paints with the software renderer, each at its size in the editor and with
// moving data, as the 60 Hz timer drives them: one paint per iteration, with the tick's writes
// (peaks, targets, band) before it. The editor-frame benchmark covers them all at once; this one
// tells which view costs what.

#include "editor/views/MeterView.h"
#include "editor/views/MiniMeter.h"
#include "editor/views/NoiseFilterView.h"
#include "editor/views/OscFilterView.h"
#include "editor/views/OscilloscopeView.h"
#include "editor/views/TorvekHistograph.h"
#include "editor/views/TorvekSpectrum.h"
#include "editor/views/WidthMeter.h"
#include "engine/ParameterSpecs.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
    /** A peak that moves every tick, like a drum loop's: loud hits, then decay. */
    float peakAt (int tick)
    {
        return 0.9f * std::exp (-0.15f * (float) (tick % 24));
    }

    juce::Image ledImage()
    {
        juce::Image image (juce::Image::ARGB, 14, 14, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::limegreen);
        g.fillEllipse (1.0f, 1.0f, 12.0f, 12.0f);
        return image;
    }

    /** Paints the view into an image of its size once per iteration, after tick (n). */
    template <typename Tick>
    void paintLoop (benchmark::State& state, juce::Component& view, Tick&& tick)
    {
        juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
        int n = 0;

        for (auto _ : state)
        {
            tick (n++);
            image.clear (image.getBounds());
            juce::Graphics g (image);
            view.paintEntireComponent (g, false);
            benchmark::DoNotOptimize (image.getPixelAt (0, 0));
        }
    }

    /** The editor's spectrum panel with one FIFO block of tick n analysed. */
    class SpectrumPanel
    {
    public:
        SpectrumPanel()
        {
            view.analyser.setFrequencyRange ({ 12.45f, 20000.0f });
            view.setSize (322, 167);
        }

        void tick (int n)
        {
            for (size_t i = 0; i < block.size(); ++i)
                block[i] = peakAt (n) * std::sin (0.05f * (float) i);

            view.analyser.pushSamples (block.data(), (int) block.size());
            view.analyser.update();
            view.setTriggerBand (400.0f + (float) (n % 10), 800.0f);
        }

        torvek::TorvekSpectrum view { 30 };

    private:
        std::vector<float> block = std::vector<float> (1024);
    };

    void oscilloscope (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        torvek::OscilloscopeView view;
        view.setSize (180, 335);

        const auto tick = [&] (int n)
        {
            view.frequencyRamp.setTarget (60.0f + (float) (n % 24));
            view.amplitudeRamp.setTarget (peakAt (n));
            view.noiseRamp.setTarget (0.3f * peakAt (n));
        };

        paintLoop (state, view, tick);
    }

    void histographPair (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        juce::Component pair;
        torvek::TorvekHistograph input, trigger;
        pair.setSize (300, 116);

        for (auto* h : { &input, &trigger })
        {
            h->setBounds (pair.getLocalBounds());
            pair.addAndMakeVisible (h);
        }

        input.colour = juce::Colour (0xff1b698c);
        trigger.colour = juce::Colour (0xffede6d9);

        const auto tick = [&] (int n)
        {
            input.pushPeak (peakAt (n));
            trigger.pushPeak (0.5f * peakAt (n + 3));
        };

        paintLoop (state, pair, tick);
    }

    void spectrumBand (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        SpectrumPanel panel;
        paintLoop (state, panel.view, [&] (int n) { panel.tick (n); });
    }

    /** The same spectrum painted with a settled curve: the paint alone, without the tick's
        transform. */
    void spectrumPaintOnly (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        SpectrumPanel panel;

        for (int n = 0; n < 8; ++n)
            panel.tick (n);

        paintLoop (state, panel.view, [] (int) {});
    }

    void filterCurves (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        juce::Component pair;
        torvek::OscFilterView osc;
        torvek::NoiseFilterView noise;
        pair.setSize (122, 240);
        osc.setLogFrequencyRange (1.30103f, 3.0f);
        osc.setBounds (0, 0, 122, 70);
        noise.setBounds (0, 168, 122, 70);
        pair.addAndMakeVisible (osc);
        pair.addAndMakeVisible (noise);

        // The oscillator curve is rebuilt on every tick; the noise curve only when its band
        // changes, which here it does every tick (a worst case).
        const auto tick = [&] (int n)
        {
            osc.setCutoffFrequency (20.0 + (double) (n % 100));
            noise.setBand (20.0 + (double) (n % 50), 20000.0 - (double) (n % 50));
        };

        paintLoop (state, pair, tick);
    }

    void meters (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        juce::Component panel;
        torvek::WidthMeter width;
        torvek::MiniMeter output;
        torvek::MeterView oscillatorGain, noiseGain;
        const auto led = ledImage();
        panel.setSize (200, 170);
        width.setLedImages (led, led);
        output.setLedImages (led, led, led, led);
        width.setBounds (0, 0, 86, 18);
        output.setBounds (100, 0, 18, 73);
        oscillatorGain.setBounds (150, 0, 12, 133);
        noiseGain.setBounds (170, 0, 12, 133);

        for (auto* m : { &oscillatorGain, &noiseGain })
        {
            m->positionFunction = torvek::cubeTo0To1;
            m->markerY = 40.0f;
        }

        for (auto* c : std::initializer_list<juce::Component*> { &width, &output, &oscillatorGain, &noiseGain })
            panel.addAndMakeVisible (c);

        const auto tick = [&] (int n)
        {
            width.value = (float) (n % 20) / 19.0f;
            output.showPeak (peakAt (n));
            oscillatorGain.showPeak (peakAt (n));
            noiseGain.showPeak (0.3f * peakAt (n));
        };

        paintLoop (state, panel, tick);
    }
}

BENCHMARK (oscilloscope);
BENCHMARK (histographPair);
BENCHMARK (spectrumBand);
BENCHMARK (spectrumPaintOnly);
BENCHMARK (filterCurves);
BENCHMARK (meters);

BENCHMARK_MAIN();
