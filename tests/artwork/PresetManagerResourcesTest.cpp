// The preset manager's compiled-in table: 34 entries in their fixed order, every image decoding
// at its pixel size, both fonts loading as the typefaces they name.

#include "ArtworkTestSupport.h"
#include "toolkit/ToolkitTestSupport.h"

#include "presets/resources/PresetManagerResources.h"

#include <gtest/gtest.h>

using namespace torvek;
using namespace torvek::test;

namespace
{
    struct Row
    {
        int width; // 0 for a font
        int height;
        const char* fontStyle; // the font's style, for the two fonts
    };

    // The table's rows in order: pixel sizes of the images, the fonts at rows 11 and 25.
    const Row rows[PresetManagerResources::count] = {
        { 96, 48, nullptr },  { 120, 48, nullptr }, { 144, 48, nullptr }, { 32, 32, nullptr },  { 106, 48, nullptr },
        { 96, 48, nullptr },  { 136, 48, nullptr }, { 32, 32, nullptr },  { 106, 14, nullptr }, { 144, 48, nullptr },
        { 120, 48, nullptr }, { 0, 0, "Regular" },  { 36, 36, nullptr },  { 96, 48, nullptr },  { 32, 32, nullptr },
        { 112, 48, nullptr }, { 136, 48, nullptr }, { 106, 48, nullptr }, { 82, 14, nullptr },  { 32, 32, nullptr },
        { 32, 32, nullptr },  { 32, 32, nullptr },  { 32, 32, nullptr },  { 32, 32, nullptr },  { 32, 32, nullptr },
        { 0, 0, "SemiBold" }, { 36, 36, nullptr },  { 60, 14, nullptr },  { 112, 48, nullptr }, { 112, 48, nullptr },
        { 112, 48, nullptr }, { 96, 48, nullptr },  { 112, 48, nullptr }, { 106, 48, nullptr },
    };

    juce::Image imageAt (int index)
    {
        const auto resource = PresetManagerResources::get (index);
        return juce::ImageCache::getFromMemory (resource.data, resource.size);
    }

    // The nine frame pieces, by their rows: top-left, top, top-right / left, centre, right /
    // bottom-left, bottom, bottom-right.
    constexpr int frameRows[3][3] = { { 3, 14, 7 }, { 21, 19, 24 }, { 20, 22, 23 } };
}

using PresetManagerResourcesTest = GuiTest;

TEST_F (PresetManagerResourcesTest, EveryImageDecodesAtItsTableSize)
{
    for (int i = 0; i < PresetManagerResources::count; ++i)
    {
        if (rows[i].width == 0)
            continue;

        SCOPED_TRACE (i);
        const auto resource = PresetManagerResources::get (i);
        ASSERT_NE (resource.data, nullptr);
        ASSERT_GT (resource.size, 0);

        juce::MemoryInputStream stream (resource.data, (size_t) resource.size, false);
        EXPECT_TRUE (juce::PNGImageFormat().canUnderstand (stream));

        const auto image = imageAt (i);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), rows[i].width);
        EXPECT_EQ (image.getHeight(), rows[i].height);
        EXPECT_GT (meanAlpha (image, image.getBounds()), 0.01f) << "blank image";
    }
}

TEST_F (PresetManagerResourcesTest, FontsLoadAsOverpassRegularAndSemiBold)
{
    for (int i = 0; i < PresetManagerResources::count; ++i)
    {
        if (rows[i].width != 0)
            continue;

        SCOPED_TRACE (i);
        const auto resource = PresetManagerResources::get (i);
        const auto typeface = typefaceFrom (resource.data, resource.size);
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), "Overpass");
        EXPECT_EQ (typeface->getStyle(), rows[i].fontStyle);

        // It draws: a line of text in it has ink.
        juce::Font font (typeface);
        EXPECT_GT (font.withHeight (13.0f).getStringWidthFloat ("Default"), 20.0f);
    }
}

TEST_F (PresetManagerResourcesTest, IndexesOutsideTheTableGiveNothing)
{
    for (auto index : { -1, PresetManagerResources::count, 1000 })
    {
        const auto resource = PresetManagerResources::get (index);
        EXPECT_EQ (resource.data, nullptr);
        EXPECT_EQ (resource.size, 0);
    }
}

TEST_F (PresetManagerResourcesTest, FramePiecesJoinIntoOnePanelWhoseEdgesStretch)
{
    juce::Image pieces[3][3];

    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            pieces[r][c] = imageAt (frameRows[r][c]);

    // The centre is a plain opaque fill.
    const auto& centre = pieces[1][1];
    const auto fill = centre.getPixelAt (16, 16);
    EXPECT_EQ (fill.getAlpha(), 255);

    for (int y = 0; y < 32; y += 3)
        for (int x = 0; x < 32; x += 3)
            EXPECT_EQ (centre.getPixelAt (x, y), fill);

    // Edges are the same all along the direction they are stretched in, and meet the centre's
    // fill on their inner side.
    for (int i = 0; i < 32; ++i)
    {
        EXPECT_EQ (pieces[0][1].getPixelAt (i, 20), pieces[0][1].getPixelAt (0, 20));
        EXPECT_EQ (pieces[2][1].getPixelAt (i, 10), pieces[2][1].getPixelAt (0, 10));
        EXPECT_EQ (pieces[1][0].getPixelAt (20, i), pieces[1][0].getPixelAt (20, 0));
        EXPECT_EQ (pieces[1][2].getPixelAt (10, i), pieces[1][2].getPixelAt (10, 0));
    }

    EXPECT_EQ (pieces[0][1].getPixelAt (10, 31), fill);
    EXPECT_EQ (pieces[1][0].getPixelAt (31, 10), fill);

    // The outer corners are rounded off: clear at the very corner, panel further in.
    EXPECT_EQ (pieces[0][0].getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (pieces[2][2].getPixelAt (31, 31).getAlpha(), 0);
    EXPECT_EQ (pieces[0][0].getPixelAt (31, 31), fill);
}

TEST_F (PresetManagerResourcesTest, PressedAndDisabledLooksDifferFromNormal)
{
    // (normal, pressed) and (normal, disabled) pairs by row, as the buttons use them.
    const std::pair<int, int> pairs[] = { { 0, 31 }, { 1, 10 }, { 9, 2 }, { 6, 16 }, { 13, 5 }, { 33, 17 }, { 33, 4 },
        { 30, 28 }, { 30, 15 }, { 32, 29 }, { 12, 26 } };

    for (auto [a, b] : pairs)
    {
        SCOPED_TRACE (juce::String (a) + " vs " + juce::String (b));
        const auto first = imageAt (a), second = imageAt (b);
        ASSERT_EQ (first.getBounds(), second.getBounds());
        int differing = 0, inked = 0;

        for (int y = 0; y < first.getHeight(); ++y)
            for (int x = 0; x < first.getWidth(); ++x)
            {
                const auto p = first.getPixelAt (x, y), q = second.getPixelAt (x, y);
                inked += p.getAlpha() > 0 || q.getAlpha() > 0 ? 1 : 0;
                differing += p != q ? 1 : 0;
            }

        EXPECT_GT (differing, inked / 2);
    }
}
