#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstdint>
#include <memory>

namespace torvek
{
    /** Kind of a parameter-table row; the numbers are the ones the table stores. */
    enum class ParameterType : std::int32_t
    {
        floatType = 0,
        intType = 1,
        boolType = 2,
        none = 3,
        choiceType = 4
    };

    /** One row of the parameter table. Float rows keep min, max and default as floats; int,
        bool and choice rows keep them as int32 values (choice rows: max is the highest index). */
    struct ParameterSpec
    {
        std::int32_t index;
        ParameterType type;
        float min;
        float max;
        float defaultValue;
        std::int32_t intMin;
        std::int32_t intMax;
        std::int32_t intDefault;
        const char* name;
        const char* unit;
        const char* extraText;
        const char* const* choices;

        bool isFloat() const noexcept { return type == ParameterType::floatType; }
    };

    inline constexpr int numParameters = 18;

    /** Row indices, so that code reads as the table does. */
    namespace Param
    {
    enum Index : int
    {
        trigFrequency = 0,
        trigWidth,
        trigFloor,
        trigLevel,
        trigSolo,
        oscillatorAttackTime,
        oscillatorReleaseTime,
        oscillatorFrequency,
        oscillatorPitchDrop,
        oscillatorLowCutFrequency,
        oscillatorGain,
        noiseAttackTime,
        noiseReleaseTime,
        noiseLowCutFrequency,
        noiseHighCutFrequency,
        noiseStereoWidth,
        noiseGain,
        outputGain
    };
    }

    extern const std::array<ParameterSpec, numParameters> parameterSpecs;

    /** The host ID of a row: its name with every blank removed. */
    juce::String parameterIdFor (const ParameterSpec& spec);

    /** A value mapping between the normalised value and the row's unit: (start, end, value). */
    using ValueMapping = float (*) (float rangeStart, float rangeEnd, float value);

    float squareFrom0To1 (float rangeStart, float rangeEnd, float normalised) noexcept;
    float squareRootTo0To1 (float rangeStart, float rangeEnd, float value) noexcept;
    float cubeRootFrom0To1 (float rangeStart, float rangeEnd, float normalised) noexcept;
    float cubeTo0To1 (float rangeStart, float rangeEnd, float value) noexcept;

    struct MappingPair
    {
        ValueMapping from0To1 = nullptr;
        ValueMapping to0To1 = nullptr;
    };

    /** The mapping a row uses: square for row 6 and every "Hz" row, cube for the two -80..6 dB
        gains, linear (no functions) for the rest. */
    MappingPair mappingFor (int row);

    /** Builds the host parameter of a row, or nothing for a row type without a parameter. */
    std::unique_ptr<juce::RangedAudioParameter> createParameterFromSpec (const ParameterSpec& spec,
        ValueMapping from0To1,
        ValueMapping to0To1);

    /** The value of a row in its unit for a normalised value, through the row's own mapping. */
    float normalisedToValue (int row, float normalised);

    /** The normalised value of a row for a value in its unit, through the row's own mapping. */
    float valueToNormalised (int row, float value);
}
