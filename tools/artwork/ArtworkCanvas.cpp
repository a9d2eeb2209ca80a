/*
 * Draws artwork images in code. Every image is held at twice its display size, and the shared
 * pixelScale constant links the two. A Canvas scales its context so callers draw in display units.
 * Text becomes outline paths so it can be letter-spaced, thickened and placed by its visible ink.
 * Shadows fill a path into a single-channel mask in pixel space, blur it, and draw it back at 1 /
 * pixelScale tinted with a colour. Grain is a seeded noise tile, and writePng saves the finished
 * image.
 */
#include "ArtworkCanvas.h"

#include <vector>

namespace torvek::artwork
{
    namespace
    {
        /** Pixels per display unit in every image made here. */
        constexpr float pixelScale = 2.0f;

        // Reads the whole font file and builds a typeface from its bytes. On an unreadable or
        // empty file, or on bytes that are not a font, it returns null and sets error; otherwise
        // error is left alone.
        juce::Typeface::Ptr loadTypeface (const juce::File& file, juce::String& error)
        {
            juce::MemoryBlock bytes;

            if (! file.loadFileAsData (bytes) || bytes.getSize() == 0)
            {
                error = "cannot read " + file.getFullPathName();
                return nullptr;
            }

            auto typeface = juce::Typeface::createSystemTypefaceFor (bytes.getData(), bytes.getSize());

            if (typeface == nullptr)
                error = "not a font: " + file.getFullPathName();

            return typeface;
        }

        /** Blurs a single-channel image in place, separably, treating everything outside it as
            clear. (Written out here: the toolkit's convolution mis-steps at a single-channel
            image's left edge.) */
        void gaussianBlur (juce::Image& mask, float pixelRadius)
        {
            // The radius is taken as two sigmas, with a floor of 0.5, and the kernel reaches three
            // sigmas each way. For a 4-pixel radius: sigma 2, half 6, 13 taps.
            const auto sigma = juce::jmax (0.5f, pixelRadius * 0.5f);
            const auto half = (int) std::ceil (sigma * 3.0f);
            std::vector<float> kernel ((size_t) (half * 2 + 1));
            float total = 0.0f;

            // These are Gaussian weights, divided by their total below so they sum to 1 and a flat
            // inner area keeps its level.
            for (int i = -half; i <= half; ++i)
                total += kernel[(size_t) (i + half)] = std::exp (-(float) (i * i) / (2.0f * sigma * sigma));

            for (auto& k : kernel)
                k /= total;

            const auto w = mask.getWidth(), h = mask.getHeight();
            // The mask bytes are copied into floats first. The horizontal pass reads values and
            // writes pass, and the vertical pass reads pass and writes the bytes, so no pass reads
            // its own output.
            std::vector<float> values ((size_t) (w * h)), pass ((size_t) (w * h));
            juce::Image::BitmapData pixels (mask, juce::Image::BitmapData::readWrite);
            const auto at = [w] (int x, int y) { return (size_t) (y * w + x); };

            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    values[at (x, y)] = (float) *pixels.getPixelPointer (x, y);

            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                {
                    float sum = 0.0f;
                    // The tap range is clipped to the row so that x + i never leaves the image;
                    // the dropped taps simply add nothing.
                    for (int i = juce::jmax (-half, -x); i <= juce::jmin (half, w - 1 - x); ++i)
                        sum += kernel[(size_t) (i + half)] * values[at (x + i, y)];
                    pass[at (x, y)] = sum;
                }

            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                {
                    float sum = 0.0f;
                    // Columns are clipped the same way, and the sum is rounded and clamped back
                    // into a byte.
                    for (int i = juce::jmax (-half, -y); i <= juce::jmin (half, h - 1 - y); ++i)
                        sum += kernel[(size_t) (i + half)] * pass[at (x, y + i)];
                    *pixels.getPixelPointer (x, y) = (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (sum));
                }
        }

        /** A single-channel mask of path (display units) at pixel resolution over pixelArea,
            blurred by radius (display units). */
        juce::Image blurredMask (const juce::Path& path, juce::Rectangle<int> pixelArea, float radius)
        {
            // The mask is cleared to zero, so only the filled path has ink.
            juce::Image mask (juce::Image::SingleChannel, pixelArea.getWidth(), pixelArea.getHeight(), true);

            {
                // The context lives in its own block so it is gone before gaussianBlur opens the
                // image's bitmap data.
                juce::Graphics mg (mask);
                mg.setColour (juce::Colours::white);
                // Scales display units to pixels, then shifts so pixelArea's top-left becomes the
                // mask's (0, 0).
                mg.fillPath (path, juce::AffineTransform::scale (pixelScale).translated ((float) -pixelArea.getX(), (float) -pixelArea.getY()));
            }

            // The radius is converted to pixels to match the mask.
            gaussianBlur (mask, radius * pixelScale);
            return mask;
        }

        /** Draws a single-channel mask whose pixel origin is pixelOrigin, tinted with colour. */
        void drawMask (juce::Graphics& g, const juce::Image& mask, juce::Point<int> pixelOrigin, juce::Colour colour)
        {
            juce::Graphics::ScopedSaveState state (g);
            // Undoes pixelScale, so on a Canvas context one mask pixel lands on one image pixel;
            // the saved state restores the transform afterwards.
            g.addTransform (juce::AffineTransform::scale (1.0f / pixelScale));
            g.setColour (colour);
            // With the last argument true, the single-channel mask supplies the alpha and the
            // current colour supplies the tint.
            g.drawImageAt (mask, pixelOrigin.x, pixelOrigin.y, true);
        }
    }

    // All three loads run even after a failure, so error ends up naming the last file that failed.
    // The result is true only if every typeface loaded.
    bool ArtworkFonts::load (const juce::File& folder, juce::String& error)
    {
        inter = loadTypeface (folder.getChildFile ("Inter-Regular.ttf"), error);
        overpass = loadTypeface (folder.getChildFile ("Overpass-Regular.ttf"), error);
        overpassSemiBold = loadTypeface (folder.getChildFile ("Overpass-SemiBold.ttf"), error);
        return inter != nullptr && overpass != nullptr && overpassSemiBold != nullptr;
    }

    // g is built on image, so image must be constructed first, and the header declares it first.
    // The scale lets callers draw in display units, and high-quality resampling applies to scaled
    // image draws.
    Canvas::Canvas (int pixelWidth, int pixelHeight)
        : image (juce::Image::ARGB, pixelWidth, pixelHeight, true)
        , g (image)
    {
        g.addTransform (juce::AffineTransform::scale (pixelScale));
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    }

    TextStyle capitals (juce::Typeface::Ptr typeface, float capHeight, float tracking, float embolden)
    {
        // Measures an H at height 100 and scales linearly. If its ink is 70 units tall, a cap
        // height of 7 needs a font height of 100 * 7 / 70 = 10.
        const TextStyle probe { typeface, 100.0f, 0.0f, 0.0f };
        const auto probeCap = textPath ("H", probe).getBounds().getHeight();
        return { typeface, 100.0f * capHeight / probeCap, tracking, embolden };
    }

    juce::Path textPath (const juce::String& text, const TextStyle& style)
    {
        juce::Font font (style.typeface);
        font.setHeight (style.height);

        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, text, 0.0f, 0.0f);

        // Tracking: each glyph moves right by its index times the extra spacing.
        for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
            glyphs.getGlyph (i).moveBy ((float) i * style.tracking, 0.0f);

        juce::Path path;
        glyphs.createPath (path);

        // Strokes the outline with width embolden, half of it outside the glyph, and merges the
        // stroke into the path. Non-zero winding makes the overlapping areas fill as one instead
        // of cancelling; with embolden 0.4, each edge grows by 0.2.
        if (style.embolden > 0.0f)
        {
            juce::Path stroke;
            juce::PathStrokeType (style.embolden, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
                .createStrokedPath (stroke, path);
            path.addPath (stroke);
            path.setUsingNonZeroWinding (true);
        }

        return path;
    }

    juce::Rectangle<float> drawText (juce::Graphics& g,
        const juce::String& text,
        const TextStyle& style,
        juce::Rectangle<float> area,
        juce::Justification justification,
        juce::Colour colour)
    {
        auto path = textPath (text, style);
        const auto ink = path.getBounds();

        // Vertical placement by the capitals' height, so that captions with and without
        // descenders share one baseline.
        const auto capHeight = textPath ("H", style).getBounds().getHeight();
        // The box is the ink's width by the cap height, so justification places the capitals and
        // any descenders hang below the box.
        auto box = juce::Rectangle<float> (ink.getWidth(), capHeight);
        box = justification.appliedToRectangle (box, area);

        // Moves the ink's left edge to the box's left and the baseline, which is y 0 in the path,
        // to the box's bottom.
        const auto moved = juce::AffineTransform::translation (box.getX() - ink.getX(), box.getBottom());
        path.applyTransform (moved);
        g.setColour (colour);
        g.fillPath (path);
        // Returns the moved ink bounds, including any descenders below the box.
        return path.getBounds();
    }

    void drawTextFitted (juce::Graphics& g,
        const juce::String& text,
        const TextStyle& style,
        juce::Rectangle<float> area,
        juce::Colour colour,
        juce::Justification justification)
    {
        auto path = textPath (text, style);
        const auto ink = path.getBounds();

        // Empty ink, as from an empty string, would divide by zero below, so nothing is drawn.
        if (ink.isEmpty())
            return;

        // The smaller ratio wins, so the ink fits both ways. Ink 40 x 10 in a 100 x 20 area gives
        // min(2, 2.5) = 2 and is drawn 80 x 20.
        const auto scale = juce::jmin (area.getHeight() / ink.getHeight(), area.getWidth() / ink.getWidth());
        auto placed = justification.appliedToRectangle (ink.withSize (ink.getWidth() * scale, ink.getHeight() * scale), area);
        // Moves the ink's top-left to the origin, scales about that point, then places it at the
        // justified position.
        path.applyTransform (juce::AffineTransform::translation (-ink.getX(), -ink.getY())
                                 .scaled (scale)
                                 .translated (placed.getX(), placed.getY()));
        g.setColour (colour);
        g.fillPath (path);
    }

    void drawSoftShadow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float radius, juce::Point<float> offset)
    {
        auto moved = path;
        moved.applyTransform (juce::AffineTransform::translation (offset));
        // The margin covers the blur's reach. A radius of r display units is 2r pixels, which
        // gives sigma r pixels and a kernel half-width of ceil(3r) pixels, about 1.5r display
        // units; the extra 1 allows for rounding. The integer container keeps the mask on whole
        // pixels.
        const auto pixelArea = (moved.getBounds().expanded (radius * 1.5f + 1.0f) * pixelScale).getSmallestIntegerContainer();
        const auto mask = blurredMask (moved, pixelArea, radius);
        // pixelArea's origin is already in pixels, and drawMask undoes the context's scale to
        // match.
        drawMask (g, mask, pixelArea.getPosition(), colour);
    }

    void drawInnerShadow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float radius, juce::Point<float> offset)
    {
        // The shadow of everything around the shape, seen through the shape.
        const auto outer = path.getBounds().expanded (radius * 3.0f + std::abs (offset.x) + std::abs (offset.y) + 2.0f);
        // The surround is the expanded rectangle with the shape cut out; under even-odd filling
        // the shape's inside is the hole. The expansion of three radii plus both offsets plus 2
        // keeps the rectangle's own edges, even after the offset, far enough from the mask area
        // that only the hole's edge blurs into it.
        juce::Path surround;
        surround.addRectangle (outer);
        surround.addPath (path);
        surround.setUsingNonZeroWinding (false);
        surround.applyTransform (juce::AffineTransform::translation (offset));
        // Only the inside of the unshifted shape is drawn, so the mask spans the shape's own
        // bounds plus the blur margin.
        const auto pixelArea = (path.getBounds().expanded (radius * 1.5f + 1.0f) * pixelScale).getSmallestIntegerContainer();
        const auto mask = blurredMask (surround, pixelArea, radius);

        juce::Graphics::ScopedSaveState state (g);
        // Clipping to the shape keeps only the part of the blurred surround that bleeds into it.
        g.reduceClipRegion (path);
        drawMask (g, mask, pixelArea.getPosition(), colour);
    }

    void drawGrain (juce::Graphics& g, juce::Rectangle<float> area, float strength, juce::int64 seed)
    {
        // A noise tile drawn over the area: cheap, and the same on every run.
        constexpr int tile = 128;
        // The tile is 128 image pixels and is drawn unscaled, so the grain is per pixel, not per
        // display unit.
        juce::Image noise (juce::Image::ARGB, tile, tile, true);
        // A fixed seed gives the same tile on every run.
        juce::Random random (seed);

        {
            juce::Image::BitmapData pixels (noise, juce::Image::BitmapData::writeOnly);

            for (int y = 0; y < tile; ++y)
                for (int x = 0; x < tile; ++x)
                {
                    const auto v = random.nextFloat();
                    const auto light = v > 0.5f;
                    // Values near 0.5 are nearly clear, and values further off grow towards the
                    // full strength. For example, v 0.75 with strength 0.2 gives 0.5 * 0.2 * 255 =
                    // 25.5, which rounds to about 26, in white.
                    const auto alpha = (juce::uint8) juce::roundToInt (std::abs (v - 0.5f) * 2.0f * strength * 255.0f);
                    pixels.setPixelColour (x, y, (light ? juce::Colours::white : juce::Colours::black).withAlpha (alpha));
                }
        }

        juce::Graphics::ScopedSaveState state (g);
        // The clip is the area rounded out to whole display units, set before the scale is undone.
        g.reduceClipRegion (area.getSmallestIntegerContainer());
        g.addTransform (juce::AffineTransform::scale (1.0f / pixelScale));
        const auto pixelArea = (area * pixelScale).getSmallestIntegerContainer();

        // Tiles step from the area's pixel origin, and the last row and column overhang and are
        // cut by the clip.
        for (int y = pixelArea.getY(); y < pixelArea.getBottom(); y += tile)
            for (int x = pixelArea.getX(); x < pixelArea.getRight(); x += tile)
                g.drawImageAt (noise, x, y);
    }

    bool writePng (const juce::Image& image, const juce::File& file, juce::String& error)
    {
        // createDirectory also succeeds when the folder already exists.
        if (! file.getParentDirectory().createDirectory())
        {
            error = "cannot create " + file.getParentDirectory().getFullPathName();
            return false;
        }

        // FileOutputStream appends to an existing file, so the old file is deleted first to
        // replace it.
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat png;

        // An unopened stream and a failed encode give the same message.
        if (stream.failedToOpen() || ! png.writeImageToStream (image, stream))
        {
            error = "cannot write " + file.getFullPathName();
            return false;
        }

        return true;
    }
}
