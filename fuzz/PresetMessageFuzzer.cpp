// Preset-change messages arrive as text from outside the plug-in: "r", or a preset file in
// Base64. Whatever the text, the controller must neither crash nor load anything but a file the
// library accepts, and a message it takes must leave exactly that file's state in the processor.

#include "FuzzSupport.h"
#include "presets/manager/PresetChangeObserver.h"
#include "presets/manager/PresetManagerController.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace torvek;
using torvek::fuzz::check;
using torvek::fuzz::processor;

namespace
{
    /** The editor's side, without an editor: state goes straight to and from the processor. */
    struct ProcessorProvider : PresetManagerController::PresetDataProvider
    {
        std::unique_ptr<juce::MemoryBlock> getPresetData() override
        {
            auto block = std::make_unique<juce::MemoryBlock>();
            processor().writeState (*block, true);
            return block;
        }

        void setPresetData (const void* data, int sizeInBytes) override
        {
            ++loads;
            processor().readState (data, sizeInBytes, true);
        }

        juce::Component* getOverlayParent() override { return &overlayParent; }

        juce::Component overlayParent;
        int loads = 0;
    };

    struct Harness
    {
        juce::ScopedJuceInitialiser_GUI gui;
        ProcessorProvider provider;
        PresetManagerController controller { provider, processor().getPresetLibrary(), PresetManagerAppearance() };
    };

    Harness& harness()
    {
        static Harness instance;
        return instance;
    }

    juce::MemoryBlock presetState()
    {
        juce::MemoryBlock block;
        processor().writeState (block, true);
        return block;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    if (size > PresetChangeObserver::maxMessageBytes + 16)
        return 0;

    auto& h = harness();

    // The message is a C string: it ends at the first NUL, as a sender's text would.
    std::vector<char> text (data, data + size);
    text.push_back ('\0');
    const auto length = std::strlen (text.data());

    const int loadsBefore = h.provider.loads;
    h.controller.presetChangeMessage (text.data());
    const bool loaded = h.provider.loads != loadsBefore;

    // Only ASCII Base64 of an accepted preset file loads, and then as the file's state.
    juce::MemoryOutputStream decoded;
    const bool isText = std::all_of (text.begin(), text.begin() + (std::ptrdiff_t) length, [] (char c) { return (unsigned char) c < 0x80; });
    const bool isRescan = length == 1 && text[0] == 'r';
    const bool isBase64 = isText && ! isRescan && juce::Base64::convertFromBase64 (decoded, juce::String::fromUTF8 (text.data(), (int) length));
    const auto expected = isBase64 ? processor().getPresetLibrary().validateImportedPreset (decoded.getData(), (int) decoded.getDataSize()) : nullptr;

    check (loaded == (expected != nullptr));

    if (loaded)
    {
        check (processor().getPresetLibrary().getCurrentPreset().name == "** Imported **");

        // Reading the same block again changes nothing: the processor holds that file's state.
        const auto after = presetState();
        processor().readState (expected->getData(), (int) expected->getSize(), true);
        check (presetState() == after);
    }

    return 0;
}
