/*
 * Builds a still image of the editor's surface at twice the editor's size. It uses the same
 * artwork pieces the editor uses, and draws made-up curves where live views would show real
 * signals. The canvas is baseWidth by baseHeight pixels. The first part places pre-rendered images
 * at their own pixel size with drawAt, turning the geometry's display coordinates into pixels by
 * doubling them. Halfway through, a lasting 2x transform switches the context to display units, so
 * the paths and drawHalf images after it use the geometry's own coordinates. Drawing order is
 * stacking order: each piece covers what was drawn before it.
 */
#include "Preview.h"

#include "ControlArtwork.h"
#include "EditorGeometry.h"
#include "FaceArtwork.h"
#include "Palette.h"

namespace torvek::artwork
{
    namespace
    {
        namespace geo = geometry;
        namespace pal = palette;
        using Rect = juce::Rectangle<float>;

        /** Draws image at its own pixel size with its top-left at pixel position p. */
        void drawAt (juce::Graphics& g, const juce::Image& image, juce::Point<float> p)
        {
            // No scaling happens here, so the image must already be at the canvas's doubled pixel
            // scale for it to line up.
            g.drawImage (image, { p.x, p.y, (float) image.getWidth(), (float) image.getHeight() });
        }

        /** Draws image into the display rectangle r, in a context at display scale. */
        void drawHalf (juce::Graphics& g, const juce::Image& image, Rect r)
        {
            // The image is stretched into r. Under the 2x transform, a rectangle in display units
            // covers twice as many canvas pixels, so a doubled-size image fills it at full
            // resolution.
            g.drawImage (image, r);
        }
    }

    juce::Image renderPreview (const ArtworkFonts& fonts)
    {
        // The last argument clears the image, so every pixel starts fully transparent before the
        // khaki fill.
        juce::Image preview (juce::Image::ARGB, geo::baseWidth, geo::baseHeight, true);
        juce::Graphics g (preview);
        // Rotated knob tops and the stretched drawHalf images are resampled, so this keeps them
        // from looking blocky.
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

        // Background, as the editor renders it: fill, base artwork, plate, title, elements.
        g.fillAll (pal::khaki);
        drawAt (g, face::baseArtwork (fonts), {});

        const auto plate = controls::presetPlate();
        // The y position is the plate's top from the geometry, doubled into pixels; the x position
        // is computed from the plate's own width.
        drawAt (g, plate, { ((180.0f - (float) plate.getWidth() * 0.5f) * 0.5f + 844.0f) * 2.0f, geo::presetPlateTop * 2.0f });

        {
            // The saved state undoes the 2x transform at the end of this block, so the drawAt
            // calls that follow still work in pixels.
            juce::Graphics::ScopedSaveState state (g);
            g.addTransform (juce::AffineTransform::scale (2.0f));
            g.setFont (juce::Font (fonts.inter).withHeight (11.0f));
            g.setColour (pal::viewCream);
            g.drawText ("Vimbrelle Torvek V1.0.0", geo::titleLine, juce::Justification::centredRight, true);
        }

        const auto knobSide = controls::knobSide();
        const auto knobTop = controls::knobTop();
        const Rect knobs[] = { geo::trigFrequencyKnob, geo::trigWidthKnob, geo::oscFrequencyKnob, geo::oscPitchDropKnob,
            geo::oscLowCutKnob, geo::noiseLowCutKnob, geo::noiseHighCutKnob, geo::outputGainKnob };
        // Each value is a normalised position in 0..1, one per knob in the same order as knobs;
        // the angle loop further down reads both arrays by index.
        const float knobValues[] = { 0.19f, 0.06f, 0.37f, 0.45f, 0.0f, 0.0f, 1.0f, 0.5f };

        // Only the static sides are drawn here. The rotating tops are drawn later, at display
        // scale, so that they cover the unlit LEDs and tracks drawn in between.
        for (const auto& knob : knobs)
            drawAt (g, knobSide, knob.getTopLeft() * 2.0f + juce::Point<float> (-8.0f, 18.0f));

        const auto capTrack = controls::sliderTrack (geo::attackReleaseTrackHeight);
        const auto stereoTrack = controls::sliderTrack (geo::stereoTrackHeight);
        const Rect sliders[] = { geo::oscAttackSlider, geo::oscReleaseSlider, geo::noiseAttackSlider, geo::noiseReleaseSlider, geo::stereoWidthSlider };
        const float sliderValues[] = { 0.02f, 0.51f, 0.04f, 0.25f, 1.0f };

        for (const auto& slider : sliders)
        {
            // Rects are compared by value, so the one slider whose rectangle equals
            // stereoWidthSlider gets the stereo track and the others get the shorter one.
            const auto& track = slider == geo::stereoWidthSlider ? stereoTrack : capTrack;
            // The track is centred on the slider in pixels. x*2 + width equals 2 * (x + width/2),
            // the slider's centre doubled. For example, a slider at x 100 and width 20 with a
            // 10-pixel track gives 200 + 20 - 5 = 215, so the track spans 215..225 around 220.
            drawAt (g, track, { slider.getX() * 2.0f + slider.getWidth() - (float) track.getWidth() * 0.5f, slider.getY() * 2.0f });
        }

        // LED meters' unlit LEDs and the lock's label.
        const auto off = controls::ledUnlit();

        // Seven unlit LEDs, 22 pixels apart. The green LEDs later use 11 display units times (k +
        // 1), minus 9, which doubles to these same pixel positions, so the lit ones sit exactly on
        // top of them.
        for (int k = 1; k <= 7; ++k)
            drawAt (g, off, { geo::widthMeter.getX() * 2.0f + 22.0f * (float) k - 18.0f, geo::widthMeter.getY() * 2.0f });

        // Six LEDs stacked upwards from the meter's bottom. The three green ones drawn later, at
        // bottom - 18 - 11k display units, double to bottom*2 - 36 - 22k, so they cover the lowest
        // three of these six.
        for (int k = 0; k < 6; ++k)
            drawAt (g, off, { geo::outputMeter.getX() * 2.0f, geo::outputMeter.getBottom() * 2.0f - 18.0f - 22.0f * (float) k - 18.0f });

        const auto lock = controls::lockLabel (fonts);
        // The label's vertical centre is set on the lock button's centre line; the label's left
        // edge starts at the button's left edge.
        drawAt (g, lock, { geo::trigLockButton.getX() * 2.0f, geo::trigLockButton.getCentreY() * 2.0f - (float) lock.getHeight() * 0.5f });

        // Live children, at display scale: stand-ins for the views, then the widgets' moving parts.
        g.addTransform (juce::AffineTransform::scale (2.0f));

        juce::Path trace;
        trace.startNewSubPath (geo::histographs.getBottomLeft());
        for (float x = 0; x <= geo::histographs.getWidth(); x += 2.0f)
            trace.lineTo (x, geo::histographY (-80.0f + 60.0f * std::pow (std::abs (std::sin (x * 0.045f)), 6.0f)));
        trace.lineTo (geo::histographs.getBottomRight());
        g.setColour (pal::viewBlue);
        g.fillPath (trace);
        g.setColour (pal::viewCream);
        // The same shape in cream, squashed to 55% of its height about the view's bottom edge, so
        // it rests on the same baseline inside the blue one.
        g.fillPath (trace, juce::AffineTransform::scale (1.0f, 0.55f, 0.0f, geo::histographs.getBottom()));

        // A band from 400/1.26 to 400*1.26 on the spectrum's x scale. It is filled solid here,
        // behind the curve, and again at 60% opacity over the curve, so the band stays visible on
        // both.
        const auto bandLow = geo::spectrumX (400.0f / 1.26f), bandHigh = geo::spectrumX (400.0f * 1.26f);
        g.setColour (pal::viewCream);
        g.fillRect (Rect (bandLow, geo::spectrum.getY(), bandHigh - bandLow, geo::spectrum.getHeight()));

        juce::Path spectrum;
        spectrum.startNewSubPath (0.0f, geo::spectrum.getBottom());
        for (float x = 0; x <= geo::spectrum.getWidth(); x += 2.0f)
            spectrum.lineTo (x, geo::spectrumY (-38.0f - x * 0.09f - 6.0f * std::sin (x * 0.08f)));
        spectrum.lineTo (geo::spectrum.getBottomRight());
        g.setColour (pal::viewBlue);
        // The corner rounding softens the 2-unit steps of the polyline, as well as the sharp
        // corners where the curve meets the bottom edge.
        g.fillPath (spectrum.createPathWithRoundedCorners (8.0f));
        g.setColour (pal::viewCream.withAlpha (0.6f));
        g.fillRect (Rect (bandLow, geo::spectrum.getY(), bandHigh - bandLow, geo::spectrum.getHeight()));
        // The frequency scale image is drawn into half its stored width and height in display
        // units; the 2x transform maps that back to its full pixel size.
        drawHalf (g, face::frequencyScale (fonts), Rect (geo::scaleLabelOrigin.x, geo::scaleLabelOrigin.y, (float) geo::scaleWidth * 0.5f, (float) geo::scaleHeight * 0.5f));

        for (auto* view : { &geo::oscFilterView, &geo::noiseFilterView })
        {
            juce::Path curve;
            for (float x = 0; x < view->getWidth(); x += 1.0f)
            {
                // A decaying curve that starts 22 units below the view's centre line and flattens
                // towards it. At x = 25 it is about 3 units below, since 22 * e^-2 is about 2.98.
                const auto y = view->getCentreY() + 22.0f * std::exp (-x * 0.08f);
                // The first point opens the path; every later point extends it, so one stroke
                // covers the whole view width.
                if (x == 0.0f)
                    curve.startNewSubPath (view->getX() + x, y);
                else
                    curve.lineTo (view->getX() + x, y);
            }
            g.setColour (pal::viewBlue);
            g.strokePath (curve, juce::PathStrokeType (1.0f));
        }

        for (auto [meter, value] : { std::pair { geo::oscGainMeter, 0.8f }, std::pair { geo::noiseGainMeter, 0.8f } })
        {
            // A value of 0.8 puts the marker 20% of the way down the meter. The blue fill then
            // covers the lower 80%, and the cream fill covers the lowest 35% over it.
            const auto marker = meter.getY() + (1.0f - value) * (meter.getHeight());
            g.setColour (pal::viewBlue);
            g.fillRect (meter.withTop (marker));
            g.setColour (pal::viewCream);
            g.fillRect (meter.withTop (meter.getBottom() - meter.getHeight() * 0.35f));
        }

        for (int i = 0; i < (int) std::size (knobs); ++i)
        {
            // Maps 0..1 onto -knobMaxAngle..+knobMaxAngle: 0.5 gives 0, 0 gives the full left
            // angle and 1 the full right.
            const auto angle = geo::knobMaxAngle * (2.0f * knobValues[i] - 1.0f);
            g.drawImageTransformed (knobTop,
                juce::AffineTransform::rotation (angle, 42.0f, 42.0f).scaled (0.5f).translated (knobs[i].getX(), knobs[i].getY()));
        }

        const auto cap = controls::sliderCap();
        const auto capShadow = controls::sliderCapShadow();

        for (int i = 0; i < (int) std::size (sliders); ++i)
        {
            const auto& s = sliders[i];
            // The 18-unit-tall cap travels the slider's height minus its own. A value of 1 puts it
            // at the top, and 0 puts its bottom edge on the slider's bottom.
            const Rect r { s.getX(), s.getY() + (1.0f - sliderValues[i]) * (s.getHeight() - 18.0f), 98.0f, 18.0f };
            // Only the stereo width slider gets a shadow, and it is drawn first so that the cap
            // covers it.
            if (s == geo::stereoWidthSlider)
                drawHalf (g, capShadow, r);
            drawHalf (g, cap, r);
        }

        const auto triangle = controls::triangleThumb();
        for (auto [s, v] : { std::pair { geo::trigFloorSlider, 0.0f }, std::pair { geo::trigLevelSlider, 0.5f },
                 std::pair { geo::oscGainSlider, 0.8f }, std::pair { geo::noiseGainSlider, 0.8f } })
            drawHalf (g, triangle, { s.getX(), s.getY() + (1.0f - v) * (s.getHeight() - 16.0f), 14.0f, 16.0f });

        drawHalf (g, controls::soloSwitch (fonts, false), geo::soloSwitch.withSizeKeepingCentre (48.0f, 22.0f));

        const auto green = controls::ledLit (pal::ledGreen);
        for (int k = 0; k < 7; ++k)
            drawHalf (g, green, { geo::widthMeter.getX() + 11.0f * (float) (k + 1) - 9.0f, geo::widthMeter.getY(), 18.0f, 18.0f });
        for (int k = 0; k < 3; ++k)
            drawHalf (g, green, { geo::outputMeter.getX(), geo::outputMeter.getBottom() - 18.0f - 11.0f * (float) k, 18.0f, 18.0f });
        drawHalf (g, green, { geo::trigLockButton.getX(), geo::trigLockButton.getY(), 18.0f, 18.0f });

        // The preset bar and the oscilloscope's resting line.
        const auto bar = geo::presetBar;
        drawHalf (g, controls::presetArrow (false, controls::ArrowLook::disabled), Rect (bar.getX(), bar.getY(), 20.0f, 20.0f).withSizeKeepingCentre (13.0f, 13.0f));
        drawHalf (g, controls::presetArrow (true, controls::ArrowLook::normal), Rect (bar.getRight() - 20.0f, bar.getY(), 20.0f, 20.0f).withSizeKeepingCentre (13.0f, 13.0f));
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (fonts.inter).withHeight (14.0f));
        g.drawText ("Default", bar, juce::Justification::centred, true);

        g.setColour (pal::viewBlue);
        for (float x = 0; x < geo::oscilloscope.getWidth(); x += 1.0f)
        {
            // The wave's amplitude ramps linearly from nothing at the left edge to full size at
            // half the width, then stays full. Each 1.5-unit dot is shifted up by 0.75 so that it
            // is centred on the curve.
            const auto fade = juce::jmin (1.0f, x * 2.0f / geo::oscilloscope.getWidth());
            g.fillEllipse (geo::oscilloscope.getX() + x, geo::oscilloscope.getCentreY() + 40.0f * fade * std::sin (x * 0.21f) - 0.75f, 1.5f, 1.5f);
        }

        return preview;
    }
}
