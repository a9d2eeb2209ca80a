/*
 * Owns an ARGB image and a read-write BitmapData view over all its pixels, so single pixels can be
 * read, written, cleared and faded without a Graphics context. The view is made in the constructor
 * and rebuilt by refreshPixelAccess. Every pixel method first checks that the view exists, which
 * it does not for an empty image. Writes go through the owned filter, and drawPixel feeds setPixel
 * the premultiplied colour kept by setColour.
 */
#include "toolkit/QVDynamicImage.h"

#include <cstring>

namespace torvek
{
    QVDynamicImage::QVDynamicImage (int imageWidth, int imageHeight, std::unique_ptr<QVPixelFilter> pixelFilter)
        : filter (std::move (pixelFilter))
        , width (juce::jmax (0, imageWidth))
        , height (juce::jmax (0, imageHeight))
    {
        // JUCE cannot make an image without pixels; such an object simply has none.
        if (width > 0 && height > 0)
            image = juce::Image (juce::Image::ARGB, width, height, true);
        else
            width = height = 0;

        refreshPixelAccess();
    }

    QVDynamicImage::~QVDynamicImage()
    {
        // The bitmap data refers to the image's pixels: release it first.
        bitmapData.reset();
    }

    void QVDynamicImage::refreshPixelAccess()
    {
        // The old view is dropped before a new one is made over the same pixels, and it stays null
        // when there is no image.
        bitmapData.reset();

        if (image.isValid())
            bitmapData = std::make_unique<juce::Image::BitmapData> (image, 0, 0, width, height, juce::Image::BitmapData::readWrite);
    }

    juce::uint32* QVDynamicImage::pixelAddress (int x, int y) const noexcept
    {
        // Rows are addressed through the bitmap's own line stride, whatever padding it has.
        return static_cast<juce::uint32*> (static_cast<void*> (bitmapData->getPixelPointer (x, y)));
    }

    void QVDynamicImage::clear()
    {
        if (bitmapData == nullptr)
            return;

        // Each row clears width times pixelStride bytes from its line pointer, for example 40
        // bytes for a 10-pixel row of 4-byte pixels.
        for (int y = 0; y < height; ++y)
            std::memset (bitmapData->getLinePointer (y), 0, (size_t) width * (size_t) bitmapData->pixelStride);
    }

    void QVDynamicImage::fade (int alphaStep, int colourStep)
    {
        if (bitmapData == nullptr)
            return;

        const auto lower = [] (juce::uint8 byte, int step)
        {
            // The subtraction clamps at 0: a byte of 5 lowered by 8 becomes 0 rather than a
            // wrapped value.
            return (juce::uint8) juce::jmax (0, (int) byte - step);
        };

        for (int y = 0; y < height; ++y)
        {
            auto* pixel = bitmapData->getLinePointer (y);

            // In memory: blue, green, red, alpha.
            for (int x = 0; x < width; ++x, pixel += bitmapData->pixelStride)
            {
                pixel[0] = lower (pixel[0], colourStep);
                pixel[1] = lower (pixel[1], colourStep);
                pixel[2] = lower (pixel[2], colourStep);
                pixel[3] = lower (pixel[3], alphaStep);
            }
        }
    }

    void QVDynamicImage::setPixelFilter (std::unique_ptr<QVPixelFilter> newFilter)
    {
        filter = std::move (newFilter);
    }

    void QVDynamicImage::setColour (juce::uint32 argb)
    {
        colour = juce::Colour (argb);
        const auto alpha = colour.getFloatAlpha();
        // Each colour channel is scaled by alpha. For example, 0x80FF0000 gives a red of roughly
        // half intensity at half alpha.
        premultipliedColour = juce::Colour::fromFloatRGBA (colour.getFloatRed() * alpha,
            colour.getFloatGreen() * alpha,
            colour.getFloatBlue() * alpha,
            alpha);
    }

    void QVDynamicImage::setPixel (int x, int y, juce::uint32 argb)
    {
        if (bitmapData == nullptr || filter == nullptr)
            return;

        // Coordinates are clamped into the image, so an x of -5 writes column 0 and an x of width
        // + 3 writes the last column. Without a filter nothing is written.
        filter->apply (pixelAddress (juce::jlimit (0, width - 1, x), juce::jlimit (0, height - 1, y)), argb);
    }

    juce::uint32 QVDynamicImage::getPixel (int x, int y) const
    {
        if (bitmapData == nullptr)
            return 0;

        return *pixelAddress (juce::jlimit (0, width - 1, x), juce::jlimit (0, height - 1, y));
    }

    void QVDynamicImage::drawPixel (int x, int y)
    {
        setPixel (x, y, premultipliedColour.getARGB());
    }
}
