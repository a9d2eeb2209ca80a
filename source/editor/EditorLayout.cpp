#include "editor/EditorLayout.h"

#include <array>
#include <cmath>

namespace torvek::EditorLayout
{
    juce::Rectangle<int> parameterWidget (int index)
    {
        static const std::array<juce::Rectangle<int>, 18> rectangles { {
            { 349, 184, 42, 42 }, // Trig Frequency
            { 349, 256, 42, 42 }, // Trig Width
            { 328, 18, 36, 149 }, // Trig Floor
            { 382, 18, 36, 149 }, // Trig Level
            { 92, 3, 50, 26 }, // Trig Solo
            { 405, 27, 98, 145 }, // Oscillator Attack Time
            { 461, 27, 98, 145 }, // Oscillator Release Time
            { 566, 16, 42, 42 }, // Oscillator Frequency
            { 566, 88, 42, 42 }, // Oscillator Pitch Drop
            { 652, 88, 42, 42 }, // Oscillator Low Cut Frequency
            { 816, 18, 36, 149 }, // Oscillator Gain
            { 405, 196, 98, 145 }, // Noise Attack Time
            { 461, 196, 98, 145 }, // Noise Release Time
            { 652, 256, 42, 42 }, // Noise Low Cut Frequency
            { 728, 256, 42, 42 }, // Noise High Cut Frequency
            { 537, 216, 98, 124 }, // Noise Stereo Width
            { 816, 186, 36, 149 }, // Noise Gain
            { 968, 256, 42, 42 }, // Output Gain
        } };

        return juce::isPositiveAndBelow (index, (int) rectangles.size()) ? rectangles[(size_t) index] : juce::Rectangle<int>();
    }

    juce::Rectangle<int> presetManagerView (int editorWidth, int editorHeight)
    {
        return { editorWidth - 370, editorHeight - 300, 370, 270 };
    }

    juce::Rectangle<int> halfSizeOf (const juce::Image& image)
    {
        return { (int) std::ceil ((float) image.getWidth() * 0.5f), (int) std::ceil ((float) image.getHeight() * 0.5f) };
    }

    int tooltipWidth (int index)
    {
        static const std::array<int, 18> widths { 70, 102, 68, 68, 0, 64, 67, 66, 51, 70, 68, 71, 64, 70, 70, 51, 68, 68 };
        return juce::isPositiveAndBelow (index, (int) widths.size()) ? widths[(size_t) index] : 0;
    }

    juce::Point<float> tooltipOffset (int index, bool isKnob)
    {
        switch (index)
        {
            case 2:
            case 3:
            case 10:
            case 16:
                return { -16.0f, 7.0f }; // triangle sliders: beside the thumb
            case 7:
                return { -50.0f, 9.0f };
            case 9:
            case 13:
            case 14:
                return { 0.0f, -62.0f }; // knobs under a filter view
            case 15:
                return { 0.0f, -26.0f };
            default:
                return isKnob ? juce::Point<float> (0.0f, -12.0f) : juce::Point<float> (0.0f, -4.0f);
        }
    }
}
