/*
 * Holds the parameter table and turns its rows into host parameters, with the mappings between a
 * normalised 0..1 position and each row's unit. mappingFor picks a row's pair of functions.
 * createParameterFromSpec hands such a pair to a JUCE range, while normalisedToValue and
 * valueToNormalised apply mappingFor's pair directly, or a straight line where there is none.
 * Functions taking a row index the table without a bounds check, so a row must lie in
 * 0..numParameters - 1.
 */
#include "engine/ParameterSpecs.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace torvek
{
    namespace
    {
        constexpr ParameterSpec floatRow (int index, const char* name, const char* unit, float min, float max, float def) noexcept
        {
            return { index, ParameterType::floatType, min, max, def, 0, 0, 0, name, unit, "", nullptr };
        }

        // Bool rows keep their default only in intDefault; the float default stays 0.
        constexpr ParameterSpec boolRow (int index, const char* name, int def) noexcept
        {
            return { index, ParameterType::boolType, 0.0f, 1.0f, 0.0f, 0, 1, def, name, "", "", nullptr };
        }
    }

    // Each row's index matches its position and its Param name, which the row-indexed functions
    // below depend on.
    const std::array<ParameterSpec, numParameters> parameterSpecs { {
        floatRow (0, "Trig Frequency", "Hz", 30.0f, 10000.0f, 400.0f),
        floatRow (1, "Trig Width", "Cents", 100.0f, 12000.0f, 800.0f),
        floatRow (2, "Trig Floor", "%", 0.0f, 1.0f, 0.0f),
        floatRow (3, "Trig Level", "dB", -12.0f, 12.0f, 0.0f),
        boolRow (4, "Trig Solo", 0),
        floatRow (5, "Oscillator Attack Time", "ms", 1.0f, 200.0f, 5.0f),
        floatRow (6, "Oscillator Release Time", "ms", 1.0f, 1000.0f, 260.0f),
        floatRow (7, "Oscillator Frequency", "Hz", 25.0f, 350.0f, 70.0f),
        floatRow (8, "Oscillator Pitch Drop", "%", 0.0f, 1.0f, 0.45f),
        floatRow (9, "Oscillator Low Cut Frequency", "Hz", 20.0f, 400.0f, 20.0f),
        floatRow (10, "Oscillator Gain", "dB", -80.0f, 6.0f, 0.0f),
        floatRow (11, "Noise Attack Time", "ms", 1.0f, 100.0f, 5.0f),
        floatRow (12, "Noise Release Time", "ms", 1.0f, 200.0f, 50.0f),
        floatRow (13, "Noise Low Cut Frequency", "Hz", 20.0f, 20000.0f, 20.0f),
        floatRow (14, "Noise High Cut Frequency", "Hz", 20.0f, 20000.0f, 20000.0f),
        floatRow (15, "Noise Stereo Width", "%", 0.0f, 1.0f, 1.0f),
        floatRow (16, "Noise Gain", "dB", -80.0f, 6.0f, 0.0f),
        floatRow (17, "Output Gain", "dB", -12.0f, 12.0f, 0.0f),
    } };

    juce::String parameterIdFor (const ParameterSpec& spec)
    {
        return juce::String (spec.name).removeCharacters (" ");
    }

    float squareFrom0To1 (float rangeStart, float rangeEnd, float normalised) noexcept
    {
        // Example for Trig Frequency (30..10000 Hz): a normalised 0.5 gives 0.25 * 9970 + 30 =
        // 2522.5 Hz, so the lower half of the control covers the bottom quarter of the range.
        return ((normalised * normalised) * (rangeEnd - rangeStart)) + rangeStart;
    }

    float squareRootTo0To1 (float rangeStart, float rangeEnd, float value) noexcept
    {
        // The inverse of squareFrom0To1: 2522.5 Hz gives p = 0.25 and so 0.5; a finite value below
        // the range gives a negative p and a NaN.
        const float p = (value - rangeStart) / (rangeEnd - rangeStart);

        // The special values of raising to the power 0.5, where they differ from a square root.
        if (p == -std::numeric_limits<float>::infinity())
            return std::numeric_limits<float>::infinity();

        // This also turns a p of -0 into +0, where the square root would keep the sign.
        if (p == 0.0f)
            return 0.0f;

        return std::sqrt (p);
    }

    float cubeRootFrom0To1 (float rangeStart, float rangeEnd, float normalised) noexcept
    {
        // exp(log(n) / 3) is the cube root of n; for the -80..6 dB gains, 0.5 gives 86 * 0.794 -
        // 80, about -11.7 dB.
        if (normalised > 0.0f)
            return ((rangeEnd - rangeStart) * std::exp (std::log (normalised) / 3.0f)) + rangeStart;

        // Zero, negative and NaN inputs, which log cannot take, go through the straight line
        // instead.
        return ((rangeEnd - rangeStart) * normalised) + rangeStart;
    }

    float cubeTo0To1 (float rangeStart, float rangeEnd, float value) noexcept
    {
        const float p = (value - rangeStart) / (rangeEnd - rangeStart);
        // Unlike its counterpart, this direction clamps p to 0..1 before cubing, so -11.7 dB
        // returns 0.5 and anything outside the range lands on 0 or 1; a NaN passes through.
        float q = p > 1.0f ? 1.0f : p;

        if (p < 0.0f)
            q = 0.0f;

        return std::pow (q, 3.0f);
    }

    MappingPair mappingFor (int row)
    {
        if (row == Param::oscillatorReleaseTime)
            return { squareFrom0To1, squareRootTo0To1 };

        if (row == Param::oscillatorGain || row == Param::noiseGain)
            return { cubeRootFrom0To1, cubeTo0To1 };

        // Catches every row whose unit is "Hz": rows 0, 7, 9, 13 and 14.
        if (std::strcmp (parameterSpecs[(size_t) row].unit, "Hz") == 0)
            return { squareFrom0To1, squareRootTo0To1 };

        return {};
    }

    std::unique_ptr<juce::RangedAudioParameter> createParameterFromSpec (const ParameterSpec& spec,
        ValueMapping from0To1,
        ValueMapping to0To1)
    {
        const juce::ParameterID id { parameterIdFor (spec), 1 };
        const juce::String name (spec.name);

        switch (spec.type)
        {
            case ParameterType::floatType:
            {
                using Function = juce::NormalisableRange<float>::ValueRemapFunction;
                Function from = from0To1 != nullptr ? Function (from0To1) : Function();
                Function to = to0To1 != nullptr ? Function (to0To1) : Function();

                juce::NormalisableRange<float> range;

                // With either function present the range converts through the given pair;
                // otherwise it is a plain linear range from min to max.
                if (from != nullptr || to != nullptr)
                    range = juce::NormalisableRange<float> (spec.min, spec.max, std::move (from), std::move (to));
                else
                    range = juce::NormalisableRange<float> (spec.min, spec.max);

                return std::make_unique<juce::AudioParameterFloat> (id,
                    name,
                    range,
                    spec.defaultValue,
                    juce::AudioParameterFloatAttributes().withCategory (juce::AudioProcessorParameter::genericParameter));
            }

            case ParameterType::intType:
                return std::make_unique<juce::AudioParameterInt> (id, name, spec.intMin, spec.intMax, spec.intDefault);

            case ParameterType::boolType:
                return std::make_unique<juce::AudioParameterBool> (id, name, spec.intDefault != 0);

            case ParameterType::choiceType:
            {
                juce::StringArray choices;

                // intMax is the highest choice index, so the list has intMax + 1 entries; without
                // a choices array each entry is an empty string.
                for (int i = 0; i <= spec.intMax; ++i)
                    choices.add (spec.choices != nullptr ? juce::String (spec.choices[i]) : juce::String());

                return std::make_unique<juce::AudioParameterChoice> (id, name, choices, spec.intDefault);
            }

            case ParameterType::none:
            default:
                return nullptr;
        }
    }

    float normalisedToValue (int row, float normalised)
    {
        const auto& spec = parameterSpecs[(size_t) row];
        const auto mapping = mappingFor (row);

        if (mapping.from0To1 != nullptr)
            return mapping.from0To1 (spec.min, spec.max, normalised);

        // Rows without a mapping use the straight line, unclamped: Output Gain (-12..12 dB) maps
        // 0.5 to 0 dB.
        return spec.min + (spec.max - spec.min) * normalised;
    }

    float valueToNormalised (int row, float value)
    {
        const auto& spec = parameterSpecs[(size_t) row];
        const auto mapping = mappingFor (row);

        if (mapping.to0To1 != nullptr)
            return mapping.to0To1 (spec.min, spec.max, value);

        // A value outside min..max gives a result outside 0..1 here.
        return (value - spec.min) / (spec.max - spec.min);
    }
}
