#pragma once

#include "toolkit/QVBackgroundElement.h"
#include "toolkit/QVDynamicImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace torvek
{
    /** Marker: the background walk draws such a component if it is an element, but never visits
        its children. */
    class QVBackgroundLayer
    {
    public:
        virtual ~QVBackgroundLayer() = default;
    };

    /** The owner's pre-rendered background: one image at twice the surface's size holding the
        fill colour, a base image, the delegate's free artwork and the static artwork of every
        visible QVBackgroundElement in a component tree. The owner renders it again after every
        layout change and paints it at half size. */
    class QVBackground
    {
    public:
        /** Draws free artwork into the background, in display coordinates. */
        class Delegate
        {
        public:
            virtual ~Delegate() = default;

            /** Called once per render, with the context already scaled by 2. */
            virtual void drawBackground (juce::Graphics& g, float width, float height) = 0;
        };

        QVBackground() = default;
        ~QVBackground() = default;

        /** The delegate is not owned and must outlive the background. */
        void setDelegate (Delegate* newDelegate) noexcept { delegate = newDelegate; }
        Delegate* getDelegate() const noexcept { return delegate; }

        void setFillColour (juce::Colour newColour) noexcept { fillColour = newColour; }
        juce::Colour getFillColour() const noexcept { return fillColour; }

        /** Stretched over the whole image after the fill. */
        void setBaseImage (const juce::Image& newImage) { baseImage = newImage; }

        /** Shown by draw while nothing has been rendered. */
        void setPlaceholderImage (const juce::Image& newImage) { placeholderImage = newImage; }

        /** Builds a fresh image for a surface of width x height display pixels from the
            container's component tree. A size that truncates to no pixels renders nothing and
            keeps the previous image. */
        void renderBackgroundImage (juce::Component& container, float width, float height);

        /** Lets every visible element among children, and below every visible non-layer child,
            draw itself at twice its position plus the offset. */
        void drawBackgroundElements (const juce::Array<juce::Component*>& children, QVDynamicImage& target, float offsetX, float offsetY);

        /** The last rendered image, or nullptr before the first render. */
        const juce::Image* getRenderedImage() const noexcept { return dynamicImage != nullptr ? &dynamicImage->getImage() : nullptr; }
        QVDynamicImage* getDynamicImage() const noexcept { return dynamicImage.get(); }

        /** Paints the rendered image (else the placeholder) stretched into area. */
        void draw (juce::Graphics& g, juce::Rectangle<float> area) const;

    private:
        Delegate* delegate = nullptr;
        juce::Colour fillColour { 0xff7f7f7f };
        juce::Image baseImage;
        juce::Image placeholderImage;
        std::unique_ptr<QVDynamicImage> dynamicImage;

        JUCE_DECLARE_NON_COPYABLE (QVBackground)
    };
}
