/*
 * Single-precision base-10 logarithm, cosine and power of ten over arrays, four floats per vector
 * step. Each lane repeats the steps and tables of one particular GNU C library build, widened to
 * double where that library widens. run applies a lane function and passes every lane it does not
 * cover, plus the leftover tail, to the library call itself. isExact reports whether the running
 * library matches: it checks CPU features, the version string and a hash of the entry points' code
 * bytes, then compares outputs on sample arguments. Without x86-64, glibc and GCC or Clang, the
 * same three functions loop over the standard calls.
 */
#include "engine/LibmReplica.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#if defined(__x86_64__) && defined(__GLIBC__) && (defined(__GNUC__) || defined(__clang__))
 // These conditions are what the code below relies on: dlvsym, gnu_get_libc_version,
 // __builtin_cpu_supports and the per-function target attribute.
 #define TORVEK_LIBM_REPLICA 1
 #include <dlfcn.h>
 #include <gnu/libc-version.h>
 #include <immintrin.h>
#else
 // Here only the plain loops at the end of the file are built.
 #define TORVEK_LIBM_REPLICA 0
#endif

namespace torvek::LibmReplica
{
#if TORVEK_LIBM_REPLICA
    namespace
    {
        // Lets single functions use AVX2 and FMA intrinsics without building the whole file for
        // them. Such functions must only run on CPUs with both features, which runsCheckedLibrary
        // tests.
        #define TORVEK_REPLICA_TARGET __attribute__ ((target ("avx2,fma")))

        // The library's tables and coefficients (GNU C library 2.36, single precision
        // logarithm, power and sine/cosine), in the order its code uses them.
        alignas (32) constexpr double logInvC[16] = {
            0x1.661ec79f8f3bep+0, 0x1.571ed4aaf883dp+0, 0x1.49539f0f010bp+0, 0x1.3c995b0b80385p+0,
            0x1.30d190c8864a5p+0, 0x1.25e227b0b8eap+0, 0x1.1bb4a4a1a343fp+0, 0x1.12358f08ae5bap+0,
            0x1.0953f419900a7p+0, 0x1p+0, 0x1.e608cfd9a47acp-1, 0x1.ca4b31f026aap-1,
            0x1.b2036576afce6p-1, 0x1.9c2d163a1aa2dp-1, 0x1.886e6037841edp-1, 0x1.767dcf5534862p-1
        };
        // Read with the same four-bit index as logInvC, so the two tables must stay in step.
        alignas (32) constexpr double logLogC[16] = {
            -0x1.57bf7808caadep-2, -0x1.2bef0a7c06ddbp-2, -0x1.01eae7f513a67p-2, -0x1.b31d8a68224e9p-3,
            -0x1.6574f0ac07758p-3, -0x1.1aa2bc79c81p-3, -0x1.a4e76ce8c0e5ep-4, -0x1.1973c5a611cccp-4,
            -0x1.252f438e10c1ep-5, 0x0p+0, 0x1.aa5aa5df25984p-5, 0x1.c5e53aa362eb4p-4,
            0x1.526e57720db08p-3, 0x1.bc2860d22477p-3, 0x1.1058bc8a07ee1p-2, 0x1.4043057b6ee09p-2
        };
        // Multiplies the exponent k in logOfMantissas before its table entry is added.
        constexpr double logLn2 = 0x1.62e42fefa39efp-1;
        // Polynomial in r, combined in logOfMantissas with the library's grouping of fused steps.
        constexpr double logA0 = -0x1.00ea348b88334p-2, logA1 = 0x1.5575b0be00b6ap-2, logA2 = -0x1.ffffef20a4123p-2;

        // log10f's own single precision steps around the logarithm.
        constexpr std::uint32_t ivln10Bits = 0x3ede5bd9, log10Of2HighBits = 0x3e9a2080, log10Of2LowBits = 0x355427db;

        // powf's base-2 logarithm table entry and polynomial, for the base 10.
        constexpr double powLog2InvC[16] = {
            0x1.661ec79f8f3bep+0, 0x1.571ed4aaf883dp+0, 0x1.49539f0f010bp+0, 0x1.3c995b0b80385p+0,
            0x1.30d190c8864a5p+0, 0x1.25e227b0b8eap+0, 0x1.1bb4a4a1a343fp+0, 0x1.12358f08ae5bap+0,
            0x1.0953f419900a7p+0, 0x1p+0, 0x1.e608cfd9a47acp-1, 0x1.ca4b31f026aap-1,
            0x1.b2036576afce6p-1, 0x1.9c2d163a1aa2dp-1, 0x1.886e6037841edp-1, 0x1.767dcf5534862p-1
        };
        // Read with the same index as powLog2InvC; used only by log2OfTen.
        constexpr double powLog2LogC[16] = {
            -0x1.efec65b963019p-2, -0x1.b0b6832d4fca4p-2, -0x1.7418b0a1fb77bp-2, -0x1.39de91a6dcf7bp-2,
            -0x1.01d9bf3f2b631p-2, -0x1.97c1d1b3b7afp-3, -0x1.2f9e393af3c9fp-3, -0x1.960cbbf788d5cp-4,
            -0x1.a6f9db6475fcep-5, 0x0p+0, 0x1.338ca9f24f53dp-4, 0x1.476a9543891bap-3,
            0x1.e840b4ac4e4d2p-3, 0x1.40645f0c6651cp-2, 0x1.88e9c2c1b9ff8p-2, 0x1.ce0a44eb17bccp-2
        };
        // Used from index 0 to 4 in log2OfTen's fused steps; entry 4 is the factor of the linear
        // term in r.
        constexpr double powLog2A[5] = { 0x1.27616c9496e0bp-2, -0x1.71969a075c67ap-2, 0x1.ec70a6ca7baddp-2,
                                         -0x1.7154748bef6c8p-1, 0x1.71547652ab82bp0 };

        // Read at the low five bits of the scaled exponent. powerOfTenLanes adds the remaining
        // integer part straight into the exponent bits of the entry.
        alignas (32) constexpr std::uint64_t exp2Table[32] = {
            0x3ff0000000000000, 0x3fefd9b0d3158574, 0x3fefb5586cf9890f, 0x3fef9301d0125b51,
            0x3fef72b83c7d517b, 0x3fef54873168b9aa, 0x3fef387a6e756238, 0x3fef1e9df51fdee1,
            0x3fef06fe0a31b715, 0x3feef1a7373aa9cb, 0x3feedea64c123422, 0x3feece086061892d,
            0x3feebfdad5362a27, 0x3feeb42b569d4f82, 0x3feeab07dd485429, 0x3feea47eb03a5585,
            0x3feea09e667f3bcd, 0x3fee9f75e8ec5f74, 0x3feea11473eb0187, 0x3feea589994cce13,
            0x3feeace5422aa0db, 0x3feeb737b0cdc5e5, 0x3feec49182a3f090, 0x3feed503b23e255d,
            0x3feee89f995ad3ad, 0x3feeff76f2fb5e47, 0x3fef199bdd85529c, 0x3fef3720dcef9069,
            0x3fef5818dcfba487, 0x3fef7c97337b9b5f, 0x3fefa4afa2a490da, 0x3fefd0765b6e4540
        };
        // Adding this to a double rounds it to a multiple of 1/32. The count of 32nds is left in
        // the low bits of the sum's bit pattern, which powerOfTenLanes reads as ki.
        constexpr double exp2Shift = 0x1.8p+52 / 32;
        // Polynomial for 2 to the power r, for the small remainder r left after that rounding.
        constexpr double exp2C0 = 0x1.c6af84b912394p-5, exp2C1 = 0x1.ebfce50fac4f3p-3, exp2C2 = 0x1.62e42ff0c52d6p-1;

        // cosf: 2/pi scaled by 2^24, pi/2, and the cosine and sine polynomials.
        constexpr double cosHalfPiInverse = 0x1.45F306DC9C883p+23, cosHalfPi = 0x1.921FB54442D18p0;
        // Cosine polynomial in x squared, evaluated in cosLanes with the grouping of its fused
        // steps.
        constexpr double cosC0 = 0x1p0, cosC1 = -0x1.ffffffd0c621cp-2, cosC2 = 0x1.55553e1068f19p-5,
                         cosC3 = -0x1.6c087e89a359dp-10, cosC4 = 0x1.99343027bf8c3p-16;
        // Odd sine polynomial, used by cosLanes for odd quadrants.
        constexpr double sinS1 = -0x1.555545995a603p-3, sinS2 = 0x1.1107605230bc4p-7, sinS3 = -0x1.994eb3774cf24p-13;

        // Copies the bytes of from into a To: float to or from uint32 and double to or from
        // uint64. Both types must have the same size, since sizeof(To) bytes are read from from.
        template <typename To, typename From>
        To bitsAs (From from) noexcept
        {
            To to;
            std::memcpy (&to, &from, sizeof (To));
            return to;
        }

        /** The base-2 logarithm of 10 as powf's inlined logarithm rounds it with fused
            multiply-adds. */
        double log2OfTen() noexcept
        {
            // Computes the constant at run time by the same integer split as the library's powf
            // logarithm, for comparison with tenLog2.
            const std::uint32_t ix = bitsAs<std::uint32_t> (10.0f);
            // Subtracting the offset lets the four bits below the exponent pick a table entry, and
            // the top bits give the exponent k.
            const std::uint32_t tmp = ix - 0x3f330000u;
            const auto i = (tmp >> 19) % 16;
            const std::uint32_t top = tmp & 0xff800000u;
            // Removing those top bits leaves z near 1, with 10 = z times 2 to the power k.
            const std::uint32_t iz = ix - top;
            const int k = (std::int32_t) top >> 23;
            const double z = (double) bitsAs<float> (iz);
            // The fused multiply-add gives r = z / c - 1 with a single rounding.
            const double r = std::fma (z, powLog2InvC[i], -1.0);
            const double y0 = (double) k + powLog2LogC[i];
            const double y = std::fma (r, powLog2A[0], powLog2A[1]);
            const double p = std::fma (r, powLog2A[2], powLog2A[3]);
            const double r2 = r * r;
            double q = std::fma (r, powLog2A[4], y0);
            const double r4 = r2 * r2;
            q = std::fma (r2, p, q);
            return std::fma (y, r4, q);
        }

        // log2OfTen(), fixed so that no static initialisation stands before the first use.
        constexpr double tenLog2 = 0x1.a934f0979b22dp+1;

        // Broadcasts a double to all four lanes.
        TORVEK_REPLICA_TARGET inline __m256d set (double v) noexcept { return _mm256_set1_pd (v); }

        /** Four float lanes -> their library results, and a mask of the lanes the vector
            code covers (all ones) or leaves to the library (zero). */
        struct Lanes
        {
            // Each lane's result. Lanes that are not covered hold values that run discards.
            __m128 values;
            // All-ones lanes are taken as they are; zero lanes are recomputed by the library.
            __m128i covered;
        };

        /** logf for four floats in [0.5, 2), the only arguments log10f hands it. */
        TORVEK_REPLICA_TARGET inline __m128 logOfMantissas (__m128i ix) noexcept
        {
            // Every argument here has an exponent field of 126 or 127, so k is 0 or -1 and the
            // index is masked to 0..15, which keeps both gathers inside their 16-entry tables.
            const __m128i tmp = _mm_sub_epi32 (ix, _mm_set1_epi32 (0x3f330000));
            const __m128i index = _mm_and_si128 (_mm_srli_epi32 (tmp, 19), _mm_set1_epi32 (15));
            const __m128i k = _mm_srai_epi32 (tmp, 23);
            const __m128i iz = _mm_sub_epi32 (ix, _mm_and_si128 (tmp, _mm_set1_epi32 ((int) 0xff800000u)));
            // With an all-ones mask the masked gather reads all four entries.
            const __m256d invc = _mm256_mask_i32gather_pd (_mm256_setzero_pd(), logInvC, index, _mm256_castsi256_pd (_mm256_set1_epi64x (-1)), 8);
            const __m256d logc = _mm256_mask_i32gather_pd (_mm256_setzero_pd(), logLogC, index, _mm256_castsi256_pd (_mm256_set1_epi64x (-1)), 8);
            // The rest runs in double, and the result is rounded to float only once.
            const __m256d z = _mm256_cvtps_pd (_mm_castsi128_ps (iz));
            const __m256d r = _mm256_fmadd_pd (z, invc, set (-1.0));
            const __m256d y0 = _mm256_fmadd_pd (_mm256_cvtepi32_pd (k), set (logLn2), logc);
            const __m256d r2 = _mm256_mul_pd (r, r);
            __m256d y = _mm256_fmadd_pd (r, set (logA1), set (logA2));
            y = _mm256_fmadd_pd (r2, set (logA0), y);
            y = _mm256_fmadd_pd (r2, y, _mm256_add_pd (r, y0));
            const __m128 result = _mm256_cvtpd_ps (y);
            // The library returns an exact zero for 1 whatever the rounding mode.
            const __m128i one = _mm_cmpeq_epi32 (ix, _mm_set1_epi32 (0x3f800000));
            // In lanes where the mantissa is exactly 1.0, andnot clears every bit, giving +0.
            return _mm_andnot_ps (_mm_castsi128_ps (one), result);
        }

        // Splits x into 2^y times m. For x = 0.3, the exponent gives k = -2. Because k is
        // negative, i = 1, so m takes exponent 126 and becomes 0.6, and y = -1, since 0.6 * 2^-1 =
        // 0.3. For x = 8: k = 3, i = 0, m = 1 and y = 3.
        TORVEK_REPLICA_TARGET Lanes log10Lanes (__m128 x) noexcept
        {
            // The compares below are signed, so a set sign bit already makes a lane fail the first
            // test. Zero and subnormals fail it too, and Inf and NaN fail the second.
            const __m128i hx = _mm_castps_si128 (x);
            // Positive normal finite arguments; everything else goes to the library.
            const __m128i covered = _mm_and_si128 (_mm_cmpgt_epi32 (hx, _mm_set1_epi32 (0x007fffff)),
                                                   _mm_cmplt_epi32 (hx, _mm_set1_epi32 (0x7f800000)));
            const __m128i k = _mm_sub_epi32 (_mm_srai_epi32 (hx, 23), _mm_set1_epi32 (127));
            const __m128i i = _mm_srli_epi32 (k, 31);
            const __m128i mantissa = _mm_or_si128 (_mm_and_si128 (hx, _mm_set1_epi32 (0x007fffff)),
                                                   _mm_slli_epi32 (_mm_sub_epi32 (_mm_set1_epi32 (0x7f), i), 23));
            const __m128 y = _mm_cvtepi32_ps (_mm_add_epi32 (k, i));
            const __m128 logOfMantissa = logOfMantissas (mantissa);
            // The low part of y log10 2 is added before the high part, as separate float
            // multiplies and adds. This reproduces the library's rounding order.
            const __m128 low = _mm_mul_ps (y, _mm_set1_ps (bitsAs<float> (log10Of2LowBits)));
            const __m128 z = _mm_add_ps (_mm_mul_ps (logOfMantissa, _mm_set1_ps (bitsAs<float> (ivln10Bits))), low);
            const __m128 result = _mm_add_ps (z, _mm_mul_ps (y, _mm_set1_ps (bitsAs<float> (log10Of2HighBits))));
            return { result, covered };
        }

        TORVEK_REPLICA_TARGET Lanes cosLanes (__m128 x) noexcept
        {
            // Shifting right by 20 and masking to 11 bits keeps the exponent and three mantissa
            // bits but drops the sign. Comparing top therefore orders lanes by |x|.
            const __m128i top = _mm_and_si128 (_mm_srli_epi32 (_mm_castps_si128 (x), 20), _mm_set1_epi32 (0x7ff));
            // |x| < 120: one multiply-subtract reduces it. Beyond, and for Inf and NaN, the library.
            const __m128i covered = _mm_cmplt_epi32 (top, _mm_set1_epi32 (0x42f));
            // Lanes below this smaller bound of |x| get exactly 1.0 at the end, whatever the
            // polynomial gives.
            const __m128i tiny = _mm_cmplt_epi32 (top, _mm_set1_epi32 (0x398));

            const __m256d xd = _mm256_cvtps_pd (x);
            const __m256d scaled = _mm256_mul_pd (xd, set (cosHalfPiInverse));
            // Rounds the scaled value to the nearest quadrant by adding half of 2^24 and shifting
            // right by 24. For x = 2.0: 2 * 2/pi is about 1.273, and (1.273 + 0.5) truncated gives
            // n = 1. For covered lanes the product stays within the int32 range of the truncation.
            const __m128i n = _mm_srai_epi32 (_mm_add_epi32 (_mm256_cvttpd_epi32 (scaled), _mm_set1_epi32 (0x800000)), 24);
            // Below pi/4 the library skips the reduction; n is zero there and the reduction exact.
            const __m256d xr = _mm256_fnmadd_pd (_mm256_cvtepi32_pd (n), set (cosHalfPi), xd);
            const __m256d x2 = _mm256_mul_pd (xr, xr);

            // Sine polynomial for odd quadrants, signed by the quadrant.
            const __m128i n3 = _mm_and_si128 (n, _mm_set1_epi32 (3));
            // In quadrant 1, cos equals -sin of the remainder; in quadrant 3 it equals +sin. A
            // lane with n3 == 2 also sets this mask, but it takes the cosine branch, so the flag
            // has no effect there.
            const __m128i sineNegative = _mm_or_si128 (_mm_cmpeq_epi32 (n3, _mm_set1_epi32 (1)), _mm_cmpeq_epi32 (n3, _mm_set1_epi32 (2)));
            const __m256d signBit = _mm256_and_pd (_mm256_castsi256_pd (_mm256_cvtepi32_epi64 (sineNegative)), set (-0.0));
            // The sign goes onto xr before the polynomial. Every odd term then changes sign, so
            // the sine comes out exactly negated.
            const __m256d xs = _mm256_mul_pd (xr, _mm256_or_pd (set (1.0), signBit));
            // Grouped as xs + S1 * x3 plus (S2 + S3 * x2) times x7, where x7 is x2 * x3.
            const __m256d s1 = _mm256_fmadd_pd (x2, set (sinS3), set (sinS2));
            const __m256d x3 = _mm256_mul_pd (x2, xs);
            const __m256d x7 = _mm256_mul_pd (x2, x3);
            const __m256d s = _mm256_fmadd_pd (x3, set (sinS1), xs);
            const __m256d sine = _mm256_fmadd_pd (s1, x7, s);

            // Cosine polynomial for even quadrants; the quadrants 2 and 3 use its negation,
            // which with every coefficient negated rounds to the exact negation.
            const __m256d x4 = _mm256_mul_pd (x2, x2);
            const __m256d c1 = _mm256_fmadd_pd (x2, set (cosC1), set (cosC0));
            const __m256d c2 = _mm256_fmadd_pd (x2, set (cosC4), set (cosC3));
            const __m256d x6 = _mm256_mul_pd (x2, x4);
            const __m256d c = _mm256_fmadd_pd (x4, set (cosC2), c1);
            const __m256d cosinePositive = _mm256_fmadd_pd (c2, x6, c);
            // Moves bit 1 of n to bit 31. After widening and a 32-bit shift, it lands on the
            // double's sign bit, and the xor negates the cosine for quadrants 2 and 3.
            const __m128i secondHalf = _mm_slli_epi32 (_mm_and_si128 (n, _mm_set1_epi32 (2)), 30);
            const __m256d cosine = _mm256_xor_pd (cosinePositive, _mm256_castsi256_pd (_mm256_slli_epi64 (_mm256_cvtepu32_epi64 (secondHalf), 32)));

            const __m128i odd = _mm_slli_epi32 (n, 31);
            // Widens bit 0 of n to a full 64-bit mask that selects the sine for odd quadrants.
            const __m256d oddMask = _mm256_castsi256_pd (_mm256_cvtepi32_epi64 (_mm_srai_epi32 (odd, 31)));
            const __m128 result = _mm256_cvtpd_ps (_mm256_blendv_pd (cosine, sine, oddMask));
            return { _mm_blendv_ps (result, _mm_set1_ps (1.0f), _mm_castsi128_ps (tiny)), covered };
        }

        // Computes 10^y as 2 to the power of y times tenLog2, in double.
        TORVEK_REPLICA_TARGET Lanes powerOfTenLanes (__m128 y) noexcept
        {
            const __m128i iy = _mm_castps_si128 (y);
            const __m128i twice = _mm_slli_epi32 (iy, 1);
            // twice drops the sign bit, so +0 and -0 both match. Those lanes get exactly 1.0 and
            // are marked covered.
            const __m128i zero = _mm_cmpeq_epi32 (twice, _mm_setzero_si128());
            // Infinite and NaN exponents go to the library (2 * iy >= 2 * 0x7f800000, unsigned).
            const __m128i finite = _mm_cmpeq_epi32 (_mm_min_epu32 (twice, _mm_set1_epi32 ((int) 0xfeffffffu)), twice);

            const __m256d ylogx = _mm256_mul_pd (_mm256_cvtps_pd (y), set (tenLog2));
            // |y log2 10| >= 126 (overflow or underflow handling) also goes to the library.
            const __m256i top = _mm256_and_si256 (_mm256_srli_epi64 (_mm256_castpd_si256 (ylogx), 47), _mm256_set1_epi64x (0xffff));
            const __m256i large = _mm256_cmpgt_epi64 (top, _mm256_set1_epi64x (0x80be));
            // Gathers the low 32 bits of each 64-bit mask into the four low int lanes, matching
            // the float lanes.
            const __m128i largeLanes = _mm256_castsi256_si128 (_mm256_permutevar8x32_epi32 (large, _mm256_setr_epi32 (0, 2, 4, 6, 1, 3, 5, 7)));
            const __m128i covered = _mm_andnot_si128 (largeLanes, finite);

            // For y = 1, ylogx is about 3.3219. Times 32, that rounds to 106, so kd becomes 3.3125
            // and r is about 0.0094. The index is 106 & 31 = 10, and shifting ki left by 47 adds
            // 106 >> 5 = 3 to the exponent of the table entry.
            __m256d kd = _mm256_add_pd (ylogx, set (exp2Shift));
            const __m256i ki = _mm256_castpd_si256 (kd);
            kd = _mm256_sub_pd (kd, set (exp2Shift));
            const __m256d r = _mm256_sub_pd (ylogx, kd);
            const __m256i index = _mm256_and_si256 (ki, _mm256_set1_epi64x (31));
            const __m256i t = _mm256_add_epi64 (_mm256_mask_i64gather_epi64 (_mm256_setzero_si256(), reinterpret_cast<const long long*> (exp2Table), index, _mm256_set1_epi64x (-1), 8), _mm256_slli_epi64 (ki, 47));
            const __m256d s = _mm256_castsi256_pd (t);
            const __m256d z = _mm256_fmadd_pd (r, set (exp2C0), set (exp2C1));
            const __m256d r2 = _mm256_mul_pd (r, r);
            __m256d p = _mm256_fmadd_pd (r, set (exp2C2), set (1.0));
            p = _mm256_fmadd_pd (z, r2, p);
            p = _mm256_mul_pd (p, s);
            const __m128 result = _mm256_cvtpd_ps (p);
            // Zero exponents yield exactly 1.0 and count as covered, even though the other checks
            // would not catch them.
            return { _mm_blendv_ps (result, _mm_set1_ps (1.0f), _mm_castsi128_ps (zero)), _mm_or_si128 (covered, zero) };
        }

        // Takes four arguments per step with unaligned loads and stores. Arguments are read before
        // any result is written, so in may equal out. When only some lanes are covered, the others
        // go to library one at a time. The last count % 4 arguments always go to library.
        template <Lanes (*lanes) (__m128), float (*library) (float)>
        TORVEK_REPLICA_TARGET inline void run (const float* in, float* out, std::size_t count) noexcept
        {
            std::size_t i = 0;

            for (; i + 4 <= count; i += 4)
            {
                const __m128 x = _mm_loadu_ps (in + i);
                const Lanes result = lanes (x);
                const int covered = _mm_movemask_ps (_mm_castsi128_ps (result.covered));

                // All four lanes are covered, so the vector results are stored as they are.
                if (covered == 0xf)
                {
                    _mm_storeu_ps (out + i, result.values);
                }
                else
                {
                    alignas (16) float arguments[4], values[4];
                    _mm_store_ps (arguments, x);
                    _mm_store_ps (values, result.values);

                    for (int lane = 0; lane < 4; ++lane)
                        out[i + (std::size_t) lane] = (covered >> lane) & 1 ? values[lane] : library (arguments[lane]);
                }
            }

            // Leftover arguments fewer than four go to the library.
            for (; i < count; ++i)
                out[i] = library (in[i]);
        }

        struct ResolvedFunction
        {
            // Symbol looked up in the global scope.
            const char* name;
            // With a version, the symbol is looked up by dlvsym under that exact version.
            const char* version; // nullptr: the default version
            // Number of code bytes hashed from the symbol's address.
            std::size_t length;  // up to the next function
        };

        // The entry points the calls resolve to in the library the replica was checked against.
        constexpr ResolvedFunction checkedFunctions[] = {
            { "log10f", nullptr, 0x80 },
            { "__log10f_finite", "GLIBC_2.15", 0xf0 },
            { "logf", nullptr, 0x110 },
            { "powf", nullptr, 0x3c0 },
            { "cosf", nullptr, 0x230 },
        };

        // libraryCodeHash() in the library the replica was checked against over every float.
        constexpr std::uint64_t checkedLibraryCodeHash = 0xb2d5ce4e55bb05ceu;

        /** The library's values for a few arguments: for the cosine, arguments whose results
            differ between its compilations with and without fused multiply-adds (the logarithm
            and the power give the same values in both). */
        bool sameLibraryValues() noexcept
        {
            // Bit patterns, rebuilt into floats by bitsAs below.
            constexpr std::uint32_t cosArguments[] = { 0x4280ce28u, 0x42c55faau, 0x418a3adbu, 0x42d8d23eu };
            constexpr float otherArguments[] = { 1.0e-3f, 0.3f, 1.0f, 7.5f, 12345.0f, -0.05f, -2.5f, -31.0f };
            constexpr auto numCos = std::size (cosArguments), numOther = std::size (otherArguments);
            float in[numCos + numOther], out[numCos + numOther];

            for (std::size_t i = 0; i < numCos; ++i)
                in[i] = bitsAs<float> (cosArguments[i]);

            for (std::size_t i = 0; i < numOther; ++i)
                in[numCos + i] = otherArguments[i];

            const auto same = [] (float a, float b) { return bitsAs<std::uint32_t> (a) == bitsAs<std::uint32_t> (b); };
            // Confirms that the fixed tenLog2 equals what the fused steps produce on this CPU.
            bool allSame = bitsAs<std::uint64_t> (log2OfTen()) == bitsAs<std::uint64_t> (tenLog2);
            // All twelve arguments go through the cosine: three vector blocks and no tail, so only
            // vector lanes or per-lane fallbacks are compared.
            cos (in, out, numCos + numOther);

            for (std::size_t i = 0; i < numCos + numOther; ++i)
                allSame = allSame && same (out[i], std::cos (in[i]));

            // The eight other arguments form exactly two vector blocks for the power, including
            // negative exponents.
            powerOfTen (in + numCos, out, numOther);

            for (std::size_t i = 0; i < numOther; ++i)
                allSame = allSame && same (out[i], std::pow (10.0f, in[numCos + i]));

            // The logarithm gets the absolute values, so every argument is positive and normal and
            // stays on the vector path. The argument 1.0 exercises the exact-zero case.
            for (std::size_t i = 0; i < numOther; ++i)
                in[numCos + i] = std::abs (in[numCos + i]);

            log10 (in + numCos, out, numOther);

            for (std::size_t i = 0; i < numOther; ++i)
                allSame = allSame && same (out[i], std::log10 (in[numCos + i]));

            return allSame;
        }

    }

    // __builtin_cpu_init must run before __builtin_cpu_supports gives reliable answers. The cheap
    // tests come first, and hashing runs only when they pass.
    bool runsCheckedLibrary() noexcept
    {
        __builtin_cpu_init();

        if (! __builtin_cpu_supports ("fma") || ! __builtin_cpu_supports ("avx2"))
            return false;

        // Any version string other than this exact one fails.
        if (std::strcmp (gnu_get_libc_version(), "2.36") != 0)
            return false;

        return libraryCodeHash() == checkedLibraryCodeHash;
    }

    // Each code byte is folded in by xor and then a multiply, in table order. The hash is 0 if any
    // symbol cannot be found.
    std::uint64_t libraryCodeHash() noexcept
    {
        std::uint64_t hash = 0xcbf29ce484222325u;

        for (const auto& f : checkedFunctions)
        {
            // Function addresses are read as bytes, so the hash follows whichever code the process
            // has loaded.
            const void* address = f.version == nullptr ? dlsym (RTLD_DEFAULT, f.name) : dlvsym (RTLD_DEFAULT, f.name, f.version);

            if (address == nullptr)
                return 0;

            const auto* bytes = static_cast<const unsigned char*> (address);

            for (std::size_t i = 0; i < f.length; ++i)
                hash = (hash ^ bytes[i]) * 0x100000001b3u;
        }

        return hash;
    }

    // Plain functions, so they can serve as template arguments to run; overloaded standard
    // functions cannot be named there directly.
    float libraryLog10 (float x) noexcept { return std::log10 (x); }
    float libraryCos (float x) noexcept { return std::cos (x); }
    float libraryPowerOfTen (float x) noexcept { return std::pow (10.0f, x); }

    // The result is computed on the first call and reused afterwards. The first call therefore
    // does the symbol lookups and the sample comparisons.
    bool isExact() noexcept
    {
        static const bool exact = runsCheckedLibrary() && sameLibraryValues();
        return exact;
    }

    // Each entry point instantiates run with its lane function and library fallback. They run the
    // AVX2 path whatever isExact returns.
    TORVEK_REPLICA_TARGET void log10 (const float* in, float* out, std::size_t count) noexcept
    {
        run<log10Lanes, libraryLog10> (in, out, count);
    }

    TORVEK_REPLICA_TARGET void cos (const float* in, float* out, std::size_t count) noexcept
    {
        run<cosLanes, libraryCos> (in, out, count);
    }

    TORVEK_REPLICA_TARGET void powerOfTen (const float* in, float* out, std::size_t count) noexcept
    {
        run<powerOfTenLanes, libraryPowerOfTen> (in, out, count);
    }
#else
    // With no library to check, the hash is 0, and isExact below is false.
    std::uint64_t libraryCodeHash() noexcept { return 0; }

    bool runsCheckedLibrary() noexcept { return false; }

    float libraryLog10 (float x) noexcept { return std::log10 (x); }
    float libraryCos (float x) noexcept { return std::cos (x); }
    float libraryPowerOfTen (float x) noexcept { return std::pow (10.0f, x); }

    // Always false here, because these loops call the standard functions directly.
    bool isExact() noexcept { return false; }

    // Each element goes through the standard function, one at a time.
    void log10 (const float* in, float* out, std::size_t count) noexcept
    {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = std::log10 (in[i]);
    }

    void cos (const float* in, float* out, std::size_t count) noexcept
    {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = std::cos (in[i]);
    }

    void powerOfTen (const float* in, float* out, std::size_t count) noexcept
    {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = std::pow (10.0f, in[i]);
    }
#endif
}
