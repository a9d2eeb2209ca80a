// The audio path's exact output, pinned down as a fingerprint of every bit it produces.
//
// Each case renders a few seconds of drum-like hits and noise through the processor in one
// layout at one rate, with irregular block sizes, bursts of automation on every float parameter
// and the solo switch now and then. The fingerprint covers every output sample, every meter
// value taken after each block, the noise amplitude and the oscillator frequency the editor
// reads. The expected values were recorded from the plain sample-by-sample engine; any change of
// arithmetic, order of operations or state handling anywhere in the audio path changes them.
//
// To record new values after a deliberate change of sound, run with TORVEK_PRINT_FINGERPRINTS=1.

#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace torvek;
using namespace torvek::test;

namespace
{
    /** 64-bit FNV-1a over the bit patterns of floats. */
    class Fingerprint
    {
    public:
        void add (float value)
        {
            std::uint32_t bits;
            std::memcpy (&bits, &value, sizeof (bits));

            for (int byte = 0; byte < 4; ++byte)
            {
                hash ^= (bits >> (8 * byte)) & 0xffu;
                hash *= 0x100000001b3ull;
            }
        }

        std::uint64_t value() const { return hash; }

    private:
        std::uint64_t hash = 0xcbf29ce484222325ull;
    };

    struct FingerprintCase
    {
        Layout layout;
        double rate;
        std::uint64_t expected;
    };

    void PrintTo (const FingerprintCase& c, std::ostream* os)
    {
        PrintTo (c.layout, os);
        *os << "_" << (int) c.rate;
    }

    /** Hits in and out of the trigger band with a little noise under them, different per side. */
    Signal drumInput (Layout layout, double rate, int length)
    {
        juce::Random random (99);
        auto left = hits (length, 400.0, rate, 0.8f, (int) (rate * 0.1), (int) (rate * 0.045));
        auto right = hits (length, 2500.0, rate, 0.5f, (int) (rate * 0.075), (int) (rate * 0.03));

        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] += (random.nextFloat() - 0.5f) * 0.01f;
            right[i] += (random.nextFloat() - 0.5f) * 0.01f;
        }

        Signal input { left };

        if (inputChannels (layout) == 2)
            input.push_back (right);

        return input;
    }

    std::uint64_t renderFingerprint (Layout layout, double rate, bool fusedMultiplyAddInstructions)
    {
        ProcessorHarness h (layout, rate, 1024);
        h.get().useFusedMultiplyAddInstructions (fusedMultiplyAddInstructions);
        h.get().setNoiseSeed (77);
        h.prepare();

        const int length = (int) (rate * 2.5);
        const auto input = drumInput (layout, rate, length);
        const int numOut = outputChannels (layout);
        constexpr int blockSizes[] = { 256, 1, 37, 512, 64, 1000, 3, 128, 255, 700 };

        juce::Random automation (2024);
        Fingerprint fingerprint;
        juce::AudioBuffer<float> buffer (2, 1024);
        juce::MidiBuffer midi;
        int block = 0;

        for (int start = 0; start < length; ++block)
        {
            const int n = std::min (blockSizes[block % 10], length - start);
            buffer.setSize (std::max (inputChannels (layout), numOut), n, false, false, true);
            buffer.clear();

            for (int c = 0; c < inputChannels (layout); ++c)
                buffer.copyFrom (c, 0, input[(size_t) c].data() + start, n);

            // Long stretches at rest, bursts where every parameter may move at every block.
            if (block % 40 >= 25)
                for (const auto& spec : parameterSpecs)
                    if (spec.isFloat() && automation.nextInt (3) == 0)
                        h.get().parameterAt (spec.index).setValueNotifyingHost (automation.nextFloat());

            h.get().parameterAt (Param::trigSolo).setValueNotifyingHost (block % 53 == 52 ? 1.0f : 0.0f);
            h.get().processBlock (buffer, midi);

            for (int c = 0; c < numOut; ++c)
                for (int i = 0; i < n; ++i)
                    fingerprint.add (buffer.getSample (c, i));

            auto& slots = h.get().meterSlots;

            for (auto* slot : { &slots.inputPeak, &slots.triggerPeak, &slots.oscillatorPeak, &slots.noisePeak, &slots.outputPower, &slots.scopeOscillatorPeak })
                fingerprint.add (slot->take());

            fingerprint.add (h.get().getNoiseAmplitude());
            fingerprint.add (h.get().getOscillatorFrequency());
            start += n;
        }

        return fingerprint.value();
    }
}

class OutputFingerprint : public ::testing::TestWithParam<FingerprintCase>
{
};

// clang-format off
INSTANTIATE_TEST_SUITE_P (LayoutsAndRates, OutputFingerprint, ::testing::Values (
    FingerprintCase { Layout::monoToMono,     22050.0,  0xa7262eb3989ad779ull },
    FingerprintCase { Layout::monoToMono,     44100.0,  0xe04a28cb12c3bba8ull },
    FingerprintCase { Layout::monoToMono,     48000.0,  0x62cd94e25d8a2d5full },
    FingerprintCase { Layout::monoToMono,     96000.0,  0x1dc668ddeb29c009ull },
    FingerprintCase { Layout::monoToMono,     192000.0, 0x882b446455f030a2ull },
    FingerprintCase { Layout::monoToStereo,   22050.0,  0xb2c4bb31e2aed706ull },
    FingerprintCase { Layout::monoToStereo,   44100.0,  0xf6897ff4c0c500dcull },
    FingerprintCase { Layout::monoToStereo,   48000.0,  0xa36274663f4fe942ull },
    FingerprintCase { Layout::monoToStereo,   96000.0,  0x9aaefc0c4694f115ull },
    FingerprintCase { Layout::monoToStereo,   192000.0, 0x394115b3e61c28bfull },
    FingerprintCase { Layout::stereoToStereo, 22050.0,  0xa9bd45111d29b4d5ull },
    FingerprintCase { Layout::stereoToStereo, 44100.0,  0xf91f77e4191f852bull },
    FingerprintCase { Layout::stereoToStereo, 48000.0,  0x0c0db42789be69eeull },
    FingerprintCase { Layout::stereoToStereo, 88200.0,  0xd3fb95568063815full },
    FingerprintCase { Layout::stereoToStereo, 96000.0,  0xa66cad7dc5cc1d95ull },
    FingerprintCase { Layout::stereoToStereo, 192000.0, 0x84f5554942fc6c8bull }));
// clang-format on

TEST_P (OutputFingerprint, EveryBitIsAsRecorded)
{
    const auto& c = GetParam();

    // The audio path is compiled twice, with and without fused multiply-add instructions (on a
    // processor without them, both runs take the second).
    for (bool fusedMultiplyAdd : { true, false })
    {
        const auto actual = renderFingerprint (c.layout, c.rate, fusedMultiplyAdd);

        if (std::getenv ("TORVEK_PRINT_FINGERPRINTS") != nullptr)
            std::printf ("%d %.0f 0x%016llxull\n", (int) c.layout, c.rate, (unsigned long long) actual);

        EXPECT_EQ (actual, c.expected) << std::hex << "fingerprint 0x" << actual << (fusedMultiplyAdd ? " with" : " without")
                                       << " fused multiply-add instructions";
    }
}
