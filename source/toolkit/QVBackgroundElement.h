#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace torvek
{
    class QVDynamicImage;

    /** Mix-in for a component whose static artwork (and optional label) is drawn once into the
        owner's pre-rendered background instead of on every paint.

        Inherited beside juce::Component. Every coordinate it handles is in pixels of the
        background image, which has twice the display resolution. */
    class QVBackgroundElement
    {
    public:
        /** Where the label goes relative to the component. */
        enum LabelPlacement
        {
            labelAbove = 0,
            labelRight,
            labelBelow,
            labelLeft,
            labelAboveLeftAligned,
            labelAboveRightAligned,
            labelBelowLeftAligned,
            labelBelowRightAligned,
            labelCentred
        };

        /** Everything setLabel copies into the element. Only the first text colour, the offset
            and the font reach the drawing; the rest travels with the style. */
        struct LabelStyle
        {
            int labelPosition = labelBelow;
            std::array<juce::Colour, 3> textColours { juce::Colour (0xff020202), juce::Colour (0xff020202), juce::Colour (0xff020202) };
            std::array<juce::Colour, 3> shadowColours {};
            float styleValue = 3.0f;
            juce::Point<float> labelOffset;
            juce::Font font { 18.0f };
            float fontHeight = 18.0f;
        };

        QVBackgroundElement() = default;
        virtual ~QVBackgroundElement() = default;

        /** Draws the artwork: centred on the doubled component and moved by the image offset.
            bounds is the component's doubled bounds, position its doubled place in the image. */
        virtual void drawBackgroundImage (juce::Graphics& g, const juce::Rectangle<float>& bounds, const juce::Point<float>& position);

        /** Draws the label text, if any, into the box getLabelPosition gives. */
        virtual void drawLabel (juce::Graphics& g, const juce::Rectangle<float>& bounds, const juce::Point<float>& position);

        /** A hook for artwork beyond the image and the label; draws nothing here. */
        virtual void drawBackgroundExtras (juce::Graphics& g, const juce::Rectangle<float>& bounds, const juce::Point<float>& position);

        /** Draws this element (image, extras, label) into the target at (x, y) of the doubled
            image. component is the component this element is part of. */
        virtual void renderInto (juce::Component& component, QVDynamicImage& target, float x, float y);

        /** The label box; empty when there is no label text. */
        virtual juce::Rectangle<float> getLabelPosition (const juce::Rectangle<float>& bounds, const juce::Point<float>& position);

        /** Sets the artwork (through setBackgroundImage), the label text and the label style. */
        virtual void setLabel (const juce::Image& image, const juce::String& text, const LabelStyle& style);

        /** Sets the artwork and takes its pixel size as the image size. */
        virtual void setBackgroundImage (const juce::Image& image);

        const juce::Image& getBackgroundImage() const noexcept { return backgroundImage; }
        juce::Point<float> getImageSize() const noexcept { return imageSize; }

        /** Moves the artwork, in pixels of the doubled image. */
        void setImageOffset (juce::Point<float> newOffset) noexcept { imageOffset = newOffset; }
        juce::Point<float> getImageOffset() const noexcept { return imageOffset; }

        /** Moves the label, in pixels of the doubled image. */
        void setLabelOffset (juce::Point<float> newOffset) noexcept { style.labelOffset = newOffset; }
        juce::Point<float> getLabelOffset() const noexcept { return style.labelOffset; }

        const LabelStyle& getLabelStyle() const noexcept { return style; }
        const juce::String& getLabelText() const noexcept { return labelText; }

    private:
        LabelStyle style;
        juce::Image backgroundImage;
        juce::String labelText;
        juce::Point<float> imageOffset;
        juce::Point<float> imageSize;

        JUCE_DECLARE_NON_COPYABLE (QVBackgroundElement)
    };
}
