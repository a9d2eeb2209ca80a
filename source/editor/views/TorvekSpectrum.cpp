#include "editor/views/TorvekSpectrum.h"

#include <algorithm>
#include <cmath>

namespace torvek
{
    TorvekSpectrum::FreqTargetView::FreqTargetView() = default;

    void TorvekSpectrum::FreqTargetView::paint (juce::Graphics& g)
    {
        const auto width = (float) getWidth();
        const auto height = (float) getHeight();

        // Written so that NaN lands on the right edge; an edge from an unplaceable frequency
        // (infinite) is pulled into the view.
        const auto a = startX < width ? std::max (startX, 0.0f) : width;
        const auto b = endX < width ? endX : width;
        const auto stripWidth = std::min (width - a, std::max (b - a, 0.0f));

        g.setColour (colour);
        g.fillRect (juce::Rectangle<float> (a, 0.0f, stripWidth, height));
    }

    TorvekSpectrum::TorvekSpectrum (int numBlocks)
        : analyser (numBlocks, 12)
    {
        addAndMakeVisible (behindView);
        behindView.colour = juce::Colour (0xffede6d9);

        analyser.setFilled (true);
        analyser.setColour (juce::Colour (0xff1b698c));
        analyser.setCornerRadius (8.0f);
        analyser.setDecibelRange ({ -80.0f, -25.0f });

        addAndMakeVisible (analyser);
        addAndMakeVisible (frontView);
        frontView.colour = juce::Colour (0x99ede6d9);
    }

    void TorvekSpectrum::setTriggerBand (float frequencyHz, float widthCents)
    {
        const auto halfWidth = widthCents * 0.5f;
        const auto low = frequencyHz * std::exp2 (halfWidth / -1200.0f);
        const auto high = frequencyHz * std::exp2 (halfWidth / 1200.0f);

        auto xLow = std::max (analyser.frequencyToX (low), 0.0f);
        auto xHigh = analyser.frequencyToX (high);

        // A frequency below 0 (or NaN) has no place on the log axis; show no band rather than
        // one that runs to the right edge.
        if (std::isnan (xLow) || std::isnan (xHigh))
            xLow = xHigh = 0.0f;

        for (auto* view : { &behindView, &frontView })
        {
            view->startX = xLow;
            view->endX = xHigh;
            view->repaint();
        }
    }

    void TorvekSpectrum::resized()
    {
        const auto bounds = getLocalBounds();

        // The curve sits 19 pixels down and reaches 10 pixels past the bottom edge.
        analyser.setBounds (0, 19, bounds.getWidth(), bounds.getHeight() - 9);
        behindView.setBounds (bounds);
        frontView.setBounds (bounds);
    }
}
