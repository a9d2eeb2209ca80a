// The built VST3 and LV2 binaries, loaded through a real plug-in host (torvek-host on JUCE's
// hosting): the name and the 18 parameters as a host sees them.

#include "HostHarness.h"

#include <gtest/gtest.h>

using namespace torvek::test;

namespace
{
    // One parameter as the plug-in defines it, used to check both formats' listings.
    struct ExpectedParameter
    {
        const char* id;
        const char* name;
        double normalisedDefault; // as the plug-in maps it (what VST3 carries)
        double defaultInUnit;
        double minimum, maximum; // in the unit (LV2 carries values in the unit, mapped linearly)
        // A switch's LV2 default is checked as the text "Off" rather than as a number.
        bool isSwitch;
    };

    // Table order is the plug-in's parameter order.
    const ExpectedParameter expectedParameters[] = {
        { "TrigFrequency", "Trig Frequency", 0.192643, 400.0, 30.0, 10000.0, false },
        { "TrigWidth", "Trig Width", 0.058824, 800.0, 100.0, 12000.0, false },
        { "TrigFloor", "Trig Floor", 0.0, 0.0, 0.0, 1.0, false },
        { "TrigLevel", "Trig Level", 0.5, 0.0, -12.0, 12.0, false },
        { "TrigSolo", "Trig Solo", 0.0, 0.0, 0.0, 1.0, true },
        { "OscillatorAttackTime", "Oscillator Attack Time", 0.020101, 5.0, 1.0, 200.0, false },
        { "OscillatorReleaseTime", "Oscillator Release Time", 0.509175, 260.0, 1.0, 1000.0, false },
        { "OscillatorFrequency", "Oscillator Frequency", 0.372104, 70.0, 25.0, 350.0, false },
        { "OscillatorPitchDrop", "Oscillator Pitch Drop", 0.45, 0.45, 0.0, 1.0, false },
        { "OscillatorLowCutFrequency", "Oscillator Low Cut Frequency", 0.0, 20.0, 20.0, 400.0, false },
        { "OscillatorGain", "Oscillator Gain", 0.804961, 0.0, -80.0, 6.0, false },
        { "NoiseAttackTime", "Noise Attack Time", 0.040404, 5.0, 1.0, 100.0, false },
        { "NoiseReleaseTime", "Noise Release Time", 0.246231, 50.0, 1.0, 200.0, false },
        { "NoiseLowCutFrequency", "Noise Low Cut Frequency", 0.0, 20.0, 20.0, 20000.0, false },
        { "NoiseHighCutFrequency", "Noise High Cut Frequency", 1.0, 20000.0, 20.0, 20000.0, false },
        { "NoiseStereoWidth", "Noise Stereo Width", 1.0, 1.0, 0.0, 1.0, false },
        { "NoiseGain", "Noise Gain", 0.804961, 0.0, -80.0, 6.0, false },
        { "OutputGain", "Output Gain", 0.5, 0.0, -12.0, 12.0, false },
    };

    // Runs each test once per format, and GetParam picks which build is loaded.
    class ParameterListing : public ::testing::TestWithParam<PluginFormat>
    {
    protected:
        // Runs the list command for the current format with any extra options. On failure it
        // returns an empty Listing, so the count assertions fail.
        Listing list (const juce::StringArray& extraArguments = {})
        {
            juce::StringArray arguments ("list");
            arguments.addArray (pluginArguments (GetParam()));
            arguments.addArray (extraArguments);

            const auto result = scratch.host (arguments);

            if (! result.succeeded())
            {
                ADD_FAILURE() << "torvek-host list failed (" << result.exitCode << "): " << result.err;
                return {};
            }

            return parseListing (result.out);
        }

        ScratchFolder scratch;
    };
}

TEST_P (ParameterListing, NameFormatAndStereoBuses)
{
    const auto listing = list();
    EXPECT_EQ (listing.name, "Torvek");
    EXPECT_EQ (listing.format, formatName (GetParam()));
    EXPECT_EQ (listing.inputChannels, 2);
    EXPECT_EQ (listing.outputChannels, 2);
}

TEST_P (ParameterListing, EighteenParametersWithTheirIdsNamesAndDefaults)
{
    const auto listing = list();
    // ASSERT stops the test here, so the loop never runs on a listing of the wrong size.
    ASSERT_EQ (listing.parameters.size(), std::size (expectedParameters));

    for (size_t row = 0; row < std::size (expectedParameters); ++row)
    {
        const auto& expected = expectedParameters[row];
        SCOPED_TRACE (expected.id);

        // Looked up by ID rather than by row, because only the VST3 index is checked against the
        // table order.
        const auto* found = listing.find (expected.id);
        ASSERT_NE (found, nullptr) << "no parameter with this ID";
        EXPECT_EQ (found->name, expected.name);
        // Value and default must agree to within 1e-6 in either format.
        EXPECT_NEAR (found->value, found->defaultValue, 1.0e-6) << "a fresh instance sits on its defaults";

        if (GetParam() == PluginFormat::vst3)
        {
            // VST3 keeps the plug-in's own order and normalised mapping.
            EXPECT_EQ (found->index, (int) row);
            EXPECT_NEAR (found->defaultValue, expected.normalisedDefault, 1.0e-6);
        }
        else
        {
            // LV2 carries values in the unit, over a linear range from minimum to maximum.
            const double linear = (expected.defaultInUnit - expected.minimum) / (expected.maximum - expected.minimum);
            // Example: TrigFrequency gives (400 - 30) / (10000 - 30) ≈ 0.037111, unlike the
            // 0.192643 VST3 carries from the plug-in's own mapping.
            EXPECT_NEAR (found->defaultValue, linear, 1.0e-6);

            if (expected.isSwitch)
                EXPECT_EQ (found->defaultText, "Off");
            else
                EXPECT_NEAR (found->defaultText.getDoubleValue(), expected.defaultInUnit, 1.0e-4 * std::max (1.0, std::abs (expected.defaultInUnit)));
        }
    }
}

TEST_P (ParameterListing, SettingsReachTheParametersByIdAsNumbersAndAsText)
{
    // OutputGain at 0.75 on a linear -12..12 dB range is -12 + 0.75 × 24 = +6 dB. TrigFloor is set
    // through text on a 0..1 range, so it lands on 0.25 normalised.
    const auto listing = list ({ "--set", "OutputGain=0.75", "--set", "TrigSolo=1", "--set-text", "TrigFloor=0.25" });

    const auto* gain = listing.find ("OutputGain");
    const auto* solo = listing.find ("TrigSolo");
    const auto* floor = listing.find ("TrigFloor");
    ASSERT_TRUE (gain != nullptr && solo != nullptr && floor != nullptr);

    EXPECT_NEAR (gain->value, 0.75, 1.0e-6);
    EXPECT_NEAR (gain->valueText.getDoubleValue(), 6.0, 1.0e-4) << gain->valueText;
    // A switch set to 1 must come back as exactly 1.
    EXPECT_EQ (solo->value, 1.0);
    EXPECT_NEAR (floor->value, 0.25, 1.0e-6) << "a linear 0..1 row has the same normalised value in both formats";
}

TEST_P (ParameterListing, TheTailIsTheSlowerReleaseFalling80dB)
{
    // LV2 has no way to tell a tail: JUCE's LV2 host reports none.
    if (GetParam() == PluginFormat::lv2)
    {
        // Tail time is reported here only for VST3; the LV2 listing must read exactly zero.
        EXPECT_EQ (list().tailSeconds, 0.0);
        return;
    }

    // An exponential decay falls 80 dB, a factor of 10^4, after ln(10^4) ≈ 9.2103 time constants.
    // The default oscillator release of 0.26 s therefore gives about 2.3947 s.
    const double timeConstantsTo80dB = std::log (10000.0);
    EXPECT_NEAR (list().tailSeconds, 0.260 * timeConstantsTo80dB, 1.0e-4);
    EXPECT_NEAR (list ({ "--set-text", "OscillatorReleaseTime=1000" }).tailSeconds, 1.0 * timeConstantsTo80dB, 1.0e-4);
    // With the oscillator at 1 ms, the noise release of 200 ms is the slower one: 0.2 × 9.2103 ≈
    // 1.842 s.
    EXPECT_NEAR (list ({ "--set-text", "OscillatorReleaseTime=1", "--set-text", "NoiseReleaseTime=200" }).tailSeconds, 0.2 * timeConstantsTo80dB, 1.0e-4);
}

// The tests are named "VST3" and "LV2" from formatName.
INSTANTIATE_TEST_SUITE_P (BuiltBinaries, ParameterListing, ::testing::Values (PluginFormat::vst3, PluginFormat::lv2),
    [] (const auto& testInfo) { return std::string (formatName (testInfo.param)); });
