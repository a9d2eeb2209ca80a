#pragma once

#include "ArtworkCanvas.h"

/** The editor's face: the base artwork under every widget and view, and the frequency scale
    laid over the spectrum. */
namespace torvek::artwork::face
{
    /** "fond_all.png": the whole 1024 x 335 surface with every caption and section title, the
        scales around the knobs and sliders and the backdrops of the live views, whose
        rectangles hold no marking that their own drawing would fight with. */
    juce::Image baseArtwork (const ArtworkFonts& fonts);

    /** "Hertz-skala.png": frequency labels placed where the spectrum's axis puts them. */
    juce::Image frequencyScale (const ArtworkFonts& fonts);
}
