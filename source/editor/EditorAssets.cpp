#include "editor/EditorAssets.h"

#if JUCE_LINUX || JUCE_BSD
    #include <ft2build.h>
    #include FT_FREETYPE_H
#endif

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

        /** Whether the bytes make a typeface. JUCE's FreeType typeface reads the face of bytes
            that FreeType refused, so a damaged font entry would take the host down with it. */
        bool isUsableFont (const void* data, int size)
        {
#if JUCE_LINUX || JUCE_BSD
            FT_Library library = nullptr;

            if (FT_Init_FreeType (&library) != 0)
                return false;

            FT_Face face = nullptr;
            const bool usable = FT_New_Memory_Face (library, static_cast<const FT_Byte*> (data), (FT_Long) size, 0, &face) == 0;

            if (usable)
                FT_Done_Face (face);

            FT_Done_FreeType (library);
            return usable;
#else
            juce::ignoreUnused (data, size);
            return true;
#endif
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

        // Bytes that are no font stand for no font: the default font, as for an absent entry.
        auto typeface = isUsableFont (data, size) ? juce::Typeface::createSystemTypefaceFor (data, (size_t) size) : nullptr;

        if (release)
            archive->release (name);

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
