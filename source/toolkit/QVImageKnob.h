#pragma once

#include "toolkit/QVBackgroundElement.h"
#include "toolkit/QVParameterComponent.h"

namespace torvek
{
    /** Draws image rotated by angle (radians) about its own centre, scaled uniformly so that its
        width fills area's width, its unrotated top-left at area's top-left. The context keeps the
        opacity afterwards. */
    void drawRotatedImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area, float opacity, float angle);

    /** The rotary parameter widget: its value is the rotation of an image (or of a dot on a
        plain disc when there is none), turned by vertical drags and the wheel, reset by a double
        click. Its static side artwork lives in the pre-rendered background. */
    class QVImageKnob : public QVParameterComponent
                      , public QVBackgroundElement
    {
    public:
        QVImageKnob() = default;
        ~QVImageKnob() override = default;

        /** -maxAngle at 0, 0 at 0.5, +maxAngle at 1. */
        virtual float getAngle (float v);

        /** The look without an image; a is pi minus the knob's angle. */
        virtual void drawDefaultKnob (juce::Graphics& g, float a);

        virtual float getMaxAngle();
        virtual void setMaxAngle (float newMaxAngle);

        void setValue (float newValue) override;

        /** Stores and repaints only a value that differs from the stored one. */
        void setValue (float newValue, bool shouldRepaint) override;
        void setDisplayValue (float newValue) override;

        void paint (juce::Graphics& g) override;
        void resized() override;

        void mouseEnter (const juce::MouseEvent& e) override;
        void mouseExit (const juce::MouseEvent& e) override;
        void mouseDown (const juce::MouseEvent& e) override;
        void mouseDrag (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        void mouseDoubleClick (const juce::MouseEvent& e) override;
        void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

        /** The rotating top, held at twice the display resolution. */
        juce::Image knobImage;

    protected:
        juce::Point<int> lastMousePosition;
        float maxAngle = 2.3561945f;
        float dragSensitivity = 0.45f;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVImageKnob)
    };
}
