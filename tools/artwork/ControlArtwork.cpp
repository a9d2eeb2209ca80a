/*
 * Draws each control image on its own Canvas, sized from the pixel constants in geometry, and
 * returns it. Shapes are placed in display units: the 84-pixel knob top has its centre at (21,
 * 21). Several images share a helper so their parts match. capBodyArea gives sliderCap and
 * sliderCapShadow the same outline. drawLitDisc serves ledLit and the lit solo switch, and
 * drawUnlitLed serves ledUnlit and lockLabel. The cap's centre at 9 and the track's ends 9 from
 * each edge follow geometry::capCentreY, and knobSide's centre follows geometry::knobSideOffset.
 */
#include "ControlArtwork.h"

#include "EditorGeometry.h"
#include "Palette.h"

namespace torvek::artwork::controls
{
    namespace
    {
        namespace pal = palette;
        namespace geo = geometry;

        juce::Path circle (juce::Point<float> centre, float radius)
        {
            juce::Path p;
            p.addEllipse (centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f);
            return p;
        }

        juce::Path roundedRect (juce::Rectangle<float> r, float corner)
        {
            juce::Path p;
            p.addRoundedRectangle (r, corner);
            return p;
        }

        // The gradient spans the path's own bounds, so top lands on the path's top edge and bottom
        // on its bottom edge wherever the path sits.
        void fillVertical (juce::Graphics& g, const juce::Path& p, juce::Colour top, juce::Colour bottom)
        {
            const auto b = p.getBounds();
            g.setGradientFill (juce::ColourGradient::vertical (top, b.getY(), bottom, b.getBottom()));
            g.fillPath (p);
        }

        /** The 48 fine grooves round a knob's edge: the same at every angle, so they turn with
            the knob without giving away a light direction. */
        void drawKnurl (juce::Graphics& g, juce::Point<float> c, float inner, float outer)
        {
            // 48 grooves are 7.5 degrees apart; with y pointing down, dir is (sin a, -cos a), so i
            // = 0 points straight up and the angle grows clockwise.
            constexpr int grooves = 48;

            for (int i = 0; i < grooves; ++i)
            {
                const auto a = juce::MathConstants<float>::twoPi * (float) i / (float) grooves;
                const auto dir = juce::Point<float> (std::sin (a), -std::cos (a));
                // Every groove gets the same faint white, so no side of the knob looks lit.
                g.setColour (juce::Colours::white.withAlpha (0.07f));
                g.drawLine ({ c + dir * inner, c + dir * outer }, 0.5f);
            }
        }
    }

    juce::Image knobTop()
    {
        Canvas canvas (geo::knobTopSize, geo::knobTopSize);
        auto& g = canvas.graphics();
        const juce::Point<float> c { 21.0f, 21.0f };

        // The layers go from the outside in: edge disc 20.6, knurl 17.9 to 20.3, chamfer 17.7,
        // face 17.1. Each fill covers the inner part of the one before it, so the order must stay.
        g.setColour (pal::knobEdge);
        g.fillPath (circle (c, 20.6f));
        drawKnurl (g, c, 17.9f, 20.3f);

        // A narrow chamfer between the grip and the face.
        g.setColour (juce::Colour (0xff3b3f43));
        g.fillPath (circle (c, 17.7f));

        // The face: spun metal, lighter at the centre; rings rather than a light spot, so it
        // reads the same at any angle.
        juce::ColourGradient face (pal::knobFaceCentre, c.x, c.y, pal::knobFaceRim, c.x + 17.0f, c.y, true);
        g.setGradientFill (face);
        g.fillPath (circle (c, 17.1f));

        // This makes 18 rings, from 1.2 to 16.5 in steps of 0.9. The alpha comes from (int) (r *
        // 10) % 3, so rings whose truncated tenths count divides by three are brighter; r is
        // summed in float, so rounding decides which.
        for (float r = 1.2f; r < 17.0f; r += 0.9f)
        {
            g.setColour (juce::Colours::white.withAlpha (((int) (r * 10.0f) % 3) == 0 ? 0.035f : 0.015f));
            g.drawEllipse (c.x - r, c.y - r, r * 2.0f, r * 2.0f, 0.35f);
        }

        // The pointer, from the grip to a third of the way in.
        g.setColour (pal::pointer);
        juce::Path pointer;
        // The pointer spans y 2.6 to 13.8, which is 18.4 units above the centre (in the chamfer
        // and knurl band) down to 7.2 above it. It is centred on c.x, so it points straight up.
        pointer.addRoundedRectangle (c.x - 1.25f, 2.6f, 2.5f, 11.2f, 1.25f);
        g.fillPath (pointer);
        return canvas.getImage();
    }

    juce::Image knobSide()
    {
        Canvas canvas (geo::knobSideWidth, geo::knobSideHeight);
        auto& g = canvas.graphics();

        // The knob's centre in this image: the image hangs from the knob's corner moved by
        // the side offset.
        const juce::Point<float> c { 21.0f - geo::knobSideOffset.x, 21.0f - geo::knobSideOffset.y };

        juce::Path footprint;
        footprint.addEllipse (c.x - 21.2f, c.y - 19.5f, 42.4f, 42.4f);
        // The footprint is centred at y 13.7, a little below c, and its shadow is pushed 4.5
        // further down, so it spreads below the knob.
        drawSoftShadow (g, footprint, pal::shadow.withAlpha (0.5f), 3.5f, { 0.0f, 4.5f });

        // The body, seen below the top: a cylinder, lit from above.
        const auto body = circle (c.translated (0.0f, 2.4f), 21.1f);
        fillVertical (g, body, juce::Colour (0xff2e3134), pal::knobSkirt);
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        g.strokePath (body, juce::PathStrokeType (0.5f));
        return canvas.getImage();
    }

    namespace
    {
        /** The cap's body in the cap image (display units). */
        juce::Rectangle<float> capBodyArea()
        {
            // w is 98, the slider's width. The body spans x 29 to 69 (centre 49) and y 2.5 to 15.5
            // (centre 9), where capCentreY puts the cap's centre.
            const auto w = (float) geo::capWidth * 0.5f;
            return { w * 0.5f - 20.0f, 2.5f, 40.0f, 13.0f };
        }
    }

    juce::Image sliderCap()
    {
        Canvas canvas (geo::capWidth, geo::capHeight);
        auto& g = canvas.graphics();
        const auto area = capBodyArea();
        const auto body = roundedRect (area, 2.6f);

        // The shadow is drawn first so the body covers its inner part.
        drawSoftShadow (g, body, pal::shadow.withAlpha (0.55f), 1.4f, { 0.0f, 1.1f });
        fillVertical (g, body, pal::capBodyLight, pal::capBody);

        // Grip ridges above and below the index line.
        for (auto y : { 5.3f, 6.9f, 11.1f, 12.7f })
        {
            g.setColour (juce::Colours::black.withAlpha (0.35f));
            g.drawLine (area.getX() + 5.0f, y, area.getRight() - 5.0f, y, 0.6f);
            g.setColour (juce::Colours::white.withAlpha (0.10f));
            g.drawLine (area.getX() + 5.0f, y + 0.6f, area.getRight() - 5.0f, y + 0.6f, 0.4f);
        }

        // The index line across the cap, level with the value.
        g.setColour (pal::pointer);
        g.fillRoundedRectangle (area.getX() + 1.5f, area.getCentreY() - 0.8f, area.getWidth() - 3.0f, 1.6f, 0.8f);

        g.setColour (juce::Colours::white.withAlpha (0.18f));
        g.drawLine (area.getX() + 2.0f, area.getY() + 0.4f, area.getRight() - 2.0f, area.getY() + 0.4f, 0.6f);
        return canvas.getImage();
    }

    juce::Image sliderCapShadow()
    {
        Canvas canvas (geo::capWidth, geo::capHeight);
        // This uses the same outline as sliderCap through capBodyArea, so the shadow lines up
        // under the cap, with a wider blur and a longer drop.
        drawSoftShadow (canvas.graphics(), roundedRect (capBodyArea(), 2.6f), pal::shadow.withAlpha (0.6f), 2.6f, { 0.0f, 2.0f });
        return canvas.getImage();
    }

    juce::Image sliderTrack (int pixelHeight)
    {
        Canvas canvas (geo::trackWidth, pixelHeight);
        auto& g = canvas.graphics();
        const auto w = canvas.getWidth();
        const auto h = canvas.getHeight();
        const auto cx = w * 0.5f;

        // The cap's centre runs from 9 below the top (value 1) to 9 above the bottom (0).
        const auto top = (float) geo::capHeight * 0.25f;
        const auto bottom = h - top;

        // The slot is 5 wide, centred on cx, and runs 3.5 past each cap end, so it is 7 longer
        // than the cap's travel.
        const auto slotArea = juce::Rectangle<float> (cx - 2.5f, top - 3.5f, 5.0f, bottom - top + 7.0f);
        const auto slotPath = roundedRect (slotArea, 2.5f);
        g.setColour (pal::faceEdgeLight);
        // A light copy, 0.6 lower and 0.3 larger, is drawn first; the dark slot over it leaves a
        // light lower lip.
        g.fillPath (roundedRect (slotArea.translated (0.0f, 0.6f).expanded (0.3f), 2.8f));
        g.setColour (pal::slot);
        g.fillPath (slotPath);
        drawInnerShadow (g, slotPath, juce::Colours::black.withAlpha (0.8f), 1.2f, { 0.0f, 0.8f });

        // Scale marks close beside the slot, under the cap's ends as it passes.
        for (int i = 0; i <= 10; ++i)
        {
            // There are 11 marks: i = 0 at the top (value 1) and i = 10 at the bottom. The majors
            // at 0, 5 and 10 are longer (11 against 8.5) and use inkSoft. Each mark starts 5 from
            // the centre, 2.5 clear of the slot's edge.
            const auto y = top + (bottom - top) * (float) i / 10.0f;
            const auto major = i % 5 == 0;
            const auto reach = major ? 11.0f : 8.5f;
            g.setColour (major ? pal::inkSoft : pal::inkFaint);
            g.drawLine (cx - reach, y, cx - 5.0f, y, major ? 1.0f : 0.8f);
            g.drawLine (cx + 5.0f, y, cx + reach, y, major ? 1.0f : 0.8f);
        }

        return canvas.getImage();
    }

    juce::Image triangleThumb()
    {
        Canvas canvas (geo::triangleWidth, geo::triangleHeight);
        auto& g = canvas.graphics();
        const auto h = canvas.getHeight();

        juce::Path triangle;
        // The tip is at (0, h / 2) on the left edge, the base at x 12.6 from 1.3 to h - 1.3, and
        // the corners are rounded by 0.6 after the triangle is built.
        triangle.addTriangle (0.0f, h * 0.5f, 12.6f, 1.3f, 12.6f, h - 1.3f);
        triangle = triangle.createPathWithRoundedCorners (0.6f);

        drawSoftShadow (g, triangle, pal::shadow.withAlpha (0.45f), 0.8f, { 0.5f, 0.7f });
        fillVertical (g, triangle, pal::capBodyLight, pal::capBody);
        g.setColour (pal::pointer);
        g.drawLine (2.2f, h * 0.5f, 10.0f, h * 0.5f, 1.2f);
        return canvas.getImage();
    }

    namespace
    {
        void drawLitDisc (juce::Graphics& g, juce::Point<float> c, juce::Colour colour, float radius)
        {
            // Glow first, then the lens with a hot centre and a small reflection.
            juce::ColourGradient glow (colour.withAlpha (0.6f), c.x, c.y, colour.withAlpha (0.0f), c.x + radius * 2.1f, c.y, true);
            g.setGradientFill (glow);
            g.fillPath (circle (c, radius * 2.1f));

            // The lens's bright centre sits up and to the left of c, on the same side as the small
            // reflection drawn after it.
            juce::ColourGradient lens (colour.interpolatedWith (juce::Colours::white, 0.4f), c.x - radius * 0.25f, c.y - radius * 0.3f,
                colour.darker (0.15f), c.x + radius, c.y + radius, true);
            g.setGradientFill (lens);
            g.fillPath (circle (c, radius));
            g.setColour (juce::Colours::white.withAlpha (0.65f));
            g.fillPath (circle (c.translated (-radius * 0.32f, -radius * 0.36f), radius * 0.28f));
        }
    }

    void drawUnlitLed (juce::Graphics& g, juce::Point<float> c)
    {
        // The socket has radius 5.3 and its rim ellipse is centred 0.2 below c. The lens has
        // radius 4.2, the same radius ledLit gives its lit lens.
        g.setColour (juce::Colour (0x661a1a12));
        g.fillPath (circle (c, 5.3f));
        g.setColour (pal::faceEdgeLight.withMultipliedAlpha (0.6f));
        g.drawEllipse (c.x - 5.1f, c.y - 4.9f, 10.2f, 10.2f, 0.4f);

        juce::ColourGradient lens (juce::Colour (0xff4a4b40), c.x - 1.2f, c.y - 1.4f, pal::ledOff, c.x + 4.2f, c.y + 4.2f, true);
        g.setGradientFill (lens);
        g.fillPath (circle (c, 4.2f));
        g.setColour (juce::Colours::white.withAlpha (0.22f));
        g.fillPath (circle (c.translated (-1.35f, -1.5f), 1.1f));
    }

    juce::Image ledLit (juce::Colour colour)
    {
        Canvas canvas (geo::ledSize, geo::ledSize);
        drawLitDisc (canvas.graphics(), { 9.0f, 9.0f }, colour, 4.2f);
        return canvas.getImage();
    }

    juce::Image ledUnlit()
    {
        Canvas canvas (geo::ledSize, geo::ledSize);
        drawUnlitLed (canvas.graphics(), { 9.0f, 9.0f });
        return canvas.getImage();
    }

    juce::Image soloSwitch (const ArtworkFonts& fonts, bool on)
    {
        Canvas canvas (geo::soloWidth, geo::soloHeight);
        auto& g = canvas.graphics();
        // The key is inset 1 at the sides and top and 1.5 at the bottom, which leaves room for the
        // shadow's 0.8 drop.
        const auto key = juce::Rectangle<float> (1.0f, 1.0f, canvas.getWidth() - 2.0f, canvas.getHeight() - 2.5f);
        const auto keyPath = roundedRect (key, 3.0f);

        drawSoftShadow (g, keyPath, pal::shadow.withAlpha (0.5f), 0.9f, { 0.0f, 0.8f });
        fillVertical (g, keyPath, on ? juce::Colour (0xff4a4f54) : pal::capBodyLight, on ? juce::Colour (0xff33373b) : pal::capBody);
        g.setColour (juce::Colours::white.withAlpha (0.16f));
        g.drawLine (key.getX() + 2.5f, key.getY() + 0.4f, key.getRight() - 2.5f, key.getY() + 0.4f, 0.6f);

        // The LED's centre is 8 in from the key's left edge; the caption's box is trimmed 13 from
        // the left, so the text starts past the LED and its glow.
        const juce::Point<float> led { key.getX() + 8.0f, key.getCentreY() };

        if (on)
        {
            drawLitDisc (g, led, pal::soloLit, 2.6f);
        }
        else
        {
            // When off, the switch shows a dark 2.9 ring with a muted 2.3 centre and no glow.
            g.setColour (juce::Colour (0xff1a1b17));
            g.fillPath (circle (led, 2.9f));
            g.setColour (juce::Colour (0xff4a4533));
            g.fillPath (circle (led, 2.3f));
        }

        const TextStyle style { fonts.overpassSemiBold, 10.0f, 0.9f, 0.0f };
        drawText (g, "SOLO", style, key.withTrimmedLeft (13.0f).withTrimmedRight (2.0f), juce::Justification::centred,
            on ? pal::soloLit : pal::viewCream.withAlpha (0.75f));
        return canvas.getImage();
    }

    juce::Image lockLabel (const ArtworkFonts& fonts)
    {
        Canvas canvas (geo::lockLabelWidth, geo::lockLabelHeight);
        auto& g = canvas.graphics();
        // The LED is centred at (9, 9), the centre ledUnlit and ledLit use in their 18-unit
        // images.
        drawUnlitLed (g, { 9.0f, 9.0f });

        const TextStyle style { fonts.overpassSemiBold, 9.5f, 0.7f, 0.0f };
        // The caption starts at x 21, clear of the LED socket's right edge at 14.3.
        drawText (g, "TRIGGER LOCK", style, { 21.0f, 0.0f, canvas.getWidth() - 21.0f, canvas.getHeight() },
            juce::Justification::centredLeft, pal::ink);
        return canvas.getImage();
    }

    juce::Image presetPlate()
    {
        Canvas canvas (geo::presetPlateWidth, geo::presetPlateHeight);
        auto& g = canvas.graphics();
        // The plate is inset 0.5 at the top and sides and 0.7 at the bottom, which leaves room for
        // the light copy shifted 0.6 down.
        const auto area = juce::Rectangle<float> (0.5f, 0.5f, canvas.getWidth() - 1.0f, canvas.getHeight() - 1.2f);
        const auto plate = roundedRect (area, 3.5f);

        g.setColour (juce::Colours::white.withAlpha (0.35f));
        g.fillPath (roundedRect (area.translated (0.0f, 0.6f), 3.5f));
        fillVertical (g, plate, pal::displayDarkTop, pal::displayDark);
        drawInnerShadow (g, plate, juce::Colours::black.withAlpha (0.7f), 1.5f, { 0.0f, 1.0f });
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.strokePath (plate, juce::PathStrokeType (0.6f));
        return canvas.getImage();
    }

    juce::Image presetArrow (bool pointsRight, ArrowLook look)
    {
        Canvas canvas (geo::arrowSize, geo::arrowSize);
        auto& g = canvas.graphics();
        const auto s = canvas.getWidth();

        juce::Path chevron;
        // The chevron points left: its tip is at 0.34 of the width and its arms end at 0.62.
        chevron.startNewSubPath (s * 0.62f, s * 0.22f);
        chevron.lineTo (s * 0.34f, s * 0.5f);
        chevron.lineTo (s * 0.62f, s * 0.78f);

        if (pointsRight)
            chevron.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f, s * 0.5f, s * 0.5f));

        // Any look other than normal or pressed gets the faint disabled cream.
        const auto colour = look == ArrowLook::normal    ? pal::viewCream
                            : look == ArrowLook::pressed ? juce::Colour (0xff7fc0dd)
                                                         : pal::viewCream.withAlpha (0.22f);
        g.setColour (colour);
        g.strokePath (chevron, juce::PathStrokeType (1.7f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        return canvas.getImage();
    }
}
