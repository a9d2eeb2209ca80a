#pragma once

#include <juce_graphics/juce_graphics.h>

namespace torvek::EditorLayout
{
    /** The window's fixed size. */
    inline constexpr int width = 1024;
    inline constexpr int height = 335;

    /** The rectangle of the widget of a parameter-table row, on the editor's surface. */
    juce::Rectangle<int> parameterWidget (int index);

    // The other children, on the editor's surface.
    inline const juce::Rectangle<int> histographs { 0, 34, 300, 116 };
    inline const juce::Rectangle<int> oscillatorGainMeter { 789, 34, 12, 133 };
    inline const juce::Rectangle<int> oscFilterView { 648, 2, 122, 70 };
    inline const juce::Rectangle<int> widthMeter { 542, 197, 86, 18 };
    inline const juce::Rectangle<int> noiseFilterView { 648, 170, 122, 70 };
    inline const juce::Rectangle<int> noiseGainMeter { 789, 202, 12, 133 };
    inline const juce::Rectangle<int> outputMeter { 937, 251, 18, 73 };
    inline const juce::Rectangle<int> spectrum { 0, 168, 322, 167 };
    inline const juce::Point<int> scaleLabelPosition { 6, 176 };
    inline const juce::Rectangle<int> presetBar { 859, 88, 150, 20 };
    inline const juce::Rectangle<int> trigLockButton { 858, 111, 95, 18 };
    inline const juce::Rectangle<int> oscilloscope { 844, 0, 180, 335 };

    /** The preset-manager overlay hangs from the editor's bottom-right corner. */
    juce::Rectangle<int> presetManagerView (int editorWidth, int editorHeight);

    /** Half an image's pixel size, each side rounded up: the scale label's size. */
    juce::Rectangle<int> halfSizeOf (const juce::Image& image);

    // Artwork offsets of the widgets' background elements, in pixels of the doubled image.
    inline const juce::Point<float> knobImageOffset { -8.0f, 18.0f };
    inline const juce::Point<float> knobLabelOffset { -6.0f, 22.0f };
    inline const juce::Point<float> sliderLabelOffset { -2.0f, -32.0f };

    /** The value tooltip is 20 pixels high... */
    inline constexpr int tooltipHeight = 20;

    /** ...and as wide as its parameter's longest text needs (0 for Trig Solo, which has none). */
    int tooltipWidth (int index);

    /** Where the tooltip's centre moves from its place above the widget. */
    juce::Point<float> tooltipOffset (int index, bool isKnob);
}
