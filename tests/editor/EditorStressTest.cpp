/*
 * Opens and closes the editor a hundred times while a second thread runs processBlock without
 * pause and moves the oscillator frequency every sixteenth block, as host automation would. Each
 * round pumps the message loop briefly, ticks by hand, sometimes renders and drags a knob, then
 * destroys the editor with audio still running.
 */
#include "EditorTestSupport.h"

#include "engine/ParameterSpecs.h"

#include <atomic>
#include <cmath>
#include <thread>

using namespace torvek;
using namespace torvek::test;

namespace
{
    /** Runs the processor flat out on a thread of its own, as a host's audio thread would, and
        moves a parameter now and then as automation does. */
    class AudioThread
    {
    public:
        // Prepares before starting the thread, so processBlock never runs on an unprepared
        // processor.
        explicit AudioThread (TorvekAudioProcessor& p)
            : processor (p)
        {
            processor.prepareToPlay (48000.0, 256);
            thread = std::thread ([this] { run(); });
        }

        // Stops and joins the thread before releaseResources, so releasing never overlaps a block.
        ~AudioThread()
        {
            stop.store (true);
            thread.join();
            processor.releaseResources();
        }

        int blocks() const noexcept { return processed.load(); }

    private:
        void run()
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;
            int block = 0;

            while (! stop.load())
            {
                // Refilled every block because processBlock writes its output over the buffer:
                // samples 0 to 3 of each 64 are 0.9 spikes, the rest a quiet sine.
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < 256; ++i)
                        buffer.setSample (ch, i, (i % 64) < 4 ? 0.9f : 0.01f * std::sin ((float) i));

                // Every sixteenth block: block 16 sets 0.16, block 112 sets 0.12.
                if (block % 16 == 0)
                    processor.getParameters()[Param::oscillatorFrequency]->setValueNotifyingHost ((float) (block % 100) / 100.0f);

                processor.processBlock (buffer, midi);
                processed.store (++block);
            }
        }

        TorvekAudioProcessor& processor;
        std::atomic<bool> stop { false };
        std::atomic<int> processed { 0 };
        std::thread thread;
    };
}

using EditorStress = EditorTest;

TEST_F (EditorStress, OpeningAndClosingAHundredTimesWhileAudioRuns)
{
    AudioThread audio (processor);

    for (int round = 0; round < 100; ++round)
    {
        auto& e = openEditor();

        // Real timer ticks and repaints from the message loop, then a few more by hand.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

        for (int i = 0; i < 3; ++i)
            tick();

        // Rounds 0, 10 ... 90 render, ten in all; rounds 0, 7 ... 98 drag, fifteen in all.
        if (round % 10 == 0)
            render();

        if (round % 7 == 0)
        {
            auto& knob = *e.getParameterWidget (Param::outputGain);
            pressDragRelease (knob, { 21, 21 }, { { 21, 15 } });
        }

        // Destroys the editor while the audio thread keeps processing.
        editor.reset();
    }

    // Shows the audio thread really ran alongside the editor rounds.
    EXPECT_GT (audio.blocks(), 0);
}
