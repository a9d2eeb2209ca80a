// The spectrum analyzer's cost on the message thread: one update as the editor's 60 Hz timer
// runs it (one FIFO block of audio in, FFT, hold-and-fall, path), reported as a share of one
// core at 60 updates per second. The transform alone, an update without audio and the paint
// of the curve are measured beside it for comparison.

#include "toolkit/QVSpectrumAnalyzerComponent.h"
#include "toolkit/SpectrumFftEngine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <vector>

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 1024; // the sample FIFO's block at 44.1 kHz
    constexpr int width = 322;      // the analyser inside the editor's spectrum panel
    constexpr int height = 158;

    /** A few seconds of tones over noise, so that every update sees fresh, busy audio. */
    const std::vector<float>& testSignal()
    {
        static const std::vector<float> signal = []
        {
            std::vector<float> s ((size_t) sampleRate * 4);
            juce::Random random (7);
            const double twoPi = 6.283185307179586;

            for (size_t n = 0; n < s.size(); ++n)
            {
                const double t = (double) n / sampleRate;
                const double tones = 0.5 * std::sin (twoPi * 60.0 * t) + 0.2 * std::sin (twoPi * 1234.5 * t) + 0.05 * std::sin (twoPi * 9000.0 * t);
                s[n] = (float) (tones + 0.05 * (random.nextDouble() * 2.0 - 1.0));
            }

            return s;
        }();

        return signal;
    }

    double threadCpuSeconds()
    {
        timespec ts {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &ts);
        return (double) ts.tv_sec + (double) ts.tv_nsec * 1.0e-9;
    }

    /** Reports the CPU time per iteration x 60 iterations per second, in percent of one core,
        as the counter "core_pct_at_60Hz". */
    class CoreShareAt60Hz
    {
    public:
        explicit CoreShareAt60Hz (benchmark::State& s) : state (s) {}

        ~CoreShareAt60Hz()
        {
            const double seconds = threadCpuSeconds() - start;

            if (state.iterations() > 0)
                state.counters["core_pct_at_60Hz"] = seconds / (double) state.iterations() * 60.0 * 100.0;
        }

    private:
        benchmark::State& state;
        const double start = threadCpuSeconds();
    };

    std::unique_ptr<torvek::QVSpectrumAnalyzerComponent> makeAnalyzer()
    {
        auto analyzer = std::make_unique<torvek::QVSpectrumAnalyzerComponent> (30, 12);
        analyzer->setFilled (true);
        analyzer->setColour (juce::Colour (0xff1b698c));
        analyzer->setCornerRadius (8.0f);
        analyzer->setDecibelRange ({ -80.0f, -25.0f });
        analyzer->setFrequencyRange ({ 12.45f, 20000.0f });
        analyzer->setSampleRate (sampleRate);
        analyzer->setSize (width, height);
        return analyzer;
    }

    void BM_AnalyzerUpdate (benchmark::State& state)
    {
        const auto& signal = testSignal();
        auto analyzer = makeAnalyzer();
        size_t position = 0;

        const CoreShareAt60Hz share (state);

        for (auto _ : state)
        {
            analyzer->pushSamples (signal.data() + position, blockSize);
            analyzer->update();
            benchmark::DoNotOptimize (analyzer->getPoints().data());

            position += blockSize;

            if (position + blockSize > signal.size())
                position = 0;
        }

    }

    void BM_FftEngineOnly (benchmark::State& state)
    {
        const auto& signal = testSignal();
        torvek::SpectrumFftEngine engine (30);
        engine.setOrder (12);
        size_t position = 0;

        const CoreShareAt60Hz share (state);

        for (auto _ : state)
        {
            engine.process (signal.data() + position);
            int length = 0;
            benchmark::DoNotOptimize (engine.readFrame (&length));

            position += blockSize;

            if (position + 4096 > signal.size())
                position = 0;
        }

    }

    void BM_AnalyzerUpdateWithoutAudio (benchmark::State& state)
    {
        auto analyzer = makeAnalyzer();
        analyzer->pushSamples (testSignal().data(), 4096);

        const CoreShareAt60Hz share (state);

        for (auto _ : state)
        {
            analyzer->update();
            benchmark::DoNotOptimize (analyzer->getPoints().data());
        }

    }

    void BM_AnalyzerPaint (benchmark::State& state)
    {
        auto analyzer = makeAnalyzer();
        analyzer->pushSamples (testSignal().data(), 4096);
        analyzer->update();

        // The editor draws its artwork at twice the display resolution.
        juce::Image image (juce::Image::ARGB, width * 2, height * 2, true);

        const CoreShareAt60Hz share (state);

        for (auto _ : state)
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (2.0f));
            analyzer->paint (g);
            benchmark::ClobberMemory();
        }

    }
}

BENCHMARK (BM_AnalyzerUpdate)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_FftEngineOnly)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_AnalyzerUpdateWithoutAudio)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_AnalyzerPaint)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    // Components repaint through the message manager.
    juce::ScopedJuceInitialiser_GUI gui;

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
