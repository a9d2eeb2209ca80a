/*
 * Holds the scale artwork and paints it stretched over the whole view; setImage repaints at once.
 */
#include "editor/views/SpectrumScaleLabelView.h"

namespace torvek
{
    SpectrumScaleLabelView::SpectrumScaleLabelView() = default;

    void SpectrumScaleLabelView::setImage (const juce::Image& newImage)
    {
        image = newImage;
        repaint();
    }

    void SpectrumScaleLabelView::paint (juce::Graphics& g)
    {
        // An invalid image leaves the view blank.
        if (image.isValid())
            g.drawImage (image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    }
}
