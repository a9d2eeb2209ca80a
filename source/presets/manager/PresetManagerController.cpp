/*
 * Turns library presets into plug-in state and back, with the view's requests arriving through the
 * delegate methods. Loading reads a preset's bytes from the library, strips the file header and
 * hands the rest to the provider. Export adds the header to the provider's state and writes it
 * once the asynchronous chooser answers. Imported state, from a chosen file or a base64
 * preset-change message, is checked by the library and passed on by takeImported. Failures reach
 * the user as view notices.
 */
#include "presets/manager/PresetManagerController.h"

#include "presets/PresetFileFormat.h"
#include "presets/PresetFileWriter.h"

namespace torvek
{
    namespace
    {
        /** The length of a NUL-terminated text, or limit + 1 when it is longer than limit. */
        std::size_t boundedLength (const char* text, std::size_t limit)
        {
            // Reads at most limit + 1 bytes: with limit 4, "ab" gives 2 and "abcdefg" stops at 5,
            // so the caller can reject a long text without scanning it to its end.
            std::size_t n = 0;

            while (n <= limit && text[n] != 0)
                ++n;

            return n;
        }
    }

    // Does nothing by default, so a provider overrides it only when it wants to hear about loads.
    void PresetManagerController::PresetDataProvider::presetLoaded (int, int) {}

    PresetManagerController::PresetManagerController (PresetDataProvider& dataProvider,
        PresetLibrary& presetLibrary,
        const PresetManagerAppearance& appearance,
        std::unique_ptr<PresetFileChooser> fileChooser)
        : provider (&dataProvider)
        , library (&presetLibrary)
        , view (presetLibrary, dataProvider.getOverlayParent(), this, appearance)
        , chooser (fileChooser != nullptr ? std::move (fileChooser) : std::make_unique<NativePresetFileChooser>())
    {
    }

    PresetManagerController::~PresetManagerController()
    {
        // A chooser still open must not call back into a controller that is gone.
        chooser.reset();
        // Also discards a pending save-as and takes the overlay and its plate out of the editor.
        view.closePresetManager();
    }

    juce::String PresetManagerController::filePattern() const
    {
        return juce::String ("*.") + library->getFileExtension();
    }

    //==============================================================================
    bool PresetManagerController::loadPreset (int category, int index)
    {
        auto bytes = library->readPresetBytes (category, index);

        // A missing preset, or a block that stripHeader does not accept for the library's expected
        // raw size, fails before the provider sees anything.
        if (bytes == nullptr || ! PresetFileFormat::stripHeader (*bytes, library->getExpectedRawSize()))
            return false;

        provider->setPresetData (bytes->getData(), (int) bytes->getSize());
        // The provider is told the hash codes of the category's display name and the preset's
        // name, not their indices.
        provider->presetLoaded (library->getCategory (category).displayName.hashCode(), library->presetName (category, index).hashCode());
        return true;
    }

    std::unique_ptr<juce::MemoryBlock> PresetManagerController::getPresetData()
    {
        return provider->getPresetData();
    }

    //==============================================================================
    void PresetManagerController::importPreset()
    {
        chooser->chooseFileToOpen ("Import Preset", filePattern(), [this] (const juce::File& file) {
            // A default juce::File means the user cancelled, so nothing happens.
            if (file != juce::File())
                importFile (file);
        });
    }

    void PresetManagerController::importFile (const juce::File& file)
    {
        const auto bytes = PresetFileFormat::loadFile (file);
        // state stays null both when the file could not be read and when the library rejects its
        // contents.
        auto state = bytes != nullptr ? library->validateImportedPreset (bytes->getData(), (int) bytes->getSize()) : nullptr;

        if (state == nullptr)
        {
            // Nothing was loaded; the overlay stays open to say so.
            view.showNotice ("Could not import preset", file.getFileName());
            return;
        }

        takeImported (*state, PresetLibrary::presetNameFromFile (file.getFileName(), true));
        view.closePresetManager();
    }

    void PresetManagerController::takeImported (const juce::MemoryBlock& state, const juce::String& name)
    {
        provider->setPresetData (state.getData(), (int) state.getSize());

        auto current = library->getCurrentPreset();
        // Marked invalid, the preset no longer counts as a library preset: showCurrentPreset then
        // disables Save, while the category and index stay as they were.
        current.valid = false;
        current.name = name;
        library->setCurrentPreset (current);
        view.refreshFromLibrary();
    }

    void PresetManagerController::exportPreset()
    {
        auto data = provider->getPresetData();

        if (data == nullptr)
            return;

        // The state is taken when the user asks, not when the chooser answers.
        PresetFileFormat::insertHeader (*data, library->getFormatWord());
        // A shared_ptr keeps the lambda copyable, as std::function requires, while the block
        // itself is moved into it rather than copied.
        auto fileBytes = std::make_shared<juce::MemoryBlock> (std::move (*data));

        chooser->chooseFileToSave ("Export Preset", filePattern(), [this, fileBytes] (const juce::File& file) {
            if (file != juce::File())
                exportTo (file, *fileBytes);
        });
    }

    void PresetManagerController::exportTo (juce::File file, const juce::MemoryBlock& fileBytes)
    {
        // Import lists only preset files, so an export is always one. The chooser asked before
        // replacing the file the user chose, never one whose name the extension makes.
        const auto extension = juce::String (library->getFileExtension());
        // For example, with extension xyz, "lead.xyz" is written as chosen and may replace what is
        // there, while "lead" becomes "lead.xyz" and keeps any file already under that name.
        const bool chosen = file.hasFileExtension (extension);

        if (! chosen)
            file = file.getSiblingFile (file.getFileName() + "." + extension);

        const auto mode = chosen ? PresetFileWriter::Mode::replaceExisting : PresetFileWriter::Mode::keepExisting;
        const auto outcome = PresetFileWriter::write (file, fileBytes, mode);

        if (outcome == PresetFileWriter::Outcome::targetExists)
            view.showNotice ("File already exists", file.getFileName());
        else if (outcome != PresetFileWriter::Outcome::written)
            view.showNotice ("Could not export preset", file.getFileName());
    }

    //==============================================================================
    void PresetManagerController::deletePreset (int category, int index)
    {
        // Read before deleting, as the name is needed for the notice when deletion fails.
        const auto name = library->presetName (category, index);

        if (library->deletePreset (category, index))
        {
            view.showCategory (category);
            return;
        }

        view.showNotice ("Could not delete preset", name);
    }

    //==============================================================================
    void PresetManagerController::presetChangeMessage (const char* message)
    {
        if (message == nullptr)
            return;

        const auto length = boundedLength (message, PresetChangeObserver::maxMessageBytes);

        // A message of more than maxMessageBytes bytes is dropped without being decoded.
        if (length > PresetChangeObserver::maxMessageBytes)
            return;

        // The single letter r asks for a rescan of the last category, which is then listed.
        if (length == 1 && message[0] == 'r')
        {
            const int userCategory = library->getNumCategories() - 1;
            library->scanFolder (userCategory);
            view.showCategory (userCategory);
            return;
        }

        // Base64 is ASCII; anything else is not a preset.
        for (std::size_t i = 0; i < length; ++i)
            if ((unsigned char) message[i] >= 0x80)
                return;

        juce::MemoryOutputStream decoded (256);

        // Bad base64 and a rejected state are both dropped silently: unlike a file import, no
        // notice is shown.
        if (! juce::Base64::convertFromBase64 (decoded, juce::String::fromUTF8 (message, (int) length)))
            return;

        const auto state = library->validateImportedPreset (decoded.getData(), (int) decoded.getDataSize());

        if (state == nullptr)
            return;

        takeImported (*state, "** Imported **");
    }
}
