/*
 * Turns rows of the compiled-in resource table into images and fonts, and falls back to a null
 * image or the default font when a row has no data.
 */
#include "presets/manager/PMResources.h"

#include "presets/resources/PresetManagerResources.h"

namespace torvek::PMResources
{
    juce::Image image (int index)
    {
        const auto resource = PresetManagerResources::get (index);

        if (resource.data == nullptr || resource.size <= 0)
            return {};

        // The image cache decodes the bytes once and returns the cached image on later calls for
        // the same data.
        return juce::ImageCache::getFromMemory (resource.data, resource.size);
    }

    juce::Font font (int index)
    {
        const auto resource = PresetManagerResources::get (index);
        juce::Font result;

        if (resource.data != nullptr && resource.size > 0)
            if (auto typeface = juce::Typeface::createSystemTypefaceFor (resource.data, (size_t) resource.size))
                result = juce::Font (typeface);

        return result;
    }
}
