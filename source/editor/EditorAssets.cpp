#include "editor/EditorAssets.h"

namespace torvek
{
    namespace
    {
        /** The entry's bytes, or nullptr when there is no archive or no such entry. */
        const void* entryBytes (QVAssetArchive* archive, const char* name, int& size)
        {
            size = 0;
            const auto* data = archive != nullptr ? archive->getData (name, &size) : nullptr;
            return size > 0 ? data : nullptr;
        }
    }

    juce::File findAssetFile (const juce::String& productName, const juce::String& relativePath)
    {
        return findAssetFile (getSharedAppDataFile (productName), relativePath);
    }

    juce::File findAssetFile (const juce::File& productFolder, const juce::String& relativePath)
    {
        if (! productFolder.exists())
            return {};

        juce::StringArray tokens;
        tokens.addTokens (relativePath, "/", "");

        auto file = productFolder;

        for (const auto& token : tokens)
        {
            file = file.getChildFile (token);

            if (! file.exists())
                return {};
        }

        return file;
    }

    juce::Font loadFontFromArchive (QVAssetArchive* archive, const char* name, bool release)
    {
        int size = 0;
        const auto* data = entryBytes (archive, name, size);

        if (data == nullptr)
            return {};

        auto typeface = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);

        if (release)
            archive->release (name);

        // Bytes that are no font give no typeface: the default font stands in, as for an
        // absent entry.
        if (typeface == nullptr)
            return {};

        return juce::Font (typeface);
    }

    juce::Image loadImageFromArchive (QVAssetArchive* archive, const char* name)
    {
        int size = 0;
        const auto* data = entryBytes (archive, name, size);

        if (data == nullptr)
            return {};

        auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);
        archive->release (name);
        return image;
    }
}
