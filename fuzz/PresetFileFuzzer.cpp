// Preset files come from disk, from imports and from messages. The acceptance test and the
// header stripping must agree with each other for any bytes, whatever they let through must
// load into the processor as a preset without harm, and an import must see the same answer.

#include "FuzzSupport.h"
#include "engine/TorvekAudioProcessor.h"
#include "presets/PresetFileFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace torvek;
using torvek::fuzz::check;
using torvek::fuzz::processor;
using Acceptance = PresetFileFormat::Acceptance;

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    if (size > (size_t) PresetFileFormat::maxFileSize + 64)
        return 0;

    for (const int expectedRawSize : { 0, -1, 81, (int) size })
    {
        const auto acceptance = PresetFileFormat::accept (data, (juce::int64) size, expectedRawSize);

        // The answer from the first 16 bytes and the size alone is the answer.
        check (acceptance == PresetFileFormat::accept (data, std::min<size_t> (size, 16), (juce::int64) size, expectedRawSize));

        juce::MemoryBlock block (data, size);
        const bool kept = PresetFileFormat::stripHeader (block, expectedRawSize);
        check (kept == (acceptance != Acceptance::refused));

        if (acceptance == Acceptance::withHeader)
            check (size >= 17 && block.getSize() == size - 16 && std::memcmp (block.getData(), data + 16, size - 16) == 0);
        else
            check (block.getSize() == size && (size == 0 || std::memcmp (block.getData(), data, size) == 0));

        if (kept)
            processor().readState (block.getData(), (int) block.getSize(), true);
    }

    // What an import or a preset message gets: the same answer through the library.
    const auto imported = processor().getPresetLibrary().validateImportedPreset (data, (int) size);
    const bool acceptedWithHeader = PresetFileFormat::accept (data, (juce::int64) size, 0) == Acceptance::withHeader;
    check ((imported != nullptr) == acceptedWithHeader);

    if (imported != nullptr)
        check (imported->getSize() == size - 16 && std::memcmp (imported->getData(), data + 16, size - 16) == 0);

    // Any block wrapped in a header comes back out whole.
    juce::MemoryBlock wrapped (data, size);
    PresetFileFormat::insertHeader (wrapped);
    check (wrapped.getSize() == size + 16);

    const auto acceptance = PresetFileFormat::accept (wrapped.getData(), (juce::int64) wrapped.getSize(), 0);
    check (acceptance == (size + 16 <= (size_t) PresetFileFormat::maxFileSize && size > 0 ? Acceptance::withHeader : Acceptance::refused));

    if (acceptance == Acceptance::withHeader)
    {
        check (PresetFileFormat::stripHeader (wrapped, 0));
        check (wrapped.getSize() == size && std::memcmp (wrapped.getData(), data, size) == 0);
    }

    return 0;
}
