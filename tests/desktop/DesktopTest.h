#pragma once

#include "HostedEditor.h"

#include <gtest/gtest.h>

namespace torvek::test
{
    /** A scratch folder (HOME, logs, grabs) and a virtual display of the test's own. */
    class DesktopTest : public ::testing::Test
    {
    protected:
        explicit DesktopTest (VirtualDisplay::WindowManager manager = VirtualDisplay::WindowManager::openbox)
            : display (scratch.root, scratch.home, manager)
        {
        }

        void SetUp() override { ASSERT_EQ (display.getError(), "") << "the virtual display did not start"; }

        ScratchFolder scratch;
        VirtualDisplay display;
    };

    /** The editor's fixed layout: the surface and the rectangles the tests aim at or look into. */
    namespace EditorLayout
    {
        inline const juce::Rectangle<int> surface { 0, 0, 1024, 335 };
        inline const juce::Rectangle<int> outputGainKnob { 968, 256, 42, 42 };
        inline const juce::Rectangle<int> trigFrequencyKnob { 349, 184, 42, 42 };
        inline const juce::Rectangle<int> spectrum { 0, 168, 322, 167 };
        inline const juce::Rectangle<int> histographs { 0, 34, 300, 116 };
        inline const juce::Rectangle<int> outputMeter { 937, 251, 18, 73 };
        inline const juce::Rectangle<int> oscillatorGainMeter { 789, 34, 12, 133 };
        inline const juce::Rectangle<int> noiseGainMeter { 789, 202, 12, 133 };
        inline const juce::Rectangle<int> oscilloscope { 844, 0, 180, 335 };
        inline const juce::Rectangle<int> presetBar { 859, 88, 150, 20 };
        inline const juce::Rectangle<int> presetManager { 654, 35, 370, 270 };
    }

    /** Enough distinct colours that a grab shows artwork and not one flat fill. */
    constexpr int colourfulGrab = 16;
}
