// Stands in for the generated resource table until the artwork is built: plain PNGs of the
// table's pixel sizes and no fonts, so the overlay lays out and draws with its real geometry.
#include "presets/resources/PresetManagerResources.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace torvek::PresetManagerResources
{
    namespace
    {
        // Width and height in pixels of each of the count rows, in table order. A {0, 0} pair, as
        // at rows 11 and 25, gives that row no image.
        constexpr std::array<std::array<int, 2>, count> pixelSizes { {
            { 96, 48 }, { 120, 48 }, { 144, 48 }, { 32, 32 }, { 106, 48 }, { 96, 48 }, { 136, 48 }, { 32, 32 },
            { 106, 14 }, { 144, 48 }, { 120, 48 }, { 0, 0 }, { 36, 36 }, { 96, 48 }, { 32, 32 }, { 112, 48 },
            { 136, 48 }, { 106, 48 }, { 82, 14 }, { 32, 32 }, { 32, 32 }, { 32, 32 }, { 32, 32 }, { 32, 32 },
            { 32, 32 }, { 0, 0 }, { 36, 36 }, { 60, 14 }, { 112, 48 }, { 112, 48 }, { 112, 48 }, { 96, 48 },
            { 112, 48 }, { 106, 48 } } };

        // Built on the first call to get. It holds one encoded PNG per row, and an empty block for
        // each zero-width row.
        struct Table
        {
            Table()
            {
                for (int i = 0; i < count; ++i)
                {
                    const auto [w, h] = pixelSizes[(size_t) i];

                    // The block stays empty, and get reports the row as {nullptr, 0}.
                    if (w == 0)
                        continue;

                    juce::Image image (juce::Image::ARGB, w, h, true);
                    // Spreads the rows around the colour wheel so neighbouring rows differ, e.g.
                    // row 17 of 34 gets hue 0.5.
                    const auto hue = (float) i / (float) count;
                    image.clear (image.getBounds(), juce::Colour::fromHSV (hue, 0.6f, 0.7f, 1.0f));
                    // Encodes straight into the table's block for this row.
                    juce::MemoryOutputStream out (pngs[(size_t) i], false);
                    juce::PNGImageFormat().writeImageToStream (image, out);
                }
            }

            std::array<juce::MemoryBlock, count> pngs;
        };
    }

    Resource get (int index) noexcept
    {
        // A function-local static, so it is built once, on first use, with thread-safe
        // initialisation.
        static const Table table;

        if (index < 0 || index >= count || table.pngs[(size_t) index].isEmpty())
            return { nullptr, 0 };

        const auto& block = table.pngs[(size_t) index];
        // Points into the static table, so the bytes stay valid for the rest of the program.
        return { block.getData(), (int) block.getSize() };
    }
}
