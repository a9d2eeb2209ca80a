// The editor's live views on a virtual display: with the demo drum loop playing through the
// plug-in in real time, the spectrum, the histographs, the meters and the oscilloscope look
// different from the same editor in silence.

#include "DesktopTest.h"

using namespace torvek::test;

namespace
{
    class LiveViews : public DesktopTest
    {
    };

    /** A view, or a group of views that counts as one (the meters). */
    struct View
    {
        const char* name;
        std::vector<juce::Rectangle<int>> areas;
    };

    const View views[] = { { "spectrum", { EditorLayout::spectrum } },
                           { "histographs", { EditorLayout::histographs } },
                           { "meters", { EditorLayout::outputMeter, EditorLayout::oscillatorGainMeter, EditorLayout::noiseGainMeter } },
                           { "oscilloscope", { EditorLayout::oscilloscope } } };

    /** Pixels that must have changed: far more than stray pixels, fewer than a thin trace. */
    constexpr int visibleChange = 100;
}

TEST_F (LiveViews, MoveWhileTheDrumLoopPlays)
{
    const auto loop = scratch.file ("drum-loop.wav");
    ASSERT_TRUE (scratch.host ({ "drum-loop", "--out", loop.getFullPathName() }).succeeded());

    const auto silent = scratch.file ("silent.png");
    {
        HostedEditor editor (display, scratch, PluginFormat::vst3);
        ASSERT_EQ (editor.waitUntilShowing (EditorLayout::surface), "");
        ASSERT_TRUE (display.grabWhenPainted (editor.getWindow(), silent, colourfulGrab));
    }

    HostedEditor editor (display, scratch, PluginFormat::vst3, { "--play", loop.getFullPathName() });
    ASSERT_EQ (editor.waitUntilShowing (EditorLayout::surface), "");

    // Grabbed until every view has moved, or the deadline: the first blocks take a moment to
    // reach the views. Each view counts the most it ever changed.
    const auto playing = scratch.file ("playing.png");
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 20000.0;
    std::map<juce::String, int> changed;

    for (bool allMoved = false; ! allMoved && juce::Time::getMillisecondCounterHiRes() < deadline;)
    {
        ASSERT_TRUE (display.grab (editor.getWindow(), playing));
        allMoved = true;

        for (const auto& view : views)
        {
            int pixels = 0;

            for (const auto& area : view.areas)
                pixels += display.countChangedPixels (silent, playing, area);

            changed[view.name] = juce::jmax (changed[view.name], pixels);
            allMoved = allMoved && changed[view.name] >= visibleChange;
        }
    }

    for (const auto& view : views)
        EXPECT_GE (changed[view.name], visibleChange) << "the " << view.name << " did not move with the drum loop playing";
}
