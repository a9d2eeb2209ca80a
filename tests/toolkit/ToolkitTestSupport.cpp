/*
 * Builds synthetic mouse events and test images so widget handlers can be driven and their
 * painting inspected without a real window. pressDragRelease chains mouseAt events into one press,
 * drag and release gesture. snapshot paints a component into an image of its own size, and
 * colourDistance compares two colours channel by channel.
 */
#include "ToolkitTestSupport.h"

#include <cstdlib>

namespace torvek::test
{
    // The component is both the event and the originating component, and both times are now. The
    // dragged flag is true whenever position differs from downPosition, so a release away from the
    // press counts as dragged.
    juce::MouseEvent mouseAt (juce::Component& component, juce::Point<int> position, juce::Point<int> downPosition, juce::ModifierKeys mods, int clicks)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(),
            position.toFloat(),
            mods,
            juce::MouseInputSource::defaultPressure,
            juce::MouseInputSource::defaultOrientation,
            juce::MouseInputSource::defaultRotation,
            juce::MouseInputSource::defaultTiltX,
            juce::MouseInputSource::defaultTiltY,
            &component,
            &component,
            now,
            downPosition.toFloat(),
            now,
            clicks,
            position != downPosition);
    }

    void pressDragRelease (juce::Component& component, juce::Point<int> from, const std::vector<juce::Point<int>>& steps, juce::ModifierKeys mods)
    {
        component.mouseDown (mouseAt (component, from, from, mods));

        auto last = from;

        for (const auto& step : steps)
        {
            component.mouseDrag (mouseAt (component, step, from, mods));
            last = step;
        }

        // Releases at the last step, or at from when steps is empty, which then counts as a plain
        // click.
        component.mouseUp (mouseAt (component, last, from, mods));
    }

    juce::Image solidImage (int width, int height, juce::Colour colour)
    {
        // The final true clears the image to transparent before it is filled.
        juce::Image image (juce::Image::ARGB, width, height, true);
        image.clear (image.getBounds(), colour);
        return image;
    }

    juce::Image snapshot (juce::Component& component)
    {
        // Children are included, and scale 1 keeps pixel coordinates equal to component
        // coordinates.
        return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    }

    int colourDistance (juce::Colour a, juce::Colour b)
    {
        // For example, (255, 10, 20, 30) against (250, 10, 40, 30) gives 20, the green difference.
        return juce::jmax (std::abs ((int) a.getAlpha() - (int) b.getAlpha()),
            std::abs ((int) a.getRed() - (int) b.getRed()),
            std::abs ((int) a.getGreen() - (int) b.getGreen()),
            std::abs ((int) a.getBlue() - (int) b.getBlue()));
    }
}
