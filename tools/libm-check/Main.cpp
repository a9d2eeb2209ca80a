// torvek-libm-check: runs the engine's vector replicas of the C library's log10f, cosf and
// powf (10, x) over every one of the 2^32 floats and compares each result, bit for bit, with the
// library's own, once in the processor's default floating-point mode and once with subnormals
// flushed to zero (the mode the audio thread runs in). Exit status 0 when all agree.
//
//   torvek-libm-check [--threads N] [log10|cos|pow10]...

#include "engine/LibmReplica.h"

#include <atomic>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if defined(__x86_64__)
 #include <xmmintrin.h>
#endif

#if defined(__GLIBC__)
 #include <gnu/libc-version.h>
#endif

namespace
{
    // Pairs a name accepted on the command line with the replica, which fills an output array from
    // an input array of the given length, and the library function it must match float for float.
    struct Function
    {
        const char* name;
        void (*replica) (const float*, float*, std::size_t) noexcept;
        float (*library) (float) noexcept;
    };

    using torvek::LibmReplica::bitsOf;
    using torvek::LibmReplica::floatOf;

    // When no names are given, the functions run in this order.
    const Function functions[] = {
        { "log10", torvek::LibmReplica::log10, torvek::LibmReplica::libraryLog10 },
        { "cos", torvek::LibmReplica::cos, torvek::LibmReplica::libraryCos },
        { "pow10", torvek::LibmReplica::powerOfTen, torvek::LibmReplica::libraryPowerOfTen },
    };

    // The control register belongs to the calling thread only, so each worker must call this
    // itself. On other architectures it does nothing and both passes run in the default mode.
    void setFlushToZero (bool flush)
    {
#if defined(__x86_64__)
        // FTZ (bit 15) and DAZ (bit 6), as juce::ScopedNoDenormals sets them.
        const unsigned int bits = 0x8040;
        _mm_setcsr (flush ? (_mm_getcsr() | bits) : (_mm_getcsr() & ~bits));
#else
        (void) flush;
#endif
    }

    /** Every float through one function in one mode; returns the number of mismatches. */
    std::uint64_t checkEveryFloat (const Function& function, bool flushToZero, unsigned int threads)
    {
        // Blocks of 2^16 floats give 2^32 / 2^16 = 65536 blocks, handed out one at a time.
        constexpr std::uint64_t blockSize = 1u << 16;
        constexpr std::uint64_t blocks = (std::uint64_t { 1 } << 32) / blockSize;
        // Each worker takes the next unclaimed block from nextBlock, so fast threads do more
        // blocks. The counter may end past blocks by the thread count, which is harmless.
        std::atomic<std::uint64_t> nextBlock { 0 }, mismatches { 0 };
        std::mutex reportLock;
        // Guarded by reportLock, so at most 10 mismatches per call are printed across all threads,
        // while mismatches still counts every one.
        int reported = 0;

        auto worker = [&]
        {
            setFlushToZero (flushToZero);
            std::vector<float> in (blockSize), out (blockSize);

            for (std::uint64_t block = nextBlock++; block < blocks; block = nextBlock++)
            {
                // The largest block gives 65535 × 65536 = 0xFFFF0000, and adding i reaches
                // 0xFFFFFFFF. Every bit pattern is tested, NaNs and infinities included.
                const auto first = (std::uint32_t) (block * blockSize);

                for (std::uint32_t i = 0; i < blockSize; ++i)
                    in[i] = floatOf (first + i);

                // The replica runs over the whole block at once, as the engine calls it, while the
                // library runs float by float.
                function.replica (in.data(), out.data(), blockSize);

                for (std::uint32_t i = 0; i < blockSize; ++i)
                {
                    const float expected = function.library (in[i]);

                    // Bits are compared, not values, so NaN payloads and the sign of zero must
                    // match too. Comparing NaN with == would otherwise always fail.
                    if (bitsOf (expected) != bitsOf (out[i]))
                    {
                        ++mismatches;
                        std::lock_guard<std::mutex> lock (reportLock);

                        if (reported++ < 10)
                            std::printf ("  %s (%a = 0x%08" PRIx32 "): library %a (0x%08" PRIx32 "), replica %a (0x%08" PRIx32 ")\n",
                                function.name, (double) in[i], first + i, (double) expected, bitsOf (expected), (double) out[i], bitsOf (out[i]));
                    }
                }
            }
        };

        std::vector<std::thread> pool;

        for (unsigned int t = 0; t < threads; ++t)
            pool.emplace_back (worker);

        for (auto& thread : pool)
            thread.join();

        return mismatches;
    }
}

int main (int argc, char** argv)
{
    // hardware_concurrency may return 0, hence the floor of 1.
    unsigned int threads = std::max (1u, std::thread::hardware_concurrency());
    std::vector<const Function*> chosen;

    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];

        // Taken only when a value follows; a trailing "--threads" falls through and fails as an
        // unknown name. A value atoi cannot read, zero or a negative one gives 1 thread.
        if (arg == "--threads" && i + 1 < argc)
        {
            threads = (unsigned int) std::max (1, std::atoi (argv[++i]));
            continue;
        }

        const Function* found = nullptr;

        // A name given twice is checked twice.
        for (const auto& f : functions)
            if (arg == f.name)
                found = &f;

        // Exit status 2 for bad usage keeps it apart from 1, which means mismatches were found.
        if (found == nullptr)
        {
            std::fprintf (stderr, "usage: torvek-libm-check [--threads N] [log10|cos|pow10]...\n");
            return 2;
        }

        chosen.push_back (found);
    }

    if (chosen.empty())
        for (const auto& f : functions)
            chosen.push_back (&f);

#if defined(__GLIBC__)
    std::printf ("C library %s, code hash 0x%016" PRIx64 ", replica in use by the engine: %s\n",
        gnu_get_libc_version(), torvek::LibmReplica::libraryCodeHash(), torvek::LibmReplica::isExact() ? "yes" : "no");
#endif

    std::uint64_t total = 0;

    for (const auto* f : chosen)
    {
        // Each function runs twice, first in the default mode, then flushing subnormals to zero.
        for (const bool flush : { false, true })
        {
            const auto mismatches = checkEveryFloat (*f, flush, threads);
            std::printf ("%-6s %-22s 4294967296 floats, %" PRIu64 " mismatches\n", f->name, flush ? "flush to zero:" : "default mode:", mismatches);
            std::fflush (stdout);
            total += mismatches;
        }
    }

    return total == 0 ? 0 : 1;
}
