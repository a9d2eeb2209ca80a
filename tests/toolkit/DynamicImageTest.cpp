/*
 * Checks QVDynamicImage, an ARGB image with direct pixel access whose writes go through a
 * replaceable QVPixelFilter. A new image is transparent black. setPixel and getPixel clamp
 * coordinates to the nearest edge, and drawPixel writes the premultiplied current colour. fade
 * subtracts from each channel, stopping at zero, and a zero or negative size gives an invalid
 * image on which every call does nothing. Pixel words hold alpha, red, green and blue from the
 * high byte down, the layout juce::Image reports.
 */
#include "ToolkitTestSupport.h"

#include "toolkit/QVDynamicImage.h"

#include <limits>

using namespace torvek;
using namespace torvek::test;

namespace
{
    /** Adds the colour's bytes to what the pixel holds, to show the filter is used. */
    class AddingFilter : public QVPixelFilter
    {
    public:
        // Adds the word to the stored word instead of replacing it. Two writes of 0x01010101 then
        // read back as 0x02020202, which proves that setPixel goes through the filter.
        void apply (juce::uint32* pixel, juce::uint32 colour) override { *pixel += colour; }
    };

    juce::uint32 pixelWord (juce::uint8 blue, juce::uint8 green, juce::uint8 red, juce::uint8 alpha)
    {
        // For example, (15, 30, 255, 5) packs to 0x05ff1e0f.
        return ((juce::uint32) alpha << 24) | ((juce::uint32) red << 16) | ((juce::uint32) green << 8) | blue;
    }
}

TEST (DynamicImage, FreshImageIsTransparentBlack)
{
    QVDynamicImage image (13, 7, std::make_unique<DefaultPixelFilter>());
    ASSERT_TRUE (image.getImage().isValid());
    EXPECT_EQ (image.getImage().getFormat(), juce::Image::ARGB);

    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x)
            EXPECT_EQ (image.getPixel (x, y), 0u);
}

TEST (DynamicImage, PixelsLandWhereJuceSeesThem)
{
    QVDynamicImage image (13, 7, std::make_unique<DefaultPixelFilter>());
    image.setPixel (3, 2, 0xff102030);
    image.setPixel (12, 6, 0xff405060);

    // Reading the word back through juce::Image as the same colour shows that both use the same
    // byte order.
    EXPECT_EQ (image.getImage().getPixelAt (3, 2), juce::Colour (0xff102030));
    EXPECT_EQ (image.getImage().getPixelAt (12, 6), juce::Colour (0xff405060));
    EXPECT_EQ (image.getImage().getPixelAt (4, 2).getAlpha(), 0);

    // And what juce::Graphics draws is read back after refreshing the access.
    {
        juce::Graphics g (image.getImage());
        g.setColour (juce::Colour (0xff00ff00));
        g.fillRect (5, 4, 1, 1);
    }
    // Drawing done through juce::Graphics is only seen by getPixel after this refresh.
    image.refreshPixelAccess();
    EXPECT_EQ (image.getPixel (5, 4), 0xff00ff00u);
}

TEST (DynamicImage, CoordinatesOutsideAreLimitedToTheNearestEdge)
{
    QVDynamicImage image (10, 6, std::make_unique<DefaultPixelFilter>());

    struct Case
    {
        int x, y;
        int expectedX, expectedY;
    };

    // Each case clamps separately on each axis. In a 10 by 6 image, x 15 becomes 9 and y 6 becomes
    // 5, and the int extremes become 0 and 5 without overflow.
    for (const auto& c : { Case { 15, 0, 9, 0 },
             Case { 0, 6, 0, 5 },
             Case { -3, -7, 0, 0 },
             Case { -1, 3, 0, 3 },
             Case { 4, -100, 4, 0 },
             Case { 1000000, 1000000, 9, 5 },
             Case { std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0, 5 } })
    {
        image.clear();
        image.setPixel (c.x, c.y, 0xff112233);
        EXPECT_EQ (image.getImage().getPixelAt (c.expectedX, c.expectedY), juce::Colour (0xff112233)) << c.x << ", " << c.y;
        // getPixel clamps in the same way, so reading at the original, out-of-range coordinates
        // returns the stored word.
        EXPECT_EQ (image.getPixel (c.x, c.y), 0xff112233u);
    }
}

TEST (DynamicImage, DrawPixelWritesThePremultipliedColour)
{
    QVDynamicImage image (4, 4, std::make_unique<DefaultPixelFilter>());

    // Before any colour is set the premultiplied colour is still transparent.
    image.getImage().clear (image.getImage().getBounds(), juce::Colours::white);
    image.drawPixel (1, 1);
    // Even over white, drawPixel before any setColour stores zero. It replaces the pixel rather
    // than blending into it.
    EXPECT_EQ (image.getPixel (1, 1), 0u);

    image.setColour (0x80ff0000);
    EXPECT_EQ (image.getColour().getARGB(), 0x80ff0000u);
    // An alpha of 0x80 is about half, so full red premultiplies to 0x80.
    EXPECT_EQ (image.getPremultipliedColour().getARGB(), 0x80800000u);
    image.drawPixel (2, 2);
    EXPECT_EQ (image.getPixel (2, 2), 0x80800000u);
}

TEST (DynamicImage, FadeAndClear)
{
    QVDynamicImage image (3, 2, std::make_unique<DefaultPixelFilter>());
    image.setPixel (1, 1, pixelWord (15, 30, 255, 5));
    image.setPixel (2, 0, pixelWord (200, 200, 200, 200));

    image.fade (10, 20);
    // The first amount is taken from alpha and the second from each colour channel, stopping at
    // zero. Red 255 - 20 = 235, blue 15 - 20 becomes 0, alpha 5 - 10 becomes 0 and, for the other
    // pixel, alpha 200 - 10 = 190.
    EXPECT_EQ (image.getPixel (1, 1), pixelWord (0, 10, 235, 0));
    EXPECT_EQ (image.getPixel (2, 0), pixelWord (180, 180, 180, 190));
    EXPECT_EQ (image.getPixel (0, 0), 0u);

    image.fade (1000, 1000);
    EXPECT_EQ (image.getPixel (2, 0), 0u);

    image.setPixel (0, 0, 0xffffffff);
    image.clear();
    EXPECT_EQ (image.getPixel (0, 0), 0u);
}

TEST (DynamicImage, WritesGoThroughTheFilter)
{
    QVDynamicImage image (2, 2, std::make_unique<AddingFilter>());
    image.setPixel (0, 0, 0x01010101);
    image.setPixel (0, 0, 0x01010101);
    EXPECT_EQ (image.getPixel (0, 0), 0x02020202u);

    // Replacing the filter takes effect on the next write, which then stores the word unchanged.
    image.setPixelFilter (std::make_unique<DefaultPixelFilter>());
    image.setPixel (0, 0, 0x01010101);
    EXPECT_EQ (image.getPixel (0, 0), 0x01010101u);
}

TEST (DynamicImage, ZeroOrNegativeSizeHasNoPixels)
{
    for (const auto& size : { juce::Point<int> (0, 0), juce::Point<int> (0, 5), juce::Point<int> (5, -1) })
    {
        // Sizes (0, 0), (0, 5) and (5, -1) all give an invalid image. Writes, fades and clears are
        // ignored, and reads return 0.
        QVDynamicImage image (size.x, size.y, std::make_unique<DefaultPixelFilter>());
        EXPECT_FALSE (image.getImage().isValid());
        image.setPixel (0, 0, 0xffffffff);
        image.drawPixel (3, 3);
        image.fade (1, 1);
        image.clear();
        EXPECT_EQ (image.getPixel (0, 0), 0u);
    }
}
