/*
 * Draws the preset manager's images, each on its own Canvas and returned as an image: rounded
 * buttons with a centred label and an optional stroked icon, left-aligned captions, a stroked
 * trash can, and pieces of a dark panel frame. Geometry inside each canvas is given in the
 * canvas's own width and height units, while the constants below give pixel sizes. The button uses
 * the icon outlines below and shrinks its label to fit. Each frame piece redraws the whole frame
 * and then cuts out the requested square, so the nine pieces agree at their seams.
 */
#include "PresetManagerArtwork.h"

namespace torvek::artwork::presetmanager
{
    namespace
    {
        // Only the height is fixed; callers choose each button's and caption's pixel width.
        constexpr int buttonPixelHeight = 48;
        constexpr int captionPixelHeight = 14;
        constexpr int trashPixelSize = 36;
        constexpr int framePieceSize = 32;

        // One stroke for every icon, so all icons share a line weight and rounded ends.
        const juce::PathStrokeType iconStroke (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

        /** An icon's outline in a 8 x 8 box at the origin (display units). */
        juce::Path iconPath (Icon icon)
        {
            juce::Path p;

            // Icon::none gives an empty path, though button never asks for it.
            switch (icon)
            {
                case Icon::plus:
                    p.startNewSubPath (4.0f, 0.5f);
                    p.lineTo (4.0f, 7.5f);
                    p.startNewSubPath (0.5f, 4.0f);
                    p.lineTo (7.5f, 4.0f);
                    break;

                case Icon::check:
                    p.startNewSubPath (0.5f, 4.3f);
                    p.lineTo (3.0f, 6.8f);
                    p.lineTo (7.6f, 1.2f);
                    break;

                case Icon::importArrow:
                case Icon::exportArrow:
                {
                    // An arrow into (down) or out of (up) a tray.
                    const auto in = icon == Icon::importArrow;
                    // Import runs from the top (0.0) down to a head at 5.2, with its barbs above
                    // at 3.0, so it points down. Export runs from 5.4 up to 0.2, with its barbs
                    // below at 2.4, so it points up. Both use the same tray outline from 5.6 to
                    // 7.7.
                    const auto head = in ? 5.2f : 0.2f, tail = in ? 0.0f : 5.4f, barbs = in ? 3.0f : 2.4f;
                    p.startNewSubPath (4.0f, tail);
                    p.lineTo (4.0f, head);
                    p.startNewSubPath (1.8f, barbs);
                    p.lineTo (4.0f, head);
                    p.lineTo (6.2f, barbs);
                    p.startNewSubPath (0.3f, 5.6f);
                    p.lineTo (0.3f, 7.7f);
                    p.lineTo (7.7f, 7.7f);
                    p.lineTo (7.7f, 5.6f);
                    break;
                }

                case Icon::none:
                    break;
            }

            return p;
        }
    }

    juce::Image button (const ArtworkFonts& fonts, int pixelWidth, const juce::String& label, Icon icon, ButtonLook look)
    {
        Canvas canvas (pixelWidth, buttonPixelHeight);
        auto& g = canvas.graphics();
        // The inset leaves room at the bottom for the shadow, which is shifted down by 0.8.
        const auto area = juce::Rectangle<float> (0.0f, 0.0f, canvas.getWidth(), canvas.getHeight()).reduced (1.0f, 1.5f);

        juce::Path body;
        body.addRoundedRectangle (area, 3.5f);
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        // The shadow copy is filled before the body, so only its offset lower edge stays visible.
        g.fillPath (body, juce::AffineTransform::translation (0.0f, 0.8f));
        g.setGradientFill (juce::ColourGradient::vertical (look.fill.brighter (0.12f), area.getY(), look.fill.darker (0.12f), area.getBottom()));
        g.fillPath (body);
        g.setColour (juce::Colours::white.withAlpha (0.14f));
        g.drawLine (area.getX() + 3.0f, area.getY() + 0.5f, area.getRight() - 3.0f, area.getY() + 0.5f, 0.7f);
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.strokePath (body, juce::PathStrokeType (0.5f));

        // The label, with the icon in front of it, centred together; shrunk to fit when long.
        const auto withIcon = icon != Icon::none;
        auto style = capitals (fonts.overpassSemiBold, 6.6f, 0.15f, 0.0f);
        // 6 units of side margin; 11 units make room for the 8-unit icon plus a 3-unit gap.
        const auto maxTextWidth = area.getWidth() - 6.0f - (withIcon ? 11.0f : 0.0f);
        auto text = textPath (label, style);

        if (text.getBounds().getWidth() > maxTextWidth)
        {
            // Text height is scaled by the overflow ratio, on the assumption that width follows
            // height. Example: 80 units of ink in 60 of room gives 6.6 × 60 / 80 = 4.95.
            style = capitals (fonts.overpassSemiBold, 6.6f * maxTextWidth / text.getBounds().getWidth(), 0.15f, 0.0f);
            text = textPath (label, style);
        }

        const auto ink = text.getBounds();
        // Measured from "H", so capitals centre vertically whatever descenders the label has.
        const auto capHeight = textPath ("H", style).getBounds().getHeight();
        const auto groupWidth = ink.getWidth() + (withIcon ? 11.0f : 0.0f);
        const auto left = area.getCentreX() - groupWidth * 0.5f;
        const auto baseline = area.getCentreY() + capHeight * 0.5f;

        g.setColour (look.text);

        if (withIcon)
        {
            auto iconOutline = iconPath (icon);
            // Places the icon's 8-unit box from centreY − 4 to centreY + 4, which centres it
            // vertically.
            iconOutline.applyTransform (juce::AffineTransform::translation (left, area.getCentreY() - 4.0f));
            g.strokePath (iconOutline, iconStroke);
        }

        // Subtracting ink.getX() removes the glyphs' left bearing, so the ink starts exactly 11
        // units after the icon, or exactly at left when there is no icon.
        text.applyTransform (juce::AffineTransform::translation (left + (withIcon ? 11.0f : 0.0f) - ink.getX(), baseline));
        g.fillPath (text);
        return canvas.getImage();
    }

    juce::Image caption (const ArtworkFonts& fonts, int pixelWidth, const juce::String& text)
    {
        Canvas canvas (pixelWidth, captionPixelHeight);
        const auto style = capitals (fonts.overpassSemiBold, 5.0f, 0.6f, 0.0f);
        // The text band is inset half a unit at the top and bottom of the 14-pixel strip.
        drawTextFitted (canvas.graphics(), text, style, { 0.0f, 0.5f, canvas.getWidth(), canvas.getHeight() - 1.0f },
            juce::Colour (0xffa8a8a8), juce::Justification::centredLeft);
        return canvas.getImage();
    }

    juce::Image trash (juce::Colour colour)
    {
        Canvas canvas (trashPixelSize, trashPixelSize);
        auto& g = canvas.graphics();
        const juce::PathStrokeType stroke (1.3f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

        juce::Path lid;
        lid.startNewSubPath (4.0f, 5.0f);
        lid.lineTo (14.0f, 5.0f);
        lid.startNewSubPath (7.2f, 5.0f);
        lid.lineTo (7.6f, 3.3f);
        lid.lineTo (10.4f, 3.3f);
        lid.lineTo (10.8f, 5.0f);

        juce::Path can;
        can.startNewSubPath (5.2f, 6.6f);
        can.lineTo (6.0f, 14.6f);
        can.lineTo (12.0f, 14.6f);
        can.lineTo (12.8f, 6.6f);

        juce::Path ribs;
        for (auto x : { 7.7f, 9.0f, 10.3f })
        {
            ribs.startNewSubPath (x, 8.0f);
            // The outer ribs lean outward with the can's taper: 7.7 ends at 7.57 and 10.3 ends at
            // 10.43, while the middle rib stays upright.
            ribs.lineTo (x + (x - 9.0f) * 0.1f, 13.0f);
        }

        g.setColour (colour);
        g.strokePath (lid, stroke);
        g.strokePath (can, stroke);
        g.strokePath (ribs, juce::PathStrokeType (0.9f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        return canvas.getImage();
    }

    juce::Image framePiece (int column, int row)
    {
        // The whole frame is drawn once at three pieces square, then cut: corners keep their
        // curve and shadow, edges and centre are the same all along, so they stretch.
        constexpr float piece = (float) framePieceSize * 0.5f;
        Canvas whole (framePieceSize * 3, framePieceSize * 3);
        auto& g = whole.graphics();
        // piece is half of framePieceSize, so the 96-pixel canvas spans 48 units. The 5-unit inset
        // leaves a 38-unit panel with room for its shadow.
        const auto panelArea = juce::Rectangle<float> (0.0f, 0.0f, piece * 3.0f, piece * 3.0f).reduced (5.0f);

        juce::Path panel;
        panel.addRoundedRectangle (panelArea, 6.0f);
        // The shadow is drawn first so the panel's fill covers all of it except the blurred
        // margin.
        drawSoftShadow (g, panel, juce::Colours::black.withAlpha (0.75f), 4.0f, { 0.0f, 1.5f });
        g.setColour (juce::Colour (0xff222222));
        g.fillPath (panel);
        g.setColour (juce::Colour (0xff3a3a3a));
        g.strokePath (panel, juce::PathStrokeType (0.6f));

        // The centre piece must be plain: nothing may reach into it.
        return whole.getImage().getClippedImage ({ column * framePieceSize, row * framePieceSize, framePieceSize, framePieceSize }).createCopy();
    }
}
