/*
 * Lists every artwork image to generate, each entry holding a file name, an expected width and
 * height, and a draw function that takes the loaded fonts, and writes such a list out.
 * editorArtwork and presetManagerArtwork only build tables; the drawing waits for writeArtwork,
 * which runs each entry's draw in list order, checks the image size against the entry, and writes
 * a PNG under the folder. The first size mismatch or write failure stops the run with error set,
 * and files already written stay in place.
 */
#include "ArtworkSets.h"

#include "ControlArtwork.h"
#include "EditorGeometry.h"
#include "FaceArtwork.h"
#include "Palette.h"
#include "PresetManagerArtwork.h"

namespace torvek::artwork
{
    std::vector<ArtworkEntry> editorArtwork()
    {
        namespace geo = geometry;
        namespace pal = palette;
        using controls::ArrowLook;

        // Builds a draw function for one preset arrow. The inner lambda copies right and look
        // because it runs in writeArtwork, long after this call returns; every draw function takes
        // the fonts even when, as here, it ignores them.
        const auto arrow = [] (bool right, ArrowLook look)
        {
            return [=] (const ArtworkFonts&) { return controls::presetArrow (right, look); };
        };

        // Sizes come from the shared geometry, so an entry fails in writeArtwork if its draw
        // function makes an image of any other size. The two slider tracks share one drawing
        // function at different heights. Names with a folder, like presets/..., land in that
        // subfolder, which writePng creates.
        return {
            { "fond_all.png", geo::baseWidth, geo::baseHeight, face::baseArtwork },
            { "presetbg.png", geo::presetPlateWidth, geo::presetPlateHeight, [] (const ArtworkFonts&) { return controls::presetPlate(); } },
            { "Knob_top_KORREKT.png", geo::knobTopSize, geo::knobTopSize, [] (const ArtworkFonts&) { return controls::knobTop(); } },
            { "Knobsida_enbart.png", geo::knobSideWidth, geo::knobSideHeight, [] (const ArtworkFonts&) { return controls::knobSide(); } },
            { "Slidercap_med_skugga.png", geo::capWidth, geo::capHeight, [] (const ArtworkFonts&) { return controls::sliderCap(); } },
            { "Slidercap_med_skugga_bg.png", geo::capWidth, geo::capHeight, [] (const ArtworkFonts&) { return controls::sliderCapShadow(); } },
            { "Slider-track_AR.png", geo::trackWidth, geo::attackReleaseTrackHeight, [] (const ArtworkFonts&) { return controls::sliderTrack (geo::attackReleaseTrackHeight); } },
            { "Slider-track_Stereo.png", geo::trackWidth, geo::stereoTrackHeight, [] (const ArtworkFonts&) { return controls::sliderTrack (geo::stereoTrackHeight); } },
            { "Triangel-reglage.png", geo::triangleWidth, geo::triangleHeight, [] (const ArtworkFonts&) { return controls::triangleThumb(); } },
            { "Solo_on.png", geo::soloWidth, geo::soloHeight, [] (const ArtworkFonts& f) { return controls::soloSwitch (f, true); } },
            { "Solo_off.png", geo::soloWidth, geo::soloHeight, [] (const ArtworkFonts& f) { return controls::soloSwitch (f, false); } },
            { "Lock_Trigger.png", geo::lockLabelWidth, geo::lockLabelHeight, controls::lockLabel },
            { "Hertz-skala.png", geo::scaleWidth, geo::scaleHeight, face::frequencyScale },
            { "diod_green.png", geo::ledSize, geo::ledSize, [] (const ArtworkFonts&) { return controls::ledLit (pal::ledGreen); } },
            { "diod_orange.png", geo::ledSize, geo::ledSize, [] (const ArtworkFonts&) { return controls::ledLit (pal::ledOrange); } },
            { "diod_red.png", geo::ledSize, geo::ledSize, [] (const ArtworkFonts&) { return controls::ledLit (pal::ledRed); } },
            { "diod_off.png", geo::ledSize, geo::ledSize, [] (const ArtworkFonts&) { return controls::ledUnlit(); } },
            { "presets/btn_presets_left_default.png", geo::arrowSize, geo::arrowSize, arrow (false, ArrowLook::normal) },
            { "presets/btn_presets_left_down.png", geo::arrowSize, geo::arrowSize, arrow (false, ArrowLook::pressed) },
            { "presets/btn_presets_left_disabled.png", geo::arrowSize, geo::arrowSize, arrow (false, ArrowLook::disabled) },
            { "presets/btn_presets_right_default.png", geo::arrowSize, geo::arrowSize, arrow (true, ArrowLook::normal) },
            { "presets/btn_presets_right_down.png", geo::arrowSize, geo::arrowSize, arrow (true, ArrowLook::pressed) },
            { "presets/btn_presets_right_disabled.png", geo::arrowSize, geo::arrowSize, arrow (true, ArrowLook::disabled) },
        };
    }

    // Sizes here are literal pixel counts, not geometry constants, and each button entry repeats
    // the width it passes to its draw function.
    std::vector<ArtworkEntry> presetManagerArtwork()
    {
        using presetmanager::ButtonLook;
        using presetmanager::Icon;

        // One set of button colours; the pressed looks are the same hue, darker (or, for the
        // blue one, lighter), the disabled looks grey.
        const ButtonLook green { juce::Colour (0xff3f8f5e), juce::Colours::white };
        const ButtonLook greenDark { juce::Colour (0xff2c5e40), juce::Colour (0xffd8d8d8) };
        const ButtonLook greenDeep { juce::Colour (0xff2f6b47), juce::Colours::white };
        const ButtonLook greenDeeper { juce::Colour (0xff214a32), juce::Colour (0xffd0d0d0) };
        const ButtonLook blue { juce::Colour (0xff1b698c), juce::Colours::white };
        const ButtonLook blueLight { juce::Colour (0xff2f86ad), juce::Colours::white };
        const ButtonLook red { juce::Colour (0xffa8463c), juce::Colours::white };
        const ButtonLook redDark { juce::Colour (0xff74302a), juce::Colour (0xffd8d8d8) };
        const ButtonLook yellow { juce::Colour (0xffc9a73c), juce::Colour (0xff2e2a1c) };
        const ButtonLook grey { juce::Colour (0xff5a5a5a), juce::Colour (0xffdcdcdc) };
        const ButtonLook darkGrey { juce::Colour (0xff3c3c3c), juce::Colour (0xffc8c8c8) };
        // greyed is shared by both disabled Save buttons, with and without the check icon.
        const ButtonLook greyed { juce::Colour (0xff434343), juce::Colour (0xff808080) };

        // Captures width, label, icon and look by value. label is a pointer to a string literal,
        // which has static storage, so it still exists when the deferred draw runs.
        const auto button = [] (int width, const char* label, Icon icon, ButtonLook look)
        {
            return [=] (const ArtworkFonts& f) { return presetmanager::button (f, width, label, icon, look); };
        };
        const auto caption = [] (int width, const char* text)
        {
            return [=] (const ArtworkFonts& f) { return presetmanager::caption (f, width, text); };
        };
        // column and row pick one cell of a 3 x 3 frame, 0 to 2 across and 0 to 2 down: (0, 0) is
        // the top left, (2, 0) the top right and (1, 1) the centre.
        const auto frame = [] (int column, int row)
        {
            return [=] (const ArtworkFonts&) { return presetmanager::framePiece (column, row); };
        };
        // The normal and pressed trash icons differ only in the colour passed here.
        const auto trash = [] (juce::Colour colour)
        {
            return [=] (const ArtworkFonts&) { return presetmanager::trash (colour); };
        };

        // Every button is 48 tall, and its entry width must equal the width its draw function is
        // given, or writeArtwork's size check stops the run. The order of entries sets only the
        // order in which files are written.
        return {
            { "delete_normal.png", 96, 48, button (96, "Delete", Icon::none, green) },
            { "load_normal.png", 120, 48, button (120, "Load...", Icon::importArrow, blue) },
            { "saveas_pressed.png", 144, 48, button (144, "Save as...", Icon::plus, greenDark) },
            { "frame_top_left.png", 32, 32, frame (0, 0) },
            { "savecheck_disabled.png", 106, 48, button (106, "Save", Icon::check, greyed) },
            { "cancel_pressed.png", 96, 48, button (96, "Cancel", Icon::none, redDark) },
            { "export_normal.png", 136, 48, button (136, "Export...", Icon::exportArrow, red) },
            { "frame_top_right.png", 32, 32, frame (2, 0) },
            { "caption_preset_name.png", 106, 14, caption (106, "PRESET NAME") },
            { "saveas_normal.png", 144, 48, button (144, "Save as...", Icon::plus, green) },
            { "load_pressed.png", 120, 48, button (120, "Load...", Icon::importArrow, blueLight) },
            { "trash_normal.png", 36, 36, trash (juce::Colour (0xff8c4a44)) },
            { "cancel_normal.png", 96, 48, button (96, "Cancel", Icon::none, red) },
            { "frame_top.png", 32, 32, frame (1, 0) },
            { "save_disabled.png", 112, 48, button (112, "Save", Icon::none, greyed) },
            { "export_pressed.png", 136, 48, button (136, "Export...", Icon::exportArrow, redDark) },
            { "savecheck_pressed.png", 106, 48, button (106, "Save", Icon::check, greenDeeper) },
            { "header_category.png", 82, 14, caption (82, "CATEGORY") },
            { "frame_centre.png", 32, 32, frame (1, 1) },
            { "frame_bottom_left.png", 32, 32, frame (0, 2) },
            { "frame_left.png", 32, 32, frame (0, 1) },
            { "frame_bottom.png", 32, 32, frame (1, 2) },
            { "frame_bottom_right.png", 32, 32, frame (2, 2) },
            { "frame_right.png", 32, 32, frame (2, 1) },
            { "trash_pressed.png", 36, 36, trash (juce::Colour (0xffe5564a)) },
            { "header_preset.png", 60, 14, caption (60, "PRESET") },
            { "save_pressed.png", 112, 48, button (112, "Save", Icon::none, darkGrey) },
            { "overwrite_pressed.png", 112, 48, button (112, "Overwrite", Icon::none, grey) },
            { "save_normal.png", 112, 48, button (112, "Save", Icon::none, green) },
            { "delete_pressed.png", 96, 48, button (96, "Delete", Icon::none, darkGrey) },
            { "overwrite_normal.png", 112, 48, button (112, "Overwrite", Icon::none, yellow) },
            { "savecheck_normal.png", 106, 48, button (106, "Save", Icon::check, greenDeep) },
        };
    }

    bool writeArtwork (const std::vector<ArtworkEntry>& entries, const ArtworkFonts& fonts, const juce::File& folder, juce::String& error)
    {
        // Drawing happens here, once per entry, with the same fonts passed to every draw function.
        for (const auto& entry : entries)
        {
            const auto image = entry.draw (fonts);

            // A size mismatch stops the run before that file is written, naming the entry and both
            // sizes, for example "save_normal.png came out 110 x 48, not 112 x 48".
            if (image.getWidth() != entry.width || image.getHeight() != entry.height)
            {
                error = entry.name + " came out " + juce::String (image.getWidth()) + " x " + juce::String (image.getHeight())
                        + ", not " + juce::String (entry.width) + " x " + juce::String (entry.height);
                return false;
            }

            // writePng sets error itself when it fails.
            if (! writePng (image, folder.getChildFile (entry.name), error))
                return false;
        }

        // True only when every entry was drawn at its size and written.
        return true;
    }
}
