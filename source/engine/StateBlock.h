#pragma once

#include "engine/ParameterSpecs.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <optional>

namespace torvek
{
    /** Hash codes (juce::String::hashCode) of a preset's category name and its own name. */
    struct PresetHashes
    {
        std::int32_t category = 0;
        std::int32_t preset = 0;

        bool operator== (const PresetHashes& other) const noexcept { return category == other.category && preset == other.preset; }
    };

    /** The processor's persistent state as little-endian bytes:

        | offset | bytes | field                                                   |
        |--------|-------|---------------------------------------------------------|
        | 0      | 4     | int32 version, 65536                                    |
        | 4      | 4     | int32 revision, 6                                       |
        | 8      | 72    | 18 float32 normalised values in parameter-table order   |
        | 80     | 1     | trigger lock, 1 or 0                                    |
        | 81     | 8     | host state only: int32 hash codes of the current preset |

        Preset files carry the first 81 bytes; a host project also names the preset its state
        came from, when there is one. */
    struct StateBlock
    {
        static constexpr std::int32_t version = 65536;
        static constexpr std::int32_t revision = 6;
        static constexpr int valuesOffset = 8;
        static constexpr int lockOffset = valuesOffset + 4 * numParameters;
        static constexpr int presetSize = lockOffset + 1;
        static constexpr int hostSizeWithPreset = presetSize + 8;

        std::array<float, numParameters> values {};
        bool lock = false;
        std::optional<PresetHashes> preset;

        /** Appends the bytes to dest's current content. */
        void appendTo (juce::MemoryBlock& dest) const;
    };

    /** What a block from outside holds. Only fields that are wholly present are given, so a
        truncated block can never pass zeros off as stored values. */
    struct ParsedStateBlock
    {
        /** False for a block shorter than the two words or whose version word is not ours:
            such a block is foreign and must change nothing. */
        bool recognised = false;
        std::int32_t revision = 0;
        int numValues = 0;
        std::array<float, numParameters> values {};
        std::optional<bool> lock;
        std::optional<PresetHashes> preset;

        static ParsedStateBlock parse (const void* data, int sizeInBytes) noexcept;
    };

    /** The normalised value a stored value of a row restores, or nothing when the stored value
        must leave the parameter alone (NaN or infinite). Blocks of revisions before 6 stored
        "Trig Floor" as a linear amplitude, which is converted to the normalised threshold. */
    std::optional<float> restoredValue (int row, float stored, std::int32_t revision) noexcept;
}
