#pragma once

#include "toolkit/ToolkitTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <limits>
#include <vector>

namespace torvek::test
{
    /** Alpha of an image pixel as 0..1. */
    inline float alphaAt (const juce::Image& image, int x, int y)
    {
        return (float) image.getPixelAt (x, y).getAlpha() / 255.0f;
    }

    /** The rows of column x with any ink (alpha above the threshold, 0..255). */
    inline std::vector<int> inkRows (const juce::Image& image, int x, int threshold = 0)
    {
        std::vector<int> rows;

        for (int y = 0; y < image.getHeight(); ++y)
            if ((int) image.getPixelAt (x, y).getAlpha() > threshold)
                rows.push_back (y);

        return rows;
    }

    /** Alpha-weighted centre row of the ink in column x; NaN for a column without ink. */
    inline float inkCentre (const juce::Image& image, int x)
    {
        double weight = 0.0;
        double sum = 0.0;

        for (int y = 0; y < image.getHeight(); ++y)
        {
            const auto a = (double) image.getPixelAt (x, y).getAlpha();
            weight += a;
            sum += a * ((double) y + 0.5);
        }

        return weight > 0.0 ? (float) (sum / weight) : std::numeric_limits<float>::quiet_NaN();
    }

    /** True when no pixel of the image has any ink. */
    inline bool isBlank (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return false;

        return true;
    }

    /** Paints a component into an image of the given size whatever the component's own size,
        so that views laid out at zero size can be painted too. */
    inline juce::Image paintInto (juce::Component& component, int width, int height)
    {
        juce::Image image (juce::Image::ARGB, std::max (width, 1), std::max (height, 1), true);
        juce::Graphics g (image);
        component.paint (g);
        return image;
    }
}
