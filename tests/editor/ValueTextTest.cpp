/*
 * Pins down the text shown for parameter values. The percent, hertz, decibel and seconds
 * formatters are checked at their boundary values. formatParameterValue is checked choosing the
 * formatter and mapping for each parameter row, and giving an empty string for rows outside the
 * range. getParameterValueInUnits is checked against the host parameter's stored value mapped
 * through normalisedToValue.
 */
#include "TestProcessor.h"
#include "editor/ParameterValueText.h"
#include "engine/ParameterSpecs.h"

#include <gtest/gtest.h>

using namespace torvek;

namespace
{
    struct TextCase
    {
        float value;
        const char* text;
    };

    // Takes a plain function pointer, so any of the free formatters can be passed; the trace tags
    // each failure with the input value.
    void expectTexts (juce::String (*format) (float), std::initializer_list<TextCase> cases)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.value);
            EXPECT_EQ (format (c.value), juce::String (c.text));
        }
    }

    /** The normalised value of a row for a value in its unit. */
    float normalised (int row, float value) { return valueToNormalised (row, value); }
}

TEST (ValueText, PercentTruncatesAndShowsDecimalsOnlyBelowTenPercent)
{
    // 0.999 gives 99%, not 100%, so the value is truncated. Below 10% decimals appear: 5.0%, 0.50%
    // and 0.00%.
    expectTexts (formatPercent, {
                                    { 1.0f, "100%" },
                                    { 0.999f, "99%" },
                                    { 0.5f, "50%" },
                                    { 0.1f, "10%" },
                                    { 0.05f, "5.0%" },
                                    { 0.005f, "0.50%" },
                                    { 0.0f, "0.00%" },
                                });
}

TEST (ValueText, HertzTurnsIntoKilohertzFromOneThousand)
{
    // 999.9 stays in hertz with one decimal, and exactly 1000 switches to kilohertz.
    expectTexts (formatHertz, {
                                  { 20.0f, "20.0 Hz" },
                                  { 400.0f, "400.0 Hz" },
                                  { 999.9f, "999.9 Hz" },
                                  { 1000.0f, "1.0 kHz" },
                                  { 12000.0f, "12.0 kHz" },
                                  { 20000.0f, "20.0 kHz" },
                              });
}

TEST (ValueText, DecibelsRoundAboveSixAndFallToMinusInfinity)
{
    // Magnitudes of 10 dB and more get one decimal, values up to 6 dB get two, and values above 6
    // dB get whole numbers, with 6.5 rounding to 7. -99.98 still prints as -100.0, while -100
    // itself prints as minus infinity.
    expectTexts (formatDecibels, {
                                     { 0.0f, "0.00 dB" },
                                     { -9.5f, "-9.50 dB" },
                                     { -10.0f, "-10.0 dB" },
                                     { -80.0f, "-80.0 dB" },
                                     { 6.0f, "6.00 dB" },
                                     { 6.4f, "6 dB" },
                                     { 6.5f, "7 dB" },
                                     { 12.0f, "12 dB" },
                                     { -99.98f, "-100.0 dB" },
                                     { -100.0f, "-inf dB" },
                                 });
}

TEST (ValueText, TimesInMillisecondsBelowOneSecond)
{
    // Below 100 ms one decimal is shown, from 100 ms whole milliseconds. 0.9994 s gives 999 ms,
    // not 1000. From 1 s three decimals are shown, so 9.9996 s prints as 10.000 s, and exactly 10
    // s drops to two decimals. The number of decimals follows the input value, not the rounded
    // one.
    expectTexts (formatSeconds, {
                                    { 0.001f, "1.0 ms" },
                                    { 0.099f, "99.0 ms" },
                                    { 0.1f, "100 ms" },
                                    { 0.26f, "260 ms" },
                                    { 0.9994f, "999 ms" },
                                    { 1.0f, "1.000 s" },
                                    { 9.9996f, "10.000 s" },
                                    { 10.0f, "10.00 s" },
                                });
}

TEST (ValueText, EachRowFormatsThroughItsUnitAndMapping)
{
    test::TestProcessor processor;

    struct RowCase
    {
        int row;
        float normalisedValue;
        const char* text;
    };

    // Rows mix plain normalised inputs with values converted from units; the solo switch has no
    // text whether on or off.
    const RowCase cases[] = {
        { Param::trigFrequency, normalised (0, 400.0f), "400.0 Hz" },
        { Param::trigFrequency, 1.0f, "10.0 kHz" },
        { Param::trigWidth, normalised (1, 800.0f), "800 Cents" },
        { Param::trigFloor, 0.05f, "5.0%" }, // the normalised value itself, whatever the range
        { Param::trigLevel, 0.5f, "0.00 dB" },
        { Param::trigLevel, 1.0f, "12 dB" },
        { Param::trigSolo, 1.0f, "" },
        { Param::trigSolo, 0.0f, "" },
        { Param::oscillatorAttackTime, 0.0f, "1.0 ms" },
        { Param::oscillatorReleaseTime, normalised (6, 260.0f), "260 ms" },
        { Param::oscillatorReleaseTime, 1.0f, "1.000 s" },
        { Param::oscillatorPitchDrop, 0.45f, "45%" },
        { Param::oscillatorGain, 0.0f, "-80.0 dB" },
        { Param::oscillatorGain, 1.0f, "6.00 dB" },
        { Param::noiseHighCutFrequency, 1.0f, "20.0 kHz" },
        { Param::noiseStereoWidth, 1.0f, "100%" },
        { Param::outputGain, 0.0f, "-12.0 dB" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (parameterSpecs[(size_t) c.row].name);
        EXPECT_EQ (formatParameterValue (processor, c.normalisedValue, c.row), juce::String (c.text));
    }

    // Row indices -1 and 18 are both treated as outside the table and give an empty string.
    EXPECT_EQ (formatParameterValue (processor, 0.5f, -1), juce::String());
    EXPECT_EQ (formatParameterValue (processor, 0.5f, 18), juce::String());
}

TEST (ValueText, ValueInUnitsFollowsTheHostParameter)
{
    test::TestProcessor processor;

    for (int row = 0; row < numParameters; ++row)
    {
        SCOPED_TRACE (row);
        auto& parameter = processor.parameterAt (row);
        parameter.setValueNotifyingHost (0.3f);
        // The comparison uses the value the parameter actually stored, not 0.3, so it holds
        // whatever the parameter did with the request.
        EXPECT_FLOAT_EQ (getParameterValueInUnits (processor, row), normalisedToValue (row, parameter.getValue()));
    }

    processor.parameterAt (Param::trigFrequency).setValueNotifyingHost (normalised (0, 1000.0f));
    // Converting 1000 Hz to normalised and back stays within 0.01 Hz.
    EXPECT_NEAR (getParameterValueInUnits (processor, Param::trigFrequency), 1000.0f, 0.01f);
}
