/*
 * Builds little-endian state blocks by appending 32-bit integers, floats and single bytes to a
 * public vector, with calls chained. preset lays out version, revision, each value and a lock byte
 * in that order, and truncate cuts it short. toVector copies a JUCE memory block into the same
 * byte vector for comparison.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

/** Builds state blocks byte by byte, independently of the writer under test. */
class StateBytes
{
public:
    StateBytes& int32 (std::int32_t v)
    {
        /* Least significant byte first: 0x01020304 is written as 04 03 02 01. */
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back ((std::uint8_t) (((std::uint32_t) v >> shift) & 0xff));

        return *this;
    }

    StateBytes& float32 (float v)
    {
        std::uint32_t bits;
        /* Copies the float's bit pattern unchanged, so 1.0f is written as the integer 0x3f800000. */
        std::memcpy (&bits, &v, 4);
        return int32 ((std::int32_t) bits);
    }

    StateBytes& byte (std::uint8_t v)
    {
        bytes.push_back (v);
        return *this;
    }

    /** Version, revision and 18 values. */
    static StateBytes preset (const std::vector<float>& values, std::uint8_t lock, std::int32_t revision = 6, std::int32_t version = 65536)
    {
        StateBytes b;
        b.int32 (version).int32 (revision);

        for (float v : values)
            b.float32 (v);

        b.byte (lock);
        return b;
    }

    StateBytes& truncate (size_t size)
    {
        /* A size larger than the current length pads with zero bytes. */
        bytes.resize (size);
        return *this;
    }

    const void* data() const noexcept { return bytes.data(); }
    int size() const noexcept { return (int) bytes.size(); }

    std::vector<std::uint8_t> bytes;
};

inline std::vector<std::uint8_t> toVector (const juce::MemoryBlock& block)
{
    const auto* p = static_cast<const std::uint8_t*> (block.getData());
    return { p, p + block.getSize() };
}
