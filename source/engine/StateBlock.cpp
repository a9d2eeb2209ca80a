/*
 * Writes the state fields in offset order through juce::MemoryOutputStream, which writes
 * little-endian, and reads them back with explicit little-endian loads. parse takes each field
 * only when the block is long enough to hold all of it. restoredValue then maps each stored float
 * to a normalised value in 0 to 1.
 */
#include "engine/StateBlock.h"

#include <cmath>
#include <cstring>

namespace torvek
{
    namespace
    {
        std::int32_t readInt32 (const std::uint8_t* p) noexcept
        {
            return (std::int32_t) juce::ByteOrder::littleEndianInt (p);
        }

        float readFloat32 (const std::uint8_t* p) noexcept
        {
            const auto bits = juce::ByteOrder::littleEndianInt (p);
            float f;
            // Copying the bits, rather than casting the pointer, avoids breaking strict aliasing.
            std::memcpy (&f, &bits, sizeof (f));
            return f;
        }
    }

    void StateBlock::appendTo (juce::MemoryBlock& dest) const
    {
        juce::MemoryOutputStream out (dest, true);
        out.writeInt (version);
        out.writeInt (revision);

        for (float v : values)
            out.writeFloat (v);

        out.writeByte (lock ? 1 : 0);

        // The block is 81 bytes without a preset and 89 bytes with one.
        if (preset.has_value())
        {
            out.writeInt (preset->category);
            out.writeInt (preset->preset);
        }
    }

    ParsedStateBlock ParsedStateBlock::parse (const void* data, int sizeInBytes) noexcept
    {
        ParsedStateBlock block;

        if (data == nullptr || sizeInBytes < StateBlock::valuesOffset)
            return block;

        const auto* bytes = static_cast<const std::uint8_t*> (data);

        if (readInt32 (bytes) != StateBlock::version)
            return block;

        block.recognised = true;
        block.revision = readInt32 (bytes + 4);
        // A partial trailing float is ignored: 40 bytes give (40 - 8) / 4 = 8 values, and 81 bytes
        // give 18.
        block.numValues = juce::jmin (numParameters, (sizeInBytes - StateBlock::valuesOffset) / 4);

        for (int i = 0; i < block.numValues; ++i)
            block.values[(size_t) i] = readFloat32 (bytes + StateBlock::valuesOffset + 4 * i);

        if (sizeInBytes >= StateBlock::presetSize)
            block.lock = bytes[StateBlock::lockOffset] != 0;

        if (sizeInBytes >= StateBlock::hostSizeWithPreset)
            block.preset = PresetHashes { readInt32 (bytes + StateBlock::presetSize),
                                          readInt32 (bytes + StateBlock::presetSize + 4) };

        return block;
    }

    std::optional<float> restoredValue (int row, float stored, std::int32_t revision) noexcept
    {
        if (! std::isfinite (stored))
            return std::nullopt;

        float value = stored;

        if (revision < StateBlock::revision && row == Param::trigFloor)
        {
            // Amplitude a becomes 1 + log10 (a) / 4, as (ln a + ln 10000) / ln 10000 in single
            // precision: amplitude 1 gives 1, 0.0001 gives 0.
            constexpr float lnTenThousand = 9.2103405f;
            // Amplitude 0.01 gives (-4.6052 + 9.2103) / 9.2103 = 0.5. Amplitudes between 0.00001
            // and 0.0001 give negative values, which the clamp below raises to 0.
            value = (double) stored > 0.00001 ? (std::log (stored) + lnTenThousand) / lnTenThousand : 0.0f;
        }

        return juce::jlimit (0.0f, 1.0f, value);
    }
}
