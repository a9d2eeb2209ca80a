// The asset archive the build draws and packs: every entry the editor asks for, of the right
// kind and pixel size, and images that fit the places and rules the editor draws them by.

#include "ArtworkTestSupport.h"
#include "toolkit/ToolkitTestSupport.h"

#include "toolkit/QVAssetArchive.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace torvek;
using namespace torvek::test;

namespace
{
    const juce::File archiveFile { TORVEK_ASSET_ARCHIVE };

    enum class EntryKind { png, font };

    struct ExpectedEntry
    {
        const char* name;
        EntryKind kind;
        int width;  // pixels (images) ...
        int height;
        const char* family; // ... or the family a font names itself with
    };

    // Sizes are twice the places the editor gives each image: the surface 1024 x 335, knobs
    // 42 x 42, caps as wide as their 98-wide sliders, tracks as tall as their sliders (145 and
    // 124), LEDs 18 x 18, the solo key inside its 50 x 26 checkbox, the lock label as its
    // 95 x 18 button, the preset arrows at 13 x 13.
    const ExpectedEntry expectedEntries[] = {
        { "fond_all.png", EntryKind::png, 2048, 670, nullptr },
        { "presetbg.png", EntryKind::png, 312, 44, nullptr },
        { "Knob_top_KORREKT.png", EntryKind::png, 84, 84, nullptr },
        { "Knobsida_enbart.png", EntryKind::png, 100, 78, nullptr },
        { "Slidercap_med_skugga.png", EntryKind::png, 196, 36, nullptr },
        { "Slidercap_med_skugga_bg.png", EntryKind::png, 196, 36, nullptr },
        { "Slider-track_AR.png", EntryKind::png, 104, 290, nullptr },
        { "Slider-track_Stereo.png", EntryKind::png, 104, 248, nullptr },
        { "Triangel-reglage.png", EntryKind::png, 28, 32, nullptr },
        { "Solo_on.png", EntryKind::png, 96, 44, nullptr },
        { "Solo_off.png", EntryKind::png, 96, 44, nullptr },
        { "Lock_Trigger.png", EntryKind::png, 190, 36, nullptr },
        { "Hertz-skala.png", EntryKind::png, 632, 26, nullptr },
        { "diod_green.png", EntryKind::png, 36, 36, nullptr },
        { "diod_orange.png", EntryKind::png, 36, 36, nullptr },
        { "diod_red.png", EntryKind::png, 36, 36, nullptr },
        { "diod_off.png", EntryKind::png, 36, 36, nullptr },
        { "presets/btn_presets_left_default.png", EntryKind::png, 26, 26, nullptr },
        { "presets/btn_presets_left_down.png", EntryKind::png, 26, 26, nullptr },
        { "presets/btn_presets_left_disabled.png", EntryKind::png, 26, 26, nullptr },
        { "presets/btn_presets_right_default.png", EntryKind::png, 26, 26, nullptr },
        { "presets/btn_presets_right_down.png", EntryKind::png, 26, 26, nullptr },
        { "presets/btn_presets_right_disabled.png", EntryKind::png, 26, 26, nullptr },
        { "RobotoMono-Medium.ttf", EntryKind::font, 0, 0, "Roboto Mono" },
        { "Inter-Regular.ttf", EntryKind::font, 0, 0, "Inter" },
    };

    class ArchiveTest : public GuiTest
    {
    protected:
        QVAssetArchive archive { archiveFile, false };

        juce::Image image (const char* name)
        {
            int size = 0;
            const auto* data = archive.getData (name, &size);
            return data == nullptr ? juce::Image() : juce::ImageFileFormat::loadFrom (data, (size_t) size);
        }
    };

    // The editor's spectrum: 322 wide from x 0, 12.45 Hz .. 20 kHz on a log axis; the scale
    // image lies over it from x 6.
    float scalePixelOf (float hz)
    {
        const auto x = (std::log10 (hz) - std::log10 (12.45f)) / (std::log10 (20000.0f) - std::log10 (12.45f)) * 322.0f;
        return (x - 6.0f) * 2.0f;
    }
}

TEST_F (ArchiveTest, HoldsEveryEntryTheEditorAsksForAndNothingElse)
{
    ASSERT_TRUE (archiveFile.existsAsFile()) << archiveFile.getFullPathName();
    EXPECT_EQ (archive.getNumEntries(), (int) std::size (expectedEntries));

    for (const auto& expected : expectedEntries)
    {
        SCOPED_TRACE (expected.name);
        int size = 0;
        const auto* data = archive.getData (expected.name, &size);
        ASSERT_NE (data, nullptr);
        ASSERT_GT (size, 0);

        if (expected.kind == EntryKind::png)
        {
            juce::MemoryInputStream stream (data, (size_t) size, false);
            EXPECT_TRUE (juce::PNGImageFormat().canUnderstand (stream)) << "not a PNG";

            const auto decoded = juce::ImageFileFormat::loadFrom (data, (size_t) size);
            ASSERT_TRUE (decoded.isValid());
            EXPECT_EQ (decoded.getWidth(), expected.width);
            EXPECT_EQ (decoded.getHeight(), expected.height);
        }
        else
        {
            const auto typeface = typefaceFrom (data, size);
            ASSERT_NE (typeface, nullptr);
            EXPECT_EQ (typeface->getName(), expected.family);
        }
    }
}

TEST_F (ArchiveTest, LazyReaderFindsTheSameEntries)
{
    QVAssetArchive lazy (archiveFile, true);

    for (const auto& expected : expectedEntries)
    {
        int lazySize = 0, wholeSize = 0;
        const auto* lazyData = lazy.getData (expected.name, &lazySize);
        const auto* wholeData = archive.getData (expected.name, &wholeSize);
        ASSERT_NE (lazyData, nullptr) << expected.name;
        ASSERT_EQ (lazySize, wholeSize) << expected.name;
        EXPECT_EQ (std::memcmp (lazyData, wholeData, (size_t) lazySize), 0) << expected.name;
        lazy.release (expected.name);
    }
}

TEST_F (ArchiveTest, BaseArtworkIsOpaqueSoTheSurfaceNeverShowsThrough)
{
    const auto base = image ("fond_all.png");
    ASSERT_TRUE (base.isValid());

    for (int y = 0; y < base.getHeight(); y += 7)
        for (int x = 0; x < base.getWidth(); x += 7)
            ASSERT_EQ (base.getPixelAt (x, y).getAlpha(), 255) << x << ", " << y;
}

TEST_F (ArchiveTest, ViewsColoursReadOnTheBackdropsBehindThem)
{
    const auto base = image ("fond_all.png");
    ASSERT_TRUE (base.isValid());

    const juce::Colour blue (0xff1b698c), cream (0xffede6d9), white (0xffffffff);

    // Share of sample points of a display rectangle (inset by 3) where colour stands out from the
    // base by at least ratio.
    const auto shareReadable = [&] (juce::Rectangle<int> area, juce::Colour colour, double ratio)
    {
        int total = 0, readable = 0;
        area = area.reduced (3) * 2;

        for (int y = area.getY(); y < area.getBottom(); y += 3)
            for (int x = area.getX(); x < area.getRight(); x += 3)
            {
                ++total;
                readable += contrast (colour, base.getPixelAt (x, y)) >= ratio ? 1 : 0;
            }

        return (double) readable / (double) total;
    };

    // Cream traces (the trigger histograph, the band) on the dark windows; the blue curves of
    // the filter views on their light screens; the title line and the oscilloscope's middle.
    EXPECT_GT (shareReadable ({ 0, 34, 300, 116 }, cream, 7.0), 0.97);
    EXPECT_GT (shareReadable ({ 0, 190, 322, 145 }, cream, 7.0), 0.97);
    EXPECT_GT (shareReadable ({ 648, 2, 122, 70 }, blue, 4.5), 0.9);
    EXPECT_GT (shareReadable ({ 648, 170, 122, 70 }, blue, 4.5), 0.9);
    EXPECT_GT (shareReadable ({ 850, 150, 170, 36 }, blue, 4.5), 0.9);
    EXPECT_GT (shareReadable ({ 844, 29, 168, 15 }, cream, 7.0), 0.97);

    const auto plate = image ("presetbg.png");
    ASSERT_TRUE (plate.isValid());
    EXPECT_GT (contrast (white, plate.getPixelAt (plate.getWidth() / 2, plate.getHeight() / 2)), 7.0);
}

TEST_F (ArchiveTest, KnobTopIsRoundWithItsPointerStraightUp)
{
    const auto knob = image ("Knob_top_KORREKT.png");
    ASSERT_TRUE (knob.isValid());

    // Round: the corners, which turn out of the knob's square, are clear.
    for (auto corner : { juce::Point<int> (2, 2), { 81, 2 }, { 2, 81 }, { 81, 81 } })
        EXPECT_EQ (knob.getPixelAt (corner.x, corner.y).getAlpha(), 0);

    // The pointer: the brightest column segment lies above the centre, on the middle column.
    const auto brightness = [&] (int x, int y) { return knob.getPixelAt (x, y).getPerceivedBrightness(); };
    float above = 0.0f, below = 0.0f, left = 0.0f, right = 0.0f;

    for (int d = 10; d < 34; ++d)
    {
        above += brightness (42, 42 - d);
        below += brightness (42, 42 + d);
        left += brightness (42 - d, 42);
        right += brightness (42 + d, 42);
    }

    EXPECT_GT (above, 2.0f * below);
    EXPECT_GT (above, 2.0f * left);
    EXPECT_GT (above, 2.0f * right);
}

TEST_F (ArchiveTest, SliderCapSitsWhereTheSliderTakesClicks)
{
    const auto cap = image ("Slidercap_med_skugga.png");
    ASSERT_TRUE (cap.isValid());

    // The slider draws the cap image over its whole 98-pixel width, 18 high, and takes clicks
    // in a 52 x 52 square centred across and centred 9 below the cap image's top.
    const auto body = opaqueBounds (cap, 0.9f).toFloat() * 0.5f;
    ASSERT_FALSE (body.isEmpty());
    EXPECT_NEAR (body.getCentreX(), 49.0f, 0.75f);
    EXPECT_NEAR (body.getCentreY(), 9.0f, 0.75f);
    EXPECT_LE (body.getWidth(), 52.0f);
    EXPECT_LE (body.getHeight(), 18.0f);

    // The stereo slider's extra shadow lies under the cap.
    const auto shadow = opaqueBounds (image ("Slidercap_med_skugga_bg.png"), 0.2f).toFloat() * 0.5f;
    ASSERT_FALSE (shadow.isEmpty());
    EXPECT_NEAR (shadow.getCentreX(), 49.0f, 1.0f);
    EXPECT_GT (shadow.getCentreY(), body.getCentreY());
}

TEST_F (ArchiveTest, TracksRunUnderTheCapsTravel)
{
    // A slider 145 (124) high moves its 18-high cap's centre from 9 to height - 9: the slot
    // must cover that travel, centred in the track.
    for (auto [name, height] : { std::pair { "Slider-track_AR.png", 145 }, std::pair { "Slider-track_Stereo.png", 124 } })
    {
        SCOPED_TRACE (name);
        const auto track = image (name);
        ASSERT_TRUE (track.isValid());

        for (int y = 9 * 2; y <= (height - 9) * 2; y += 4)
            EXPECT_GT (track.getPixelAt (track.getWidth() / 2, y).getFloatAlpha(), 0.9f) << y;
    }
}

TEST_F (ArchiveTest, TriangleThumbPointsLeftWithItsTipHalfWayDown)
{
    const auto thumb = image ("Triangel-reglage.png");
    ASSERT_TRUE (thumb.isValid());
    const auto h = thumb.getHeight();

    // Left column: ink only round the middle row; right part: ink over nearly the whole height.
    EXPECT_GT (meanAlpha (thumb, { 2, h / 2 - 1, 2, 2 }), 0.5f);
    EXPECT_LT (meanAlpha (thumb, { 1, 0, 2, h / 4 }), 0.1f);
    EXPECT_LT (meanAlpha (thumb, { 1, h * 3 / 4, 2, h / 4 }), 0.1f);
    EXPECT_GT (meanAlpha (thumb, { 20, 4, 3, h - 8 }), 0.8f);
}

TEST_F (ArchiveTest, LedDiscsAreSmallerThanTheMetersSpacing)
{
    // The meters put LEDs 11 apart (22 image pixels); lit and unlit images are centred alike.
    for (auto* name : { "diod_green.png", "diod_orange.png", "diod_red.png", "diod_off.png" })
    {
        SCOPED_TRACE (name);
        const auto led = image (name);
        ASSERT_TRUE (led.isValid());
        const auto disc = opaqueBounds (led, 0.9f);
        EXPECT_LT (disc.getWidth(), 22);
        EXPECT_LT (disc.getHeight(), 22);
        EXPECT_NEAR (disc.toFloat().getCentreX(), 18.0f, 1.0f);
        EXPECT_NEAR (disc.toFloat().getCentreY(), 18.0f, 1.0f);
    }
}

TEST_F (ArchiveTest, FrequencyScaleTicksSitOnTheSpectrumsAxis)
{
    const auto scale = image ("Hertz-skala.png");
    ASSERT_TRUE (scale.isValid());

    // The tick row lies below the labels: find the ticks as columns of ink in it.
    const auto tickRow = juce::Rectangle<int> (0, 19, scale.getWidth(), 5);

    for (auto hz : { 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f, 10000.0f })
    {
        SCOPED_TRACE (hz);
        const auto x = juce::roundToInt (scalePixelOf (hz));
        EXPECT_GT (meanAlpha (scale, tickRow.withX (x - 1).withWidth (3)), 0.25f);
        EXPECT_LT (meanAlpha (scale, tickRow.withX (x + 5).withWidth (3)), 0.05f);
        EXPECT_LT (meanAlpha (scale, tickRow.withX (x - 7).withWidth (3)), 0.05f);
    }
}

TEST_F (ArchiveTest, PresetArrowsPointTheirWayAndDimWhenDisabled)
{
    for (auto side : { "left", "right" })
    {
        SCOPED_TRACE (side);
        const juce::String prefix = juce::String ("presets/btn_presets_") + side + "_";
        const auto normal = image ((prefix + "default.png").toRawUTF8());
        const auto disabled = image ((prefix + "disabled.png").toRawUTF8());
        ASSERT_TRUE (normal.isValid());
        ASSERT_TRUE (disabled.isValid());

        // A chevron's point is its narrow end: the ink's point lies on the side it points to.
        const auto ink = opaqueBounds (normal, 0.5f);
        const auto middleRow = juce::Rectangle<int> (ink.getX(), 12, ink.getWidth(), 2);
        const auto leftHalf = meanAlpha (normal, middleRow.withWidth (ink.getWidth() / 2));
        const auto rightHalf = meanAlpha (normal, middleRow.withTrimmedLeft (ink.getWidth() / 2));
        EXPECT_TRUE (juce::String (side) == "left" ? leftHalf > rightHalf : rightHalf > leftHalf);

        EXPECT_LT (meanAlpha (disabled, disabled.getBounds()), 0.5f * meanAlpha (normal, normal.getBounds()));
    }
}
