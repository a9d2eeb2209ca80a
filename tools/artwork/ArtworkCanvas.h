#pragma once

#include <juce_graphics/juce_graphics.h>

namespace torvek::artwork
{
    /** The typefaces the artwork is drawn with, read from the project's font folder. */
    struct ArtworkFonts
    {
        juce::Typeface::Ptr inter;            // Inter Regular
        juce::Typeface::Ptr overpass;         // Overpass Regular
        juce::Typeface::Ptr overpassSemiBold; // Overpass SemiBold

        /** Loads the fonts from folder; false when one is missing or unreadable. */
        bool load (const juce::File& folder, juce::String& error);
    };

    /** A blank transparent image of width x height pixels, and a context on it that draws in
        display units: every image here is held at twice the size it is shown at. */
    class Canvas
    {
    public:
        Canvas (int pixelWidth, int pixelHeight);

        juce::Graphics& graphics() noexcept { return g; }
        const juce::Image& getImage() const noexcept { return image; }

        /** Size in display units (half the pixel size). */
        float getWidth() const noexcept { return (float) image.getWidth() * 0.5f; }
        float getHeight() const noexcept { return (float) image.getHeight() * 0.5f; }

    private:
        juce::Image image;
        juce::Graphics g;
    };

    /** Text as a filled outline, so that it can be tracked (letter-spaced), slightly emboldened
        and placed with sub-pixel accuracy. Sizes are font heights in display units. */
    struct TextStyle
    {
        juce::Typeface::Ptr typeface;
        float height = 8.0f;
        float tracking = 0.0f;  // extra space between letters, in display units
        float embolden = 0.0f;  // outline stroke added around the glyphs, in display units
    };

    /** A style whose capital letters are capHeight display units tall. */
    TextStyle capitals (juce::Typeface::Ptr typeface, float capHeight, float tracking = 0.0f, float embolden = 0.0f);

    /** The outline of text with its baseline starting at (0, 0). */
    juce::Path textPath (const juce::String& text, const TextStyle& style);

    /** Draws text placed in area by justification, measured by its ink (the glyph outlines),
        so that captions line up by what is seen. Returns the ink bounds drawn. */
    juce::Rectangle<float> drawText (juce::Graphics& g,
        const juce::String& text,
        const TextStyle& style,
        juce::Rectangle<float> area,
        juce::Justification justification,
        juce::Colour colour);

    /** Draws text scaled so that its ink fills area's height (cap height for capitals), shrunk
        further to fit area's width when needed, centred both ways. */
    void drawTextFitted (juce::Graphics& g,
        const juce::String& text,
        const TextStyle& style,
        juce::Rectangle<float> area,
        juce::Colour colour,
        juce::Justification justification = juce::Justification::centred);

    /** A soft shadow of path: the path filled in colour and blurred by radius (display units),
        offset by offset. */
    void drawSoftShadow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float radius, juce::Point<float> offset);

    /** A soft inner shadow inside path, falling from its top edge: a recessed look. */
    void drawInnerShadow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float radius, juce::Point<float> offset);

    /** Fine grain over area, fixed by seed, so the surface does not look flat. */
    void drawGrain (juce::Graphics& g, juce::Rectangle<float> area, float strength, juce::int64 seed);

    /** Writes image as a PNG file, replacing file. */
    bool writePng (const juce::Image& image, const juce::File& file, juce::String& error);
}
