/*
 * Checks that the editor draws its knobs, sliders, background and scale label from an asset
 * archive when one is found under the asset folder, and falls back to plain looks when there is
 * none or it is damaged. solidArtwork writes single-colour images at the entry names and sizes the
 * editor loads, so a painted pixel can be traced back to its image by colour alone.
 * expectWidgetsDrawnFromTheArchive compares an editor over the archive with one built over
 * noAssetFolder() on the same processor, pixel by pixel. The remaining tests cover the archive
 * lookup, image and font loading through a reader, and, when TORVEK_ASSET_ARCHIVE is defined, the
 * archive the build produces.
 */
#include "EditorTestSupport.h"

#include "editor/EditorAssets.h"
#include "engine/ParameterSpecs.h"

using namespace torvek;
using namespace torvek::test;

namespace
{
    // Five opaque colours, each distinct from the others and from white, so any probe tells which
    // image it came from.
    const juce::Colour baseColour { 0xff303a40 };
    const juce::Colour knobColour { 0xffd02020 };
    const juce::Colour knobSideColour { 0xff20a0d0 };
    const juce::Colour capColour { 0xff10c040 };
    const juce::Colour triangleColour { 0xffe0e000 };

    /** A small archive of solid images with the entry names and pixel sizes the editor uses. */
    std::map<std::string, juce::Image> solidArtwork()
    {
        // Hertz-skala is 101x31, which the scale label shows at half size rounded up: 51x16, as
        // the first test expects.
        return {
            { "fond_all.png", solidImage (2048, 670, baseColour) },
            { "Knob_top_KORREKT.png", solidImage (84, 84, knobColour) },
            { "Knobsida_enbart.png", solidImage (100, 100, knobSideColour) },
            { "Slidercap_med_skugga.png", solidImage (52, 52, capColour) },
            { "Triangel-reglage.png", solidImage (30, 30, triangleColour) },
            { "Hertz-skala.png", solidImage (101, 31, juce::Colours::white) },
        };
    }

    /** Whether a component's painted pixel matches the artwork pixel drawn there. */
    bool drawnFrom (const juce::Image& painted, juce::Point<int> at, const juce::Image& artwork, juce::Point<int> artworkAt)
    {
        // A distance of up to 24 is accepted rather than equality, since the artwork is scaled and
        // blended when drawn.
        return colourDistance (painted.getPixelAt (at.x, at.y), artwork.getPixelAt (artworkAt.x, artworkAt.y)) <= 24;
    }

    /** The knobs and sliders draw their archive images, not their plain looks: the painted
        centre of each matches its image's centre, and differs from the plain look's pixels. */
    void expectWidgetsDrawnFromTheArchive (TorvekAudioProcessorEditor& withArchive, TorvekAudioProcessorEditor& plain)
    {
        // Each knob row is checked in both editors at the same value, so any difference comes from
        // the artwork alone.
        for (int row : { Param::trigFrequency, Param::oscillatorFrequency, Param::outputGain })
        {
            SCOPED_TRACE (parameterSpecs[(size_t) row].name);
            // Both editors sit over the same processor; the plain one gives the pixels the knob
            // would have without an archive.
            auto* knob = dynamic_cast<TorvekKnob*> (withArchive.getParameterWidget (row));
            auto* plainKnob = dynamic_cast<TorvekKnob*> (plain.getParameterWidget (row));
            ASSERT_TRUE (knob != nullptr && plainKnob != nullptr);
            // A valid knobImage shows the archive entry was loaded; the knob sides go to the
            // background image instead.
            ASSERT_TRUE (knob->knobImage.isValid());
            EXPECT_TRUE (knob->getBackgroundImage().isValid());

            // At 0.5 the top is not rotated: the image is scaled to the knob's width.
            knob->setValue (0.5f);
            plainKnob->setValue (0.5f);
            const auto painted = snapshot (*knob);
            const auto plainPainted = snapshot (*plainKnob);
            // With the solid archive the image is 84 wide and these knobs are 42 wide, so scale is
            // 2 and the probe at (8, 8) reads artwork (16, 16).
            const auto scale = (float) knob->knobImage.getWidth() / (float) knob->getWidth();
            int fromArtwork = 0, differsFromPlain = 0, probes = 0;

            // Probes every third pixel, 8 pixels in from each edge where the round artwork may not
            // reach; for a 42-pixel knob that is x and y in 8, 11, ... 32, nine each, 81 probes.
            for (int y = 8; y < knob->getHeight() - 8; y += 3)
                for (int x = 8; x < knob->getWidth() - 8; x += 3)
                {
                    ++probes;
                    fromArtwork += drawnFrom (painted, { x, y }, knob->knobImage, { (int) ((float) x * scale), (int) ((float) y * scale) }) ? 1 : 0;
                    differsFromPlain += painted.getPixelAt (x, y) != plainPainted.getPixelAt (x, y) ? 1 : 0;
                }

            // For 81 probes: more than 64 must match the artwork and more than 20 must differ from
            // the plain knob.
            EXPECT_GT (fromArtwork, probes * 8 / 10);
            EXPECT_GT (differsFromPlain, probes / 4);
        }

        for (int row : { Param::oscillatorAttackTime, Param::noiseStereoWidth, Param::trigLevel, Param::noiseGain })
        {
            SCOPED_TRACE (parameterSpecs[(size_t) row].name);
            auto* slider = dynamic_cast<QVSlider*> (withArchive.getParameterWidget (row));
            ASSERT_NE (slider, nullptr);
            ASSERT_TRUE (slider->thumbImage.isValid());
            // The thumb is drawn at half its image's pixel size, integer-halved: the 52x52 cap
            // gives 26x26, the 30x30 triangle 15x15.
            EXPECT_EQ (slider->thumbWidth, (float) (slider->thumbImage.getWidth() / 2));
            EXPECT_EQ (slider->thumbHeight, (float) (slider->thumbImage.getHeight() / 2));

            slider->setValue (1.0f); // the thumb at the top
            const auto painted = snapshot (*slider);

            // The thumb image as drawn into its rectangle at the top left.
            const auto tw = (int) slider->thumbWidth, th = (int) slider->thumbHeight;
            // Draws the thumb image the way the slider should, stretched into its rectangle, so
            // painted and expected pixels line up one to one.
            juce::Image expected (juce::Image::ARGB, tw, th, true);
            {
                juce::Graphics g (expected);
                g.drawImage (slider->thumbImage, { 0.0f, 0.0f, (float) tw, (float) th }, juce::RectanglePlacement::stretchToFit, false);
            }

            int fromArtwork = 0, probes = 0;

            for (int y = 0; y < th; ++y)
                for (int x = 0; x < tw; ++x)
                {
                    // Pixels under about 94% opacity are skipped: there the thumb blends with the
                    // track beneath, so they cannot match the image's colour.
                    if (expected.getPixelAt (x, y).getAlpha() < 0xf0)
                        continue;

                    ++probes;
                    fromArtwork += drawnFrom (painted, { x, y }, expected, { x, y }) ? 1 : 0;
                }

            // A thumb with no nearly opaque pixel would pass the 90% check vacuously; this makes
            // sure something was compared.
            EXPECT_GT (probes, 0);
            EXPECT_GT (fromArtwork, probes * 9 / 10);
        }
    }
}

using EditorArtwork = EditorTest;

// An archive of solid images drives every widget and the background of a freshly opened editor.
TEST_F (EditorArtwork, AnEditorOverAnArchiveDrawsItsArtwork)
{
    TemporaryAssetFolder assets;
    assets.writeArchive (solidArtwork());

    auto& e = openEditor (assets.folder);
    // Built directly with no asset folder, so its widgets keep their plain looks.
    TorvekAudioProcessorEditor plain (processor, noAssetFolder());

    expectWidgetsDrawnFromTheArchive (e, plain);

    // The base artwork covers the fill; the knob sides are background artwork.
    const auto* background = e.getBackground().getRenderedImage();
    ASSERT_NE (background, nullptr);
    // The background image is at twice the editor's size; (20, 20) lies in the base artwork, not
    // the plain fill.
    EXPECT_EQ (background->getPixelAt (20, 20), baseColour);
    const auto knob = e.getParameterWidget (Param::outputGain)->getBounds();
    // Doubles the knob's bounds into background coordinates; for Output Gain at (968, 256) this
    // reads (1948, 550).
    EXPECT_EQ (background->getPixelAt (2 * knob.getX() - 8 + 20, 2 * knob.getY() + 18 + 20), knobSideColour);

    // The scale label takes half its image's size, rounded up.
    EXPECT_EQ (e.getScaleLabel().getBounds(), juce::Rectangle<int> (6, 176, 51, 16));
}

// With no archive, no knob holds an image and the plain look is what gets painted.
TEST_F (EditorArtwork, WorksWithNoArchiveAtAll)
{
    auto& e = openEditor();

    for (int row = 0; row < numParameters; ++row)
    {
        if (auto* knob = dynamic_cast<TorvekKnob*> (e.getParameterWidget (row)))
        {
            EXPECT_FALSE (knob->knobImage.isValid());
        }
    }

    // The plain knob look is drawn where the knob is.
    const auto window = render();
    const auto knob = e.getParameterWidget (Param::outputGain)->getBounds();
    int notBackground = 0;

    // Counts pixels inside the knob that differ from the background fill; a 42x42 knob has 1764,
    // and over 100 must differ.
    for (int y = knob.getY(); y < knob.getBottom(); ++y)
        for (int x = knob.getX(); x < knob.getRight(); ++x)
            notBackground += window.getPixelAt (x, y) != juce::Colour (0xffbdb76b) ? 1 : 0;

    EXPECT_GT (notBackground, 100);
}

TEST_F (EditorArtwork, ADamagedArchiveIsTheSameAsNone)
{
    TemporaryAssetFolder assets;
    // A file at the archive's path whose text is not an archive: the editor must open as if there
    // were none.
    assets.folder.getChildFile ("appdata/Assets.qva").replaceWithText ("ravq but not an archive");

    auto& e = openEditor (assets.folder);
    EXPECT_EQ (e.getWidth(), 1024);
    EXPECT_EQ (e.getBackground().getRenderedImage()->getPixelAt (20, 20), juce::Colour (0xffbdb76b));
    // Renders only to show that painting over the failed archive completes.
    render();

    // Font entries that hold no font: the default font, and the title line is still drawn.
    assets.writeArchive ({ { "Inter-Regular.ttf", solidImage (8, 8, knobColour) }, { "RobotoMono-Medium.ttf", solidImage (8, 8, knobColour) } });
    auto& withBadFonts = openEditor (assets.folder);
    const auto* background = withBadFonts.getBackground().getRenderedImage();
    int titlePixels = 0;

    // The doubled title box (844, 32, 168, 9): x 1688 to 2024, y 64 to 82.
    for (int y = 64; y < 82; ++y)
        for (int x = 1688; x < 2024; ++x)
            titlePixels += background->getPixelAt (x, y) != juce::Colour (0xffbdb76b) ? 1 : 0;

    EXPECT_GT (titlePixels, 40);
    render();
}

// findAssetFile gives an empty File unless the folder, each subfolder on the path and the file
// itself exist.
TEST_F (EditorArtwork, TheArchiveIsFoundOnlyWhenEveryLevelExists)
{
    TemporaryAssetFolder assets;
    const auto archive = assets.folder.getChildFile ("appdata/Assets.qva");

    EXPECT_EQ (findAssetFile (assets.folder, "appdata/Assets.qva"), juce::File()); // no file yet
    EXPECT_EQ (findAssetFile (noAssetFolder(), "appdata/Assets.qva"), juce::File());
    EXPECT_EQ (findAssetFile (assets.folder, "elsewhere/Assets.qva"), juce::File());

    assets.writeArchive ({ { "Solo_on.png", solidImage (100, 52, knobColour) } });
    EXPECT_EQ (findAssetFile (assets.folder, "appdata/Assets.qva"), archive);

    QVAssetArchive reader (archive, true);
    EXPECT_EQ (loadImageFromArchive (&reader, "Solo_on.png").getWidth(), 100);
    EXPECT_FALSE (loadImageFromArchive (&reader, "Solo_off.png").isValid());
    // A null reader yields an invalid image rather than failing.
    EXPECT_FALSE (loadImageFromArchive (nullptr, "Solo_on.png").isValid());

    // An absent or broken font is the default font.
    EXPECT_EQ (loadFontFromArchive (&reader, "Inter-Regular.ttf", false).getTypefaceName(), juce::Font().getTypefaceName());
    // An entry that holds image data is read as no font and so gives the default typeface.
    EXPECT_EQ (loadFontFromArchive (&reader, "Solo_on.png", false).getTypefaceName(), juce::Font().getTypefaceName());
}

#ifdef TORVEK_ASSET_ARCHIVE
// Runs only when the build names its archive; the same pixel checks must pass with the real
// artwork.
TEST_F (EditorArtwork, AnEditorOverTheBuiltArchiveDrawsKnobsAndSlidersFromIt)
{
    const juce::File archive (TORVEK_ASSET_ARCHIVE);
    // On failure, reports the path that was looked for.
    ASSERT_TRUE (archive.existsAsFile()) << archive.getFullPathName();

    TemporaryAssetFolder assets;
    assets.copyArchive (archive);

    auto& e = openEditor (assets.folder);
    TorvekAudioProcessorEditor plain (processor, noAssetFolder());

    expectWidgetsDrawnFromTheArchive (e, plain);

    // Its fonts come from it too, and stay cached for the editor's life.
    QVAssetArchive reader (assets.folder.getChildFile ("appdata/Assets.qva"), true);
    // A typeface name other than the default's shows each font came from the archive.
    EXPECT_NE (loadFontFromArchive (&reader, "Inter-Regular.ttf", false).getTypefaceName(), juce::Font().getTypefaceName());
    EXPECT_NE (loadFontFromArchive (&reader, "RobotoMono-Medium.ttf", false).getTypefaceName(), juce::Font().getTypefaceName());
}
#endif
