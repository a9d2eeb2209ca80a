/*
 * Declares a passive label view whose only state is one image. The editor supplies it through
 * setImage, and paint draws it stretched to fit.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace torvek
{
    /** The frequency-scale artwork laid over the spectrum, stretched to the view. */
    class SpectrumScaleLabelView : public juce::Component
    {
    public:
        SpectrumScaleLabelView();
        ~SpectrumScaleLabelView() override = default;

        void setImage (const juce::Image& newImage);
        const juce::Image& getImage() const noexcept { return image; }

        void paint (juce::Graphics& g) override;

    private:
        juce::Image image;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrumScaleLabelView)
    };
}
