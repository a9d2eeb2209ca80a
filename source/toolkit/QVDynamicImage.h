#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

namespace torvek
{
    /** Decides how a colour lands in one pixel of a QVDynamicImage. */
    class QVPixelFilter
    {
    public:
        virtual ~QVPixelFilter() = default;

        /** Writes colour (0xAARRGGBB, the image's native premultiplied word) into the pixel. */
        virtual void apply (juce::uint32* pixel, juce::uint32 colour) = 0;
    };

    /** Stores the colour as it is. */
    class DefaultPixelFilter : public QVPixelFilter
    {
    public:
        void apply (juce::uint32* pixel, juce::uint32 colour) override { *pixel = colour; }
    };

    /** An ARGB image with direct access to its pixels: cleared, faded towards transparent black,
        and written and read pixel by pixel, every write going through an exchangeable filter.

        The image can also be drawn into with juce::Graphics; after such drawing call
        refreshPixelAccess before using the pixel operations again. A size of 0 or less in either
        direction gives an empty object: there is no image and the pixel operations do nothing. */
    class QVDynamicImage
    {
    public:
        QVDynamicImage (int width, int height, std::unique_ptr<QVPixelFilter> filter);
        virtual ~QVDynamicImage();

        /** Every pixel becomes transparent black. */
        virtual void clear();

        /** Lowers the colour bytes of every pixel by colourStep and its alpha by alphaStep,
            stopping at 0. */
        virtual void fade (int alphaStep, int colourStep);

        virtual void setPixelFilter (std::unique_ptr<QVPixelFilter> newFilter);

        /** The colour drawPixel writes, premultiplied by its alpha. */
        virtual void setColour (juce::uint32 argb);

        /** Writes through the filter; coordinates outside the image are moved to its nearest
            column and row. */
        virtual void setPixel (int x, int y, juce::uint32 argb);

        /** The stored word; coordinates are limited as in setPixel. 0 for an empty image. */
        virtual juce::uint32 getPixel (int x, int y) const;

        /** setPixel with the premultiplied current colour. */
        virtual void drawPixel (int x, int y);

        /** Re-establishes direct access after juce::Graphics has drawn into the image. */
        void refreshPixelAccess();

        juce::Image& getImage() noexcept { return image; }
        const juce::Image& getImage() const noexcept { return image; }

        int getWidth() const noexcept { return width; }
        int getHeight() const noexcept { return height; }
        juce::Colour getColour() const noexcept { return colour; }
        juce::Colour getPremultipliedColour() const noexcept { return premultipliedColour; }

    private:
        juce::uint32* pixelAddress (int x, int y) const noexcept;

        std::unique_ptr<QVPixelFilter> filter;
        juce::Colour colour { 0xffffffff };
        juce::Colour premultipliedColour { 0x00000000 };
        int width;
        int height;
        juce::Image image;
        std::unique_ptr<juce::Image::BitmapData> bitmapData;

        JUCE_DECLARE_NON_COPYABLE (QVDynamicImage)
    };
}
