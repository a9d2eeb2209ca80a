#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace torvek::test
{
    /** A typeface from font bytes, or null. */
    inline juce::Typeface::Ptr typefaceFrom (const void* data, int size)
    {
        if (data == nullptr || size <= 0)
            return nullptr;

        return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
    }

    /** Mean alpha (0..1) of image's pixels in the pixel rectangle area. */
    inline float meanAlpha (const juce::Image& image, juce::Rectangle<int> area)
    {
        area = area.getIntersection (image.getBounds());
        double sum = 0.0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                sum += (double) image.getPixelAt (x, y).getFloatAlpha();

        return area.isEmpty() ? 0.0f : (float) (sum / (double) (area.getWidth() * area.getHeight()));
    }

    /** The smallest rectangle holding every pixel whose alpha is above threshold. */
    inline juce::Rectangle<int> opaqueBounds (const juce::Image& image, float threshold)
    {
        int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getFloatAlpha() > threshold)
                {
                    left = juce::jmin (left, x);
                    right = juce::jmax (right, x);
                    top = juce::jmin (top, y);
                    bottom = juce::jmax (bottom, y);
                }

        return right < 0 ? juce::Rectangle<int>() : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
    }
}
