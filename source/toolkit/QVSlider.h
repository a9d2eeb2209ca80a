#pragma once

#include "toolkit/QVBackgroundElement.h"
#include "toolkit/QVParameterComponent.h"

namespace torvek
{
    /** The linear parameter widget: the value moves a thumb image along a track, vertical (value
        1 at the top) or horizontal (value 1 at the right). It paints only the thumb; the track is
        its background artwork. Starts at 0.5. */
    class QVSlider : public QVParameterComponent
                   , public QVBackgroundElement
    {
    public:
        QVSlider();
        ~QVSlider() override = default;

        /** The look without a thumb image: a thin track and a rounded thumb. */
        virtual void drawDefaultSlider (juce::Graphics& g);

        /** Sets the thumb, its on-screen size (half the image's pixel size) and makes the slider
            vertical. */
        void setThumbImage (const juce::Image& image);

        void setValue (float newValue) override;
        void setValue (float newValue, bool shouldRepaint) override;
        void setDisplayValue (float newValue) override;

        void paint (juce::Graphics& g) override;

        void mouseEnter (const juce::MouseEvent& e) override;
        void mouseExit (const juce::MouseEvent& e) override;
        void mouseDown (const juce::MouseEvent& e) override;
        void mouseDrag (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        void mouseDoubleClick (const juce::MouseEvent& e) override;
        void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

        /** The moving thumb, held at twice the display resolution. */
        juce::Image thumbImage;
        bool horizontal = false;
        float thumbHeight = 0.0f;
        float thumbWidth = 0.0f;

    protected:
        /** Top of the thumb of a vertical slider: 0 at value 1, height - thumbHeight at 0. */
        float getThumbTop() const;

        juce::Point<int> lastMousePosition;

    private:
        /** After a drag step or a wheel move: keeps the value within 0..1, tells the owner and
            repaints. */
        void limitReportAndRepaint();

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVSlider)
    };
}
