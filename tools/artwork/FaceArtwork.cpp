/*
 * Paints the editor's fixed background and the spectrum's frequency labels. baseArtwork draws onto
 * one canvas in order: the face, the trigger section, its controls' scales, the layer sections,
 * the two filter screens and the right-hand column. Later steps paint over earlier ones. Text
 * styles are built once in Styles and passed by reference to each step. Every position comes from
 * geometry, so scales, rails and windows line up with the controls, live views and images placed
 * over them. frequencyScale places its labels with the same spectrumX mapping as the spectrum
 * grid.
 */
#include "FaceArtwork.h"

#include "ControlArtwork.h"
#include "EditorGeometry.h"
#include "Palette.h"

#include <vector>

namespace torvek::artwork::face
{
    namespace
    {
        namespace pal = palette;
        namespace geo = geometry;
        using Rect = juce::Rectangle<float>;

        /** Caption sizes: legible at the editor's 1x, capitals only. */
        constexpr float captionCap = 6.2f;
        // captionCap and titleCap are also the heights of the text boxes that use these styles, so
        // a caption's top plus captionCap is its bottom.
        constexpr float titleCap = 7.6f;

        struct Styles
        {
            TextStyle caption, title, wordmark, small, gainScale;

            explicit Styles (const ArtworkFonts& fonts)
                : caption (capitals (fonts.overpassSemiBold, captionCap, 0.75f, 0.12f))
                , title (capitals (fonts.overpassSemiBold, titleCap, 1.9f, 0.2f))
                , wordmark (capitals (fonts.inter, 11.0f, 4.2f, 0.35f))
                , small (capitals (fonts.overpassSemiBold, 4.6f, 0.35f, 0.0f))
                , gainScale (capitals (fonts.overpassSemiBold, 4.1f, 0.1f, 0.0f))
            {
            }
        };

        void engraveLine (juce::Graphics& g, juce::Point<float> a, juce::Point<float> b)
        {
            // The line is vertical when its y span exceeds its x span. The light copy then lies
            // 0.8 to the right; otherwise, including at exactly 45 degrees, it lies 0.8 below.
            const auto vertical = std::abs (a.x - b.x) < std::abs (a.y - b.y);
            const auto light = vertical ? juce::Point<float> (0.8f, 0.0f) : juce::Point<float> (0.0f, 0.8f);
            g.setColour (pal::faceEdgeDark);
            g.drawLine ({ a, b }, 0.8f);
            g.setColour (pal::faceEdgeLight);
            g.drawLine ({ a + light, b + light }, 0.8f);
        }

        /** A recessed window: the live view draws inside area; the bezel lies just outside. */
        void drawWindow (juce::Graphics& g, Rect area, juce::Colour top, juce::Colour bottom, float corner)
        {
            juce::Path bezel;
            // The bezel is 1.5 larger than the window. Its light copy is shifted 0.8 down and
            // drawn first, and the dark bezel over it leaves a light lip along the bottom. The
            // window's fill then covers all but the bezel's rim.
            bezel.addRoundedRectangle (area.expanded (1.5f), corner + 1.5f);
            g.setColour (pal::faceEdgeLight);
            g.fillPath (bezel, juce::AffineTransform::translation (0.0f, 0.8f));
            g.setColour (juce::Colour (0xff15150f).withAlpha (0.75f));
            g.fillPath (bezel);

            juce::Path window;
            window.addRoundedRectangle (area, corner);
            g.setGradientFill (juce::ColourGradient::vertical (top, area.getY(), bottom, area.getBottom()));
            g.fillPath (window);
            drawInnerShadow (g, window, juce::Colours::black.withAlpha (0.55f), 2.0f, { 0.0f, 1.2f });
        }

        void drawFace (juce::Graphics& g)
        {
            const Rect all { 0, 0, geo::editorWidth, geo::editorHeight };
            g.setGradientFill (juce::ColourGradient::vertical (pal::faceTop, 0.0f, pal::faceBottom, all.getBottom()));
            g.fillRect (all);
            drawGrain (g, all, 0.05f, 0x70727665);

            // A soft pool of light from above the middle, so the face is not flat.
            juce::ColourGradient light (juce::Colours::white.withAlpha (0.10f), 520.0f, -60.0f,
                juce::Colours::white.withAlpha (0.0f), 520.0f, 300.0f, true);
            g.setGradientFill (light);
            g.fillRect (all);

            g.setColour (pal::faceEdgeLight);
            // The edge lines sit at 0.5 and at the bottom minus 0.5, so each 1-unit line falls
            // fully inside the face.
            g.drawLine (0.0f, 0.5f, all.getRight(), 0.5f, 1.0f);
            g.setColour (pal::faceEdgeDark);
            g.drawLine (0.0f, all.getBottom() - 0.5f, all.getRight(), all.getBottom() - 0.5f, 1.0f);
        }

        /** The ring of 11 ticks round a knob, over the -135 .. +135 degree turn. */
        void drawKnobScale (juce::Graphics& g, const Rect& knob)
        {
            const auto c = knob.getCentre();

            // A shallow well the knob stands in.
            juce::Path well;
            // The well is 1.6 larger than the knob, so it shows as a thin dark ring around the
            // knob's edge.
            well.addEllipse (knob.expanded (1.6f));
            g.setColour (juce::Colours::black.withAlpha (0.10f));
            g.fillPath (well);

            for (int i = 0; i <= 10; ++i)
            {
                // The 11 ticks are 27 degrees apart: i = 0 is at -135, i = 5 straight up and i =
                // 10 at +135. With y down, dir turns clockwise as the angle grows.
                const auto angle = -geo::knobMaxAngle + 2.0f * geo::knobMaxAngle * (float) i / 10.0f;
                const auto dir = juce::Point<float> (std::sin (angle), -std::cos (angle));
                const auto major = i == 0 || i == 5 || i == 10;
                // The ticks run from 24.4 out to 28.2 (major) or 26.6 from the centre, beyond the
                // knob's radius of 21 and the well's edge at 22.6.
                const auto inner = 24.4f;
                const auto outer = major ? 28.2f : 26.6f;
                g.setColour (major ? pal::inkSoft : pal::inkFaint);
                g.drawLine ({ c + dir * inner, c + dir * outer }, major ? 1.1f : 0.85f);
            }
        }

        /** The rail and ticks a triangle slider's tip points at, along its travel. */
        void drawTriangleScale (juce::Graphics& g, const Rect& slider)
        {
            // With the thumb 8 high, the tip runs from slider.y + 4 to slider.y + h - 4. For
            // trigFloorSlider (18, 149) that is 22 to 163.
            const auto top = geo::triangleTipY (slider, 1.0f);
            const auto bottom = geo::triangleTipY (slider, 0.0f);
            // The rail lies 2.5 left of the slider and runs 1.5 past each end of the travel; the
            // ticks extend to its left.
            const auto x = slider.getX() - 2.5f;

            engraveLine (g, { x, top - 1.5f }, { x, bottom + 1.5f });

            for (int i = 0; i <= 10; ++i)
            {
                const auto y = top + (bottom - top) * (float) i / 10.0f;
                const auto major = i % 5 == 0;
                g.setColour (major ? pal::inkSoft : pal::inkFaint);
                g.drawLine (x - (major ? 5.5f : 3.5f), y, x - 0.8f, y, major ? 1.0f : 0.8f);
            }
        }

        /** Small value labels beside a triangle slider's scale, at normalised positions. */
        void scaleLabels (juce::Graphics& g, const Styles& s, const Rect& slider, float right, bool alignRight,
            std::initializer_list<std::pair<float, const char*>> labels)
        {
            for (const auto& [value, text] : labels)
            {
                const auto y = geo::triangleTipY (slider, value);
                // Each box is 20 wide and 4.6 high, centred on the tip's y. When alignRight is
                // set, the box ends at right; otherwise it starts there.
                const Rect box = alignRight ? Rect (right - 20.0f, y - 2.3f, 20.0f, 4.6f) : Rect (right, y - 2.3f, 20.0f, 4.6f);
                drawText (g, text, s.small, box, alignRight ? juce::Justification::centredRight : juce::Justification::centredLeft, pal::inkSoft);
            }
        }

        void caption (juce::Graphics& g, const Styles& s, const juce::String& text, float centreX, float top)
        {
            // The box is 120 wide and centred on centreX, so the text centres on that x and hangs
            // down from top.
            drawText (g, text, s.caption, { centreX - 60.0f, top, 120.0f, captionCap }, juce::Justification::centredTop, pal::ink);
        }

        void captionBelow (juce::Graphics& g, const Styles& s, const juce::String& text, const Rect& knob)
        {
            caption (g, s, text, knob.getCentreX(), knob.getBottom() + 8.6f);
        }

        void drawTrigger (juce::Graphics& g, const Styles& s)
        {
            // The TRIGGER title's box is titleCap high, at (9, 12.2).
            drawText (g, "TRIGGER", s.title, { 9.0f, 12.2f, 80.0f, titleCap }, juce::Justification::topLeft, pal::ink);

            // Legend of the two histograph traces.
            const auto legend = [&] (float x, juce::Colour colour, const juce::String& text)
            {
                g.setColour (juce::Colour (0xff15150f).withAlpha (0.7f));
                g.fillRoundedRectangle (x - 0.6f, 14.0f - 0.6f, 9.2f, 5.2f, 1.2f);
                g.setColour (colour);
                g.fillRoundedRectangle (x, 14.0f, 8.0f, 4.0f, 1.0f);
                drawText (g, text, s.caption, { x + 12.0f, 13.0f, 80.0f, captionCap }, juce::Justification::topLeft, pal::ink);
            };
            legend (196.0f, pal::viewBlue, "INPUT");
            legend (246.0f, pal::viewCream, "BAND");

            // Histographs: -80 dB at the bottom, 0 at the top.
            drawWindow (g, geo::histographs.withTrimmedRight (0.0f), pal::displayDarkTop, pal::displayDark, 2.5f);

            for (auto db : { -20.0f, -40.0f, -60.0f })
            {
                // histographY maps -20 to 63, -40 to 92 and -60 to 121. The lines stop 16 short of
                // the right edge so the labels fit in the last 15.
                const auto y = geo::histographY (db);
                g.setColour (pal::displayGrid);
                g.drawLine (geo::histographs.getX() + 2.0f, y, geo::histographs.getRight() - 16.0f, y, 0.6f);
                drawText (g, juce::String ((int) db), s.small, { geo::histographs.getRight() - 15.0f, y - 2.3f, 13.0f, 4.6f },
                    juce::Justification::centredRight, pal::displayText);
            }

            // Vertical lines fall at x 50, 100, 150, 200 and 250; x = 300 fails the test, so the
            // right edge gets none.
            for (float x = 50.0f; x < geo::histographs.getRight(); x += 50.0f)
            {
                g.setColour (pal::displayGrid.withMultipliedAlpha (0.6f));
                g.drawLine (x, geo::histographs.getY() + 2.0f, x, geo::histographs.getBottom() - 2.0f, 0.5f);
            }

            // Spectrum: grid on the analyser's own axes.
            drawWindow (g, geo::spectrum, pal::displayDarkTop, pal::displayDark, 2.5f);
            // The saved state lasts to the end of the function, so this clip covers all the
            // spectrum grid and labels below and is undone on return. The 1-unit inset keeps lines
            // off the bezel.
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (geo::spectrum.reduced (1.0f).toNearestInt());

            const float decades[] = { 100.0f, 1000.0f, 10000.0f };
            const float seconds[] = { 20.0f, 50.0f, 200.0f, 500.0f, 2000.0f, 5000.0f };

            for (auto hz : decades)
            {
                g.setColour (pal::displayGridMajor);
                // spectrumX(1000) is about (3 - 1.095) / (4.301 - 1.095) * 322, roughly 191.3.
                // Lines run from the analyser's top (187) to the spectrum's bottom (335).
                g.drawLine (geo::spectrumX (hz), geo::analyser.getY(), geo::spectrumX (hz), geo::spectrum.getBottom(), 0.7f);
            }

            for (auto hz : seconds)
            {
                g.setColour (pal::displayGrid);
                g.drawLine (geo::spectrumX (hz), geo::analyser.getY(), geo::spectrumX (hz), geo::spectrum.getBottom(), 0.6f);
            }

            for (auto db : { -30.0f, -40.0f, -50.0f, -60.0f, -70.0f })
            {
                // spectrumY(-30) is 187 + (-50) * 158 / 55 + 158, about 201.4, and -70 gives about
                // 316.3; -80 would fall at 345, below the editor.
                const auto y = geo::spectrumY (db);
                g.setColour (pal::displayGrid);
                g.drawLine (geo::spectrum.getX() + 2.0f, y, geo::spectrum.getRight() - 15.0f, y, 0.6f);
                drawText (g, juce::String ((int) db), s.small, { geo::spectrum.getRight() - 14.0f, y - 2.3f, 12.0f, 4.6f },
                    juce::Justification::centredRight, pal::displayText);
            }
        }

        void drawTriggerControls (juce::Graphics& g, const Styles& s)
        {
            drawTriangleScale (g, geo::trigFloorSlider);
            drawTriangleScale (g, geo::trigLevelSlider);
            // The labels end 10 left of the slider, past the major ticks, which reach x - 8.
            scaleLabels (g, s, geo::trigFloorSlider, geo::trigFloorSlider.getX() - 10.0f, true, { { 1.0f, "100" }, { 0.5f, "50" }, { 0.0f, "0" } });
            scaleLabels (g, s, geo::trigLevelSlider, geo::trigLevelSlider.getX() - 10.0f, true, { { 1.0f, "+12" }, { 0.5f, "0" }, { 0.0f, "-12" } });
            // The captions centre 2 left of the slider's x, close to the rail at 2.5.
            caption (g, s, "FLOOR", geo::trigFloorSlider.getX() - 2.0f, 6.0f);
            caption (g, s, "LEVEL", geo::trigLevelSlider.getX() - 2.0f, 6.0f);

            drawKnobScale (g, geo::trigFrequencyKnob);
            drawKnobScale (g, geo::trigWidthKnob);
            captionBelow (g, s, "FREQUENCY", geo::trigFrequencyKnob);
            captionBelow (g, s, "WIDTH", geo::trigWidthKnob);
        }

        /** A section title written up the left edge of its section. */
        void verticalTitle (juce::Graphics& g, const Styles& s, const juce::String& text, float centreX, float centreY)
        {
            juce::Graphics::ScopedSaveState state (g);
            // Rotating by -90 degrees about the centre makes the text read from bottom to top. The
            // 160-wide box is centred on that point, so the title stays centred there. The saved
            // state undoes the transform on return.
            g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, centreX, centreY));
            drawText (g, text, s.title, { centreX - 80.0f, centreY - titleCap * 0.5f, 160.0f, titleCap },
                juce::Justification::centred, pal::ink);
        }

        void drawLayerSections (juce::Graphics& g, const Styles& s)
        {
            // The two layers, one above the other, divided from the trigger and from each other.
            constexpr float dividerX = 400.0f;
            // The vertical divider at x 400 runs from 8 to 327; the horizontal one at 178.5 splits
            // the oscillator layer above from the noise layer below, from 406 to 640.
            engraveLine (g, { dividerX, 8.0f }, { dividerX, geo::editorHeight - 8.0f });
            engraveLine (g, { dividerX + 6.0f, 178.5f }, { 640.0f, 178.5f });

            verticalTitle (g, s, "OSCILLATOR", dividerX + 9.5f, 96.0f);
            verticalTitle (g, s, "NOISE", dividerX + 9.5f, 262.0f);

            // Envelope sliders: the tracks are drawn by the sliders; the captions sit above.
            const auto sliderCaptionTop = [] (const Rect& slider) { return geo::capCentreY (slider, 1.0f) - 6.5f - 4.0f - captionCap - 3.0f; };
            caption (g, s, "ATTACK", geo::oscAttackSlider.getCentreX(), sliderCaptionTop (geo::oscAttackSlider));
            caption (g, s, "RELEASE", geo::oscReleaseSlider.getCentreX(), sliderCaptionTop (geo::oscReleaseSlider));
            caption (g, s, "ATTACK", geo::noiseAttackSlider.getCentreX(), sliderCaptionTop (geo::noiseAttackSlider));
            caption (g, s, "RELEASE", geo::noiseReleaseSlider.getCentreX(), sliderCaptionTop (geo::noiseReleaseSlider));
            caption (g, s, "STEREO WIDTH", geo::stereoWidthSlider.getCentreX(), sliderCaptionTop (geo::noiseAttackSlider));

            for (auto* knob : { &geo::oscFrequencyKnob, &geo::oscPitchDropKnob, &geo::oscLowCutKnob, &geo::noiseLowCutKnob, &geo::noiseHighCutKnob })
                drawKnobScale (g, *knob);

            captionBelow (g, s, "FREQUENCY", geo::oscFrequencyKnob);
            captionBelow (g, s, "PITCH DROP", geo::oscPitchDropKnob);
            captionBelow (g, s, "LOW CUT", geo::oscLowCutKnob);
            captionBelow (g, s, "LOW CUT", geo::noiseLowCutKnob);
            captionBelow (g, s, "HIGH CUT", geo::noiseHighCutKnob);

            // Layer gains: a dark slot behind each level bar, the triangle's scale beside it.
            for (auto [meter, slider] : { std::pair { geo::oscGainMeter, geo::oscGainSlider }, std::pair { geo::noiseGainMeter, geo::noiseGainSlider } })
            {
                drawWindow (g, meter, pal::displayDarkTop, pal::displayDark, 1.5f);
                // The gain's scale is cubic: the decibels are marked where the thumb's tip lies
                // for them, between the level bar and the thumb.
                for (auto db : { 6.0f, 0.0f, -10.0f, -20.0f, -40.0f })
                {
                    // The value is ((db + 80) / 86) cubed. So 6 dB gives 1 (the top), 0 gives
                    // about 0.805, -20 about 0.340 and -40 about 0.101. On oscGainSlider, 0 dB
                    // lands at 18 + 0.195 * 141 + 4, about 49.5.
                    const auto value = std::pow ((db + 80.0f) / 86.0f, 3.0f);
                    const auto y = geo::triangleTipY (slider, value);
                    g.setColour (pal::inkSoft);
                    g.drawLine (slider.getX() - 3.8f, y, slider.getX() - 0.8f, y, 0.9f);
                    // The top mark stays unlabelled: the caption sits just above it.
                    if (db < 6.0f)
                        drawText (g, juce::String ((int) db), s.gainScale, { slider.getX() - 20.0f, y - 2.0f, 15.3f, 4.0f },
                            juce::Justification::centredRight, pal::inkSoft);
                }

                // The GAIN caption is centred 9 right of the meter's centre, 14 above the meter's
                // top.
                caption (g, s, "GAIN", meter.getCentreX() + 9.0f, meter.getY() - 14.0f);
            }
        }

        /** The filter curves' backdrops: light screens with their own frequency and level grids. */
        void drawFilterScreen (juce::Graphics& g, const Rect& view, float logMin, float logMax, float dbMin, float dbMax, float dbStep)
        {
            drawWindow (g, view, pal::screen, pal::screenShade, 2.5f);
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (view.reduced (1.0f).toNearestInt());

            // The candidates are 1, 2 and 5 times 10 to 10000 Hz, with t their log position
            // between logMin and logMax. Anything within 1 percent of an edge or outside is
            // skipped. For the oscillator view (20 Hz to 1 kHz), only 50, 100, 200 and 500 remain.
            for (float decade = 10.0f; decade <= 10000.0f; decade *= 10.0f)
                for (int m : { 1, 2, 5 })
                {
                    const auto hz = decade * (float) m;
                    const auto t = (std::log10 (hz) - logMin) / (logMax - logMin);

                    if (t <= 0.01f || t >= 0.99f)
                        continue;

                    const auto x = view.getX() + t * view.getWidth();
                    g.setColour (m == 1 ? pal::screenGridMajor : pal::screenGrid);
                    g.drawLine (x, view.getY(), x, view.getBottom(), m == 1 ? 0.7f : 0.5f);
                }

            // The same mapping the views use: dbMax on row 1, dbMin on the last row.
            const auto rowOf = [&] (float db)
            {
                // rowOf puts dbMax on y + 1 and dbMin on y + height - 1. For the 70-high
                // oscillator view with -10 to 10, 0 dB falls at y + 35.
                const auto b = view.getHeight() - 1.0f;
                return view.getY() + (db - dbMin) * (1.0f - b) / (dbMax - dbMin) + b;
            };

            // The lines run from dbMin + dbStep while below dbMax: -5, 0, 5 for the oscillator and
            // -30, 0, 30 for the noise. The tolerance picks out the 0 dB line as major.
            for (auto db = dbMin + dbStep; db < dbMax; db += dbStep)
            {
                g.setColour (std::abs (db) < 0.01f ? pal::screenGridMajor : pal::screenGrid);
                g.drawLine (view.getX(), rowOf (db), view.getRight(), rowOf (db), std::abs (db) < 0.01f ? 0.7f : 0.5f);
            }
        }

        void drawRightColumn (juce::Graphics& g, const Styles& s)
        {
            const auto column = geo::oscilloscope;

            // The header: the product's name, and the title line the editor writes under it.
            const Rect header { column.getX(), 0.0f, column.getWidth(), 47.0f };
            g.setGradientFill (juce::ColourGradient::vertical (pal::displayDarkTop, 0.0f, pal::displayDark, header.getBottom()));
            g.fillRect (header);
            g.setColour (juce::Colours::black.withAlpha (0.5f));
            g.drawLine (header.getX(), 0.0f, header.getX(), header.getBottom(), 1.0f);
            g.setColour (pal::viewBlue);
            g.fillRect (header.getX(), header.getBottom() - 2.0f, header.getWidth(), 2.0f);
            g.setColour (juce::Colours::black.withAlpha (0.35f));
            g.fillRect (header.getX(), header.getBottom(), header.getWidth(), 1.0f);
            // The product's mark: a transient and its ringing tail.
            {
                juce::Path mark;
                const juce::Point<float> o { header.getX() + 11.0f, 9.0f };
                // The points are offsets from o. The dot drawn after the line is centred at about
                // (6.6, -0.1), on the first peak at (6.5, 0).
                const float points[][2] = { { 0, 10 }, { 4.5f, 10 }, { 6.5f, 0 }, { 8.5f, 17 }, { 10.6f, 5.5f }, { 12.6f, 13.2f },
                    { 14.6f, 7.9f }, { 16.6f, 11.4f }, { 18.6f, 9.2f }, { 20.6f, 10.4f }, { 24.0f, 10 } };

                mark.startNewSubPath (o.x + points[0][0], o.y + points[0][1]);

                for (const auto& p : points)
                    mark.lineTo (o.x + p[0], o.y + p[1]);

                g.setColour (pal::viewCream);
                g.strokePath (mark, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
                g.setColour (pal::viewBlue.brighter (0.6f));
                g.fillEllipse (o.x + 5.0f, o.y - 1.7f, 3.2f, 3.2f);
            }

            // The wordmark's box runs from the column's left edge to the title line's right (1012)
            // and is right-aligned, so the name ends where the title line ends.
            drawText (g, "TORVEK", s.wordmark, { header.getX(), 11.0f, geo::titleLine.getRight() - header.getX(), 11.0f },
                juce::Justification::topRight, pal::viewCream);

            // The screen the oscilloscope draws over: its line runs across the middle.
            // As wide as the view, so that the line it draws never runs off the screen.
            const Rect screen { column.getX(), header.getBottom() + 5.0f, column.getWidth(), 196.0f };
            drawWindow (g, screen, pal::screen, pal::screenShade, 3.0f);
            {
                juce::Graphics::ScopedSaveState state (g);
                g.reduceClipRegion (screen.reduced (1.0f).toNearestInt());
                // mid is the column's centre, 167.5. The lines lie every 20 from 87.5 to 247.5,
                // with the 0 line major, and the clip trims any that fall outside.
                const auto mid = column.getCentreY();

                for (float dy = -80.0f; dy <= 80.0f; dy += 20.0f)
                {
                    g.setColour (std::abs (dy) < 0.1f ? pal::screenGridMajor : pal::screenGrid);
                    g.drawLine (screen.getX(), mid + dy, screen.getRight(), mid + dy, std::abs (dy) < 0.1f ? 0.7f : 0.5f);
                }

                // Vertical lines fall every 30 from 874 while below 1020: 874, 904, 934, 964 and
                // 994.
                for (float x = column.getX() + 30.0f; x < column.getRight() - 4.0f; x += 30.0f)
                {
                    g.setColour (pal::screenGrid);
                    g.drawLine (x, screen.getY(), x, screen.getBottom(), 0.5f);
                }
            }

            // The PRESET caption's bottom sits 4 above the plate's top at 88, so its top is 77.8.
            drawText (g, "PRESET", s.caption, { geo::presetBar.getX(), geo::presetPlateTop - 4.0f - captionCap, 100.0f, captionCap },
                juce::Justification::topLeft, pal::screenText.withAlpha (1.0f));

            // Output: level LEDs and gain knob.
            drawText (g, "OUTPUT", s.title, { column.getX() + 10.0f, 262.0f, 80.0f, titleCap }, juce::Justification::topLeft, pal::ink);
            drawKnobScale (g, geo::outputGainKnob);
            captionBelow (g, s, "GAIN", geo::outputGainKnob);

            const auto meter = geo::outputMeter;
            g.setColour (juce::Colour (0xff15150f).withAlpha (0.25f));
            // The meter's dark backing is 1 wider on each side and has no extra height.
            g.fillRoundedRectangle (meter.expanded (1.0f, 0.0f), 4.0f);
            // The 0 label is centred 64 above the meter's bottom (y 260) and -60 is centred 9
            // above it (y 315), 55 apart.
            drawText (g, "0", s.small, { meter.getX() - 14.0f, meter.getBottom() - 9.0f - 55.0f - 2.3f, 11.0f, 4.6f },
                juce::Justification::centredRight, pal::inkSoft);
            drawText (g, "-60", s.small, { meter.getX() - 14.0f, meter.getBottom() - 9.0f - 2.3f, 11.0f, 4.6f },
                juce::Justification::centredRight, pal::inkSoft);
        }
    }

    juce::Image baseArtwork (const ArtworkFonts& fonts)
    {
        Canvas canvas (geo::baseWidth, geo::baseHeight);
        auto& g = canvas.graphics();
        const Styles styles (fonts);

        // The face comes first because it fills the whole editor; every later step paints over it.
        drawFace (g);
        drawTrigger (g, styles);
        drawTriggerControls (g, styles);
        drawLayerSections (g, styles);
        // The oscillator screen spans 20 Hz to 1 kHz (log10 1000 is 3) at plus or minus 10 dB in
        // steps of 5. The noise screen spans 20 Hz to 20 kHz at plus or minus 60 dB in steps of
        // 30.
        drawFilterScreen (g, geo::oscFilterView, std::log10 (20.0f), 3.0f, -10.0f, 10.0f, 5.0f);
        drawFilterScreen (g, geo::noiseFilterView, std::log10 (20.0f), std::log10 (20000.0f), -60.0f, 60.0f, 30.0f);
        drawRightColumn (g, styles);
        return canvas.getImage();
    }

    juce::Image frequencyScale (const ArtworkFonts& fonts)
    {
        Canvas canvas (geo::scaleWidth, geo::scaleHeight);
        auto& g = canvas.graphics();
        const auto style = capitals (fonts.overpassSemiBold, 5.0f, 0.3f, 0.0f);
        const auto width = canvas.getWidth();

        struct Mark
        {
            float hz;
            const char* text;
        };

        const Mark marks[] = { { 20.0f, "20" }, { 50.0f, "50" }, { 100.0f, "100" }, { 200.0f, "200" }, { 500.0f, "500" },
            { 1000.0f, "1k" }, { 2000.0f, "2k" }, { 5000.0f, "5k" }, { 10000.0f, "10k" }, { 20000.0f, "20k" } };

        for (const auto& mark : marks)
        {
            // x is measured from the scale's own left edge: spectrumX(20) is about 20.7, so the 20
            // Hz tick falls at about 14.7.
            const auto x = geo::spectrumX (mark.hz) - geo::scaleLabelOrigin.x;

            // A tick on the line the grid below continues, the label beside or above it; the
            // last label ends at the right edge instead of running past it.
            auto path = textPath (mark.text, style);
            const auto ink = path.getBounds();
            // Each label is centred on its tick, then clamped between 0.5 and width minus the
            // label's width minus 0.5 so it stays inside the image.
            auto left = juce::jlimit (0.5f, width - ink.getWidth() - 0.5f, x - ink.getWidth() * 0.5f);

            if (mark.hz >= 20000.0f)
                left = x - ink.getWidth() - 2.5f;

            // The translation moves the ink's left edge onto left and shifts the label down by
            // 6.5.
            path.applyTransform (juce::AffineTransform::translation (left - ink.getX(), 6.5f));

            // A dark halo keeps the labels legible over the cream trigger band.
            g.setColour (palette::displayDark.withAlpha (0.75f));
            // The halo is stroked first and the cream fill drawn over it, so the dark shows only
            // around the letters' edges.
            g.strokePath (path, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            g.setColour (palette::viewCream.withAlpha (0.85f));
            g.fillPath (path);

            g.setColour (palette::viewCream.withAlpha (0.7f));
            // The tick's x is clamped to width - 0.5 so the 20 kHz tick stays inside the image.
            // Each tick runs from y 9 to 12.5.
            g.drawLine (juce::jmin (x, width - 0.5f), 9.0f, juce::jmin (x, width - 0.5f), 12.5f, 1.0f);
        }

        return canvas.getImage();
    }
}
