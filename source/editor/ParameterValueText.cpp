/*
 * Turns a parameter-table row's normalised value into display text or display units. Each lookup
 * goes through the processor's own parameter list and the parameter's NormalisableRange, so the
 * text follows the same mapping the host sees; the four unit formatters below choose decimals and
 * units by magnitude. A row index outside the table, a row that is not a float row, or a parameter
 * that is missing or not ranged gives 0 or the empty text.
 */
#include "editor/ParameterValueText.h"

#include "engine/ParameterSpecs.h"

#include <cmath>

namespace torvek
{
    namespace
    {
        // Gives nullptr both for an index outside the processor's parameter list and for a
        // parameter that is not a RangedAudioParameter; every caller checks for it.
        const juce::RangedAudioParameter* rangedParameter (const juce::AudioProcessor& processor, int index)
        {
            const auto& parameters = processor.getParameters();

            if (! juce::isPositiveAndBelow (index, parameters.size()))
                return nullptr;

            return dynamic_cast<const juce::RangedAudioParameter*> (parameters[index]);
        }
    }

    float getParameterValueInUnits (const juce::AudioProcessor& processor, int index)
    {
        const auto* parameter = rangedParameter (processor, index);

        if (parameter == nullptr)
            return 0.0f;

        // getValue is normalised 0..1; the range maps it into the row's units.
        return parameter->getNormalisableRange().convertFrom0to1 (parameter->getValue());
    }

    juce::String formatParameterValue (const juce::AudioProcessor& processor, float v, int index)
    {
        // Checked against the spec table first, because the spec is indexed before the processor's
        // list is consulted.
        if (! juce::isPositiveAndBelow (index, numParameters))
            return {};

        const auto& spec = parameterSpecs[(size_t) index];

        if (! spec.isFloat())
            return {};

        const auto* parameter = rangedParameter (processor, index);

        if (parameter == nullptr)
            return {};

        const auto range = parameter->getNormalisableRange();
        const juce::String unit (spec.unit);

        // Percent rows show the normalised value itself, so their range is never applied.
        if (unit == "%")
            return formatPercent (v);

        const auto x = range.convertFrom0to1 (v);

        if (unit == "Hz")
            return formatHertz (x);

        if (unit == "dB")
            return formatDecibels (x);

        // Millisecond rows are formatted as seconds, so formatSeconds picks "s" or "ms".
        if (unit == "ms")
            return formatSeconds (x * 0.001f);

        return juce::String (x) + " " + unit;
    }

    juce::String formatPercent (float p)
    {
        // Only exactly 1 reads "100%": the last branch truncates, so 0.999 gives 99.9 and then
        // "99%".
        if (p == 1.0f)
            return "100%";

        // Below 1% two decimals, e.g. 0.005 gives "0.50%"; below 10% one, e.g. 0.05 gives "5.0%".
        if (p < 0.01f)
            return juce::String (p * 100.0f, 2) + "%";

        if (p < 0.1f)
            return juce::String (p * 100.0f, 1) + "%";

        return juce::String ((int) (p * 100.0f)) + "%";
    }

    juce::String formatHertz (float x)
    {
        juce::String unit ("Hz");

        // From 1000 Hz the value switches to kHz, e.g. 1500 gives "1.5 kHz" and 440 gives "440.0
        // Hz".
        if (x >= 1000.0f)
        {
            x = x * 0.001f;
            unit = "kHz";
        }

        return juce::String (x, 1) + " " + unit;
    }

    juce::String formatDecibels (float x)
    {
        // Above +6 dB the value is rounded to a whole number and shown without decimals, e.g. 7.4
        // gives "7 dB".
        const auto r = x > 6.0f ? std::round (x) : x;

        if (r < -99.99f)
            return "-inf dB";

        // At or below -10 dB one decimal (-12.34 gives "-12.3 dB"); between -10 and +6 two (-3.456
        // gives "-3.46 dB").
        const int decimals = r <= -10.0f ? 1 : (x <= 6.0f ? 2 : 0);

        if (decimals == 0)
            return juce::String ((int) r) + " dB";

        return juce::String (r, decimals) + " dB";
    }

    juce::String formatSeconds (float s)
    {
        // Each later rule replaces the text of the earlier ones.
        auto text = juce::String (s, 3) + " s";

        // Traced: 12.345 gives "12.35 s", 2.5 gives "2.500 s", 0.25 gives "250 ms", 0.05 gives
        // "50.0 ms".
        if (s >= 10.0f)
            text = juce::String (s, 2) + " s";

        if (s < 1.0f)
            text = juce::String ((int) std::round (1000.0f * s)) + " ms";

        if (s < 0.1f)
            text = juce::String (1000.0f * s, 1) + " ms";

        return text;
    }
}
