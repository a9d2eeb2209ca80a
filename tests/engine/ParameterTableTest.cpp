/*
 * Checks the parameter table as a host sees it: the ids, names, labels and normalised defaults of
 * all 18 rows on a fresh processor. It also checks that the normalised range ends map exactly onto
 * each float row's min and max. Further tests pin particular mapping results to the bit, check
 * which mapping functions each row uses, and check that a row typed none builds no parameter.
 */
#include "TestProcessor.h"
#include "engine/ParameterSpecs.h"
#include "engine/TorvekAudioProcessor.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace torvek;

namespace
{
    // Gives one row's position in the processor's parameter list, the id the host sees there and
    // its expected default in 0 to 1.
    struct RowExpectation
    {
        int row;
        const char* id;
        float normalisedDefault;
    };

    // The order must match the processor's parameter order, because each entry is looked up by its
    // row index.
    const RowExpectation rows[] = {
        { 0, "TrigFrequency", 0.192643f },
        { 1, "TrigWidth", 0.058824f },
        { 2, "TrigFloor", 0.0f },
        { 3, "TrigLevel", 0.5f },
        { 4, "TrigSolo", 0.0f },
        { 5, "OscillatorAttackTime", 0.020101f },
        { 6, "OscillatorReleaseTime", 0.509175f },
        { 7, "OscillatorFrequency", 0.372104f },
        { 8, "OscillatorPitchDrop", 0.45f },
        { 9, "OscillatorLowCutFrequency", 0.0f },
        { 10, "OscillatorGain", 0.804961f },
        { 11, "NoiseAttackTime", 0.040404f },
        { 12, "NoiseReleaseTime", 0.246231f },
        { 13, "NoiseLowCutFrequency", 0.0f },
        { 14, "NoiseHighCutFrequency", 1.0f },
        { 15, "NoiseStereoWidth", 1.0f },
        { 16, "NoiseGain", 0.804961f },
        { 17, "OutputGain", 0.5f },
    };
}

TEST (ParameterTable, IdsAndNormalisedDefaultsAsTheHostSeesThem)
{
    test::TestProcessor processor;
    const auto& params = processor.getParameters();
    // Asserting the count first keeps the params[expected.row] lookups below within range.
    ASSERT_EQ (params.size(), 18);

    for (const auto& expected : rows)
    {
        SCOPED_TRACE (expected.id);
        // A parameter that lacks an id fails here as a null, instead of crashing on the calls
        // below.
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (params[expected.row]);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->getParameterID(), juce::String (expected.id));
        // The 100-character limit is wide enough that the whole spec name is compared.
        EXPECT_EQ (withId->getName (100), juce::String (parameterSpecs[(size_t) expected.row].name));
        EXPECT_NEAR (params[expected.row]->getDefaultValue(), expected.normalisedDefault, 1.0e-6f);
        // A freshly built processor must hold each parameter at its default value.
        EXPECT_NEAR (params[expected.row]->getValue(), expected.normalisedDefault, 1.0e-6f);
        EXPECT_TRUE (withId->getLabel().isEmpty());
    }
}

TEST (ParameterTable, EndsOfTheNormalisedRangeGiveExactlyMinAndMax)
{
    for (const auto& spec : parameterSpecs)
    {
        if (! spec.isFloat())
            continue;

        SCOPED_TRACE (spec.name);
        // Exact comparisons: rounding in either direction of a mapping must not leave the ends
        // short of min or max.
        EXPECT_EQ (normalisedToValue (spec.index, 0.0f), spec.min);
        EXPECT_EQ (normalisedToValue (spec.index, 1.0f), spec.max);
        EXPECT_EQ (valueToNormalised (spec.index, spec.min), 0.0f);
        EXPECT_EQ (valueToNormalised (spec.index, spec.max), 1.0f);
    }
}

TEST (ParameterTable, MappingNumbers)
{
    // EXPECT_FLOAT_EQ allows a difference of only a few units in the last place.
    EXPECT_FLOAT_EQ (normalisedToValue (Param::trigFrequency, 0.5f), 2522.5f);
    EXPECT_NEAR (normalisedToValue (Param::oscillatorGain, 0.5f), -11.741753f, 2.0e-5f);
    EXPECT_EQ (normalisedToValue (Param::oscillatorGain, 0.0f), -80.0f);
    // The arguments are min, max and value; values outside the range give the ends: −100 below −80
    // gives 0, and 10 above 6 gives 1.
    EXPECT_EQ (cubeTo0To1 (-80.0f, 6.0f, -100.0f), 0.0f);
    EXPECT_EQ (cubeTo0To1 (-80.0f, 6.0f, 10.0f), 1.0f);

    // The cube pair's exact single-precision result for the 0 dB default (bytes e6 11 4e 3f).
    const float gainDefault = cubeTo0To1 (-80.0f, 6.0f, 0.0f);
    // The result is compared as a bit pattern, so even one unit in the last place counts as a
    // change.
    std::uint32_t bits;
    std::memcpy (&bits, &gainDefault, sizeof (bits));
    EXPECT_EQ (bits, 0x3f4e11e6u);

    // Special values of the square-root direction.
    EXPECT_EQ (squareRootTo0To1 (0.0f, 1.0f, -0.0f), 0.0f);
    // EXPECT_EQ treats −0 and +0 as equal, so the sign bit is checked on its own: the result must
    // be positive zero.
    EXPECT_FALSE (std::signbit (squareRootTo0To1 (0.0f, 1.0f, -0.0f)));
    // A negative value gives NaN rather than being clamped.
    EXPECT_TRUE (std::isnan (squareRootTo0To1 (0.0f, 1.0f, -0.25f)));
}

TEST (ParameterTable, MappingChoice)
{
    // Compares function pointers, so each row must use exactly the named function.
    EXPECT_EQ (mappingFor (Param::oscillatorReleaseTime).from0To1, &squareFrom0To1);
    EXPECT_EQ (mappingFor (Param::oscillatorGain).from0To1, &cubeRootFrom0To1);
    EXPECT_EQ (mappingFor (Param::noiseGain).to0To1, &cubeTo0To1);
    EXPECT_EQ (mappingFor (Param::noiseHighCutFrequency).from0To1, &squareFrom0To1);
    // A null pointer marks a row without a mapping function.
    EXPECT_EQ (mappingFor (Param::trigWidth).from0To1, nullptr);
    EXPECT_EQ (mappingFor (Param::oscillatorAttackTime).from0To1, nullptr);
}

TEST (ParameterTable, RowWithoutParameterTypeBuildsNothing)
{
    // Row 0 is copied and only its type is changed, so a null result comes from the type alone.
    ParameterSpec spec = parameterSpecs[0];
    spec.type = ParameterType::none;
    EXPECT_EQ (createParameterFromSpec (spec, nullptr, nullptr), nullptr);
}
