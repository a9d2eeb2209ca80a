#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace torvek
{
    /** The current value of host parameter index in its display unit, through the row's own
        mapping. index is a parameter-table row, 0 to 17. */
    float getParameterValueInUnits (const juce::AudioProcessor& processor, int index);

    /** The value tooltip's text for a normalised value of parameter index. Rows that are not
        float rows, and parameters that are missing or not ranged, give the empty text. */
    juce::String formatParameterValue (const juce::AudioProcessor& processor, float normalisedValue, int index);

    /** The unit formatters. Percent takes the normalised value itself. */
    juce::String formatPercent (float normalisedValue);
    juce::String formatHertz (float hertz);
    juce::String formatDecibels (float decibels);
    juce::String formatSeconds (float seconds);
}
