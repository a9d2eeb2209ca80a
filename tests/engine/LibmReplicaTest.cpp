// The vector replicas against the C library on a spread of every float and on the arguments
// where the library's code takes another turn. The proof over all 2^32 floats is the tool
// torvek-libm-check; this suite keeps a quick watch on every build.

#include "engine/LibmReplica.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <vector>

using namespace torvek;

namespace
{
    using LibmReplica::bitsOf;
    using LibmReplica::floatOf;
    using LibmReplica::libraryCos;
    using LibmReplica::libraryLog10;
    using LibmReplica::libraryPowerOfTen;

    struct ReplicaCase
    {
        const char* name;
        void (*replica) (const float*, float*, std::size_t) noexcept;
        float (*library) (float) noexcept;
        float low, high;          // the range the engine feeds
        std::vector<float> edges; // where the library's code branches or its tables change
    };

    void PrintTo (const ReplicaCase& c, std::ostream* os) { *os << c.name; }

    constexpr float inf = std::numeric_limits<float>::infinity();

    std::vector<float> commonEdges()
    {
        return { 0.0f, -0.0f, inf, -inf, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
                 std::numeric_limits<float>::signaling_NaN(), floatOf (0x7fc12345u), floatOf (0x00000001u), floatOf (0x80000001u),
                 floatOf (0x007fffffu), floatOf (0x807fffffu), std::numeric_limits<float>::min(), -std::numeric_limits<float>::min(),
                 std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), 1.0f, -1.0f, 0.5f, 2.0f };
    }

    std::vector<float> log10Edges()
    {
        auto edges = commonEdges();

        // Where the table index changes (every 2^19 bit patterns from 0x3f330000), on either
        // side, in binades from tiny to huge.
        for (std::int64_t binade : { -120, -10, -1, 0, 1, 20, 63 })
            for (std::int64_t step = 0; step <= 16; ++step)
                for (std::int64_t offset : { -1, 0, 1 })
                    edges.push_back (floatOf ((std::uint32_t) (0x3f330000 + binade * 0x800000 + step * 0x80000 + offset)));

        for (float x : { std::nextafter (1.0f, 0.0f), std::nextafter (1.0f, 2.0f), 10.0f, 1.0e-38f, 3.0e38f })
            edges.push_back (x);

        return edges;
    }

    std::vector<float> cosEdges()
    {
        auto edges = commonEdges();

        // The polynomial alone below 2^-12 and pi/4, one reduction below 120, the long one above.
        for (std::uint32_t bits : { 0x39800000u, 0x3f400000u, 0x3f490fdbu, 0x42f00000u, 0x4280ce28u, 0x42c55faau, 0x418a3adbu })
            for (std::uint32_t sign : { 0u, 0x80000000u })
                for (std::uint32_t offset : { 0u, 1u, 2u })
                    edges.push_back (floatOf ((bits - 1u + offset) | sign));

        for (float x : { 1.0e30f, -1.0e30f, 3.14159265f, 6.2831853f, 12.566371f, 119.99999f, 1.5707964f, 4.712389f })
            edges.push_back (x);

        return edges;
    }

    std::vector<float> powerOfTenEdges()
    {
        auto edges = commonEdges();

        // Around the overflow and underflow limits and the exponents the vector path leaves alone.
        for (float x : { 38.0f, 38.2f, 38.23f, 38.5f, 39.0f, -37.9f, -37.93f, -37.94f, -44.8f, -45.0f, -45.2f, -46.0f, 1.0e-30f,
                         -1.0e-30f, 0.05f, -0.05f, -3.0f, 3.0f })
        {
            edges.push_back (x);
            edges.push_back (std::nextafter (x, inf));
            edges.push_back (std::nextafter (x, -inf));
        }

        return edges;
    }

    /** The first argument whose replica result differs from the library's, if any. */
    std::optional<float> firstMismatch (const ReplicaCase& c, const std::vector<float>& arguments)
    {
        std::vector<float> out (arguments.size());
        c.replica (arguments.data(), out.data(), arguments.size());

        for (size_t i = 0; i < arguments.size(); ++i)
            if (bitsOf (out[i]) != bitsOf (c.library (arguments[i])))
                return arguments[i];

        // In place, and with every count of trailing values the vectors leave over.
        for (size_t count = 1; count <= 9 && count <= arguments.size(); ++count)
        {
            std::vector<float> values (arguments.begin(), arguments.begin() + (std::ptrdiff_t) count);
            c.replica (values.data(), values.data(), count);

            for (size_t i = 0; i < count; ++i)
                if (bitsOf (values[i]) != bitsOf (c.library (arguments[i])))
                    return arguments[i];
        }

        return std::nullopt;
    }

    /** Every 2039th bit pattern (all exponents and signs, NaNs included), a million random
        floats of the range the engine feeds, and the edges. */
    std::vector<float> argumentsFor (const ReplicaCase& c, float low, float high)
    {
        std::vector<float> arguments;

        for (std::uint64_t bits = 0; bits < (std::uint64_t { 1 } << 32); bits += 2039)
            arguments.push_back (floatOf ((std::uint32_t) bits));

        std::mt19937 random (15);
        std::uniform_real_distribution<float> range (low, high);

        for (int i = 0; i < 1000000; ++i)
            arguments.push_back (range (random));

        arguments.insert (arguments.end(), c.edges.begin(), c.edges.end());
        return arguments;
    }

    class LibmReplicaAgainstLibrary : public ::testing::TestWithParam<ReplicaCase>
    {
    };
}

TEST_P (LibmReplicaAgainstLibrary, EveryResultIsTheLibrarysBitForBitInBothFloatingPointModes)
{
    if (! LibmReplica::runsCheckedLibrary())
        GTEST_SKIP() << "the replicas are not proven for this processor and C library; the engine calls the library";

    // The library's values for a few telling arguments must agree too, or the engine falls back.
    EXPECT_TRUE (LibmReplica::isExact());

    const auto& c = GetParam();
    const auto arguments = argumentsFor (c, c.low, c.high);

    auto mismatch = firstMismatch (c, arguments);
    EXPECT_FALSE (mismatch.has_value()) << c.name << " (" << (mismatch ? *mismatch : 0.0f) << ", bits 0x" << std::hex
                                        << (mismatch ? bitsOf (*mismatch) : 0u) << ") in the default mode";

    // The audio thread flushes subnormals to zero, and so must the replica wherever the library does.
    {
        juce::ScopedNoDenormals noDenormals;
        mismatch = firstMismatch (c, arguments);
    }

    EXPECT_FALSE (mismatch.has_value()) << c.name << " (" << (mismatch ? *mismatch : 0.0f) << ", bits 0x" << std::hex
                                        << (mismatch ? bitsOf (*mismatch) : 0u) << ") with subnormals flushed to zero";
}

INSTANTIATE_TEST_SUITE_P (Functions,
                          LibmReplicaAgainstLibrary,
                          ::testing::Values (ReplicaCase { "log10", LibmReplica::log10, libraryLog10, 1.0e-9f, 100.0f, log10Edges() },
                                             ReplicaCase { "cos", LibmReplica::cos, libraryCos, 0.0f, 13.0f, cosEdges() },
                                             ReplicaCase { "pow10", LibmReplica::powerOfTen, libraryPowerOfTen, -40.0f, 0.0f, powerOfTenEdges() }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
