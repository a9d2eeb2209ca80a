#include "engine/SampleBlockFifo.h"

#include <algorithm>

namespace torvek
{
    SampleBlockFifo::SampleBlockFifo (int numberOfBlocks)
        : numBlocks (numberOfBlocks)
        , numBuffers (numberOfBlocks + 1)
        , storage ((size_t) numBuffers * maxBlockSize, 0.0f)
        , fifo (numberOfBlocks)
    {
    }

    void SampleBlockFifo::setBlockSize (int newBlockSize) noexcept
    {
        blockSize.store (juce::jlimit (0, maxBlockSize, newBlockSize));
        writePos = 0;
    }

    void SampleBlockFifo::push (int length, float sample) noexcept
    {
        if (length <= 0 || length > maxBlockSize)
            return;

        if (writePos >= length)
        {
            const auto scope = fifo.write (1);

            if (scope.blockSize1 > 0)
                std::copy_n (buffer (0), length, buffer (scope.startIndex1 + 1));

            writePos = 0;
        }

        buffer (0)[writePos++] = sample;
    }

    const float* SampleBlockFifo::readNextBlock (int& length) noexcept
    {
        const auto scope = fifo.read (1);

        if (scope.blockSize1 > 0)
        {
            length = blockSize.load();
            return buffer (scope.startIndex1 + 1);
        }

        length = 0;
        return nullptr;
    }
}
