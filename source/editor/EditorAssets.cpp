#include "editor/EditorAssets.h"

namespace torvek
{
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
        if (archive == nullptr)
            return {};

        int size = 0;
        const auto* data = archive->getData (name, &size);

        if (data == nullptr || size <= 0)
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
        if (archive == nullptr)
            return {};

        int size = 0;
        const auto* data = archive->getData (name, &size);

        if (data == nullptr || size <= 0)
            return {};

        auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);
        archive->release (name);
        return image;
    }
}
