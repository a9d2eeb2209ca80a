#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace torvek
{
    /** Several samples at a time, the very values the C library's single precision log10f,
        cosf and powf (10, x) return one call at a time.

        The C library computes each of them from a table and a polynomial in double precision;
        on processors with fused multiply-add and AVX2 instructions it picks a compilation whose
        roundings this code repeats, operation for operation, four values per vector. A value
        off the common path (zero, a subnormal, an infinity, a NaN, a cosine of a huge
        argument, a power that overflows or underflows) goes to the library itself.

        Only a proven match may be used: isExact() says whether this process runs the library
        and the processor the replica was checked against over every float (the check is the
        tool torvek-libm-check). Everywhere else the functions must not be called. */
    namespace LibmReplica
    {
        /** True where the replica gives the library's results bit for bit: the processor has
            fused multiply-add and AVX2 instructions, the C library is the one the replica was
            proven against (its version, the code of the functions it resolved to, and values
            that tell its compilations apart). Decided once per process. */
        bool isExact() noexcept;

        /** The first part of isExact(): the processor's instructions, the C library's version
            and the code of its functions are the checked ones. */
        bool runsCheckedLibrary() noexcept;

        /** A hash of the machine code of the library functions this process's calls resolve
            to (zero where they cannot be found); isExact() compares it with the checked one. */
        std::uint64_t libraryCodeHash() noexcept;

        /** out[i] = std::log10 (in[i]). in and out may be the same array. */
        void log10 (const float* in, float* out, std::size_t count) noexcept;

        /** out[i] = std::cos (in[i]). in and out may be the same array. */
        void cos (const float* in, float* out, std::size_t count) noexcept;

        /** out[i] = std::pow (10.0f, in[i]). in and out may be the same array. */
        void powerOfTen (const float* in, float* out, std::size_t count) noexcept;

        /** The library calls the replicas stand for, one value at a time (for checks). */
        float libraryLog10 (float x) noexcept;
        float libraryCos (float x) noexcept;
        float libraryPowerOfTen (float x) noexcept;

        /** A float's bit pattern and back, for comparing results bit for bit. */
        inline std::uint32_t bitsOf (float x) noexcept
        {
            std::uint32_t bits;
            std::memcpy (&bits, &x, sizeof bits);
            return bits;
        }

        inline float floatOf (std::uint32_t bits) noexcept
        {
            float x;
            std::memcpy (&x, &bits, sizeof x);
            return x;
        }
    }
}
