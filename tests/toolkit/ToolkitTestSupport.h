#pragma once

#include "toolkit/QVParameterDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <vector>

namespace torvek::test
{
    /** Components, timers and fonts need JUCE's message manager, display or not. */
    class GuiTest : public ::testing::Test
    {
    protected:
        juce::ScopedJuceInitialiser_GUI gui;
    };

    /** A mouse event on component at position, the button having gone down at downPosition. */
    juce::MouseEvent mouseAt (juce::Component& component,
        juce::Point<int> position,
        juce::Point<int> downPosition,
        juce::ModifierKeys mods = {},
        int clicks = 1);

    inline juce::MouseEvent mouseAt (juce::Component& component, juce::Point<int> position, juce::ModifierKeys mods = {})
    {
        return mouseAt (component, position, position, mods);
    }

    inline juce::ModifierKeys altKey()
    {
        return juce::ModifierKeys (juce::ModifierKeys::altModifier);
    }

    inline juce::MouseWheelDetails wheel (float deltaY, float deltaX = 0.0f)
    {
        return { deltaX, deltaY, false, false, false };
    }

    /** Presses at from, drags there in the given steps (positions, not distances), releases. */
    void pressDragRelease (juce::Component& component, juce::Point<int> from, const std::vector<juce::Point<int>>& steps, juce::ModifierKeys mods = {});

    juce::Image solidImage (int width, int height, juce::Colour colour);

    /** The component painted alone into an image of its own size. */
    juce::Image snapshot (juce::Component& component);

    /** Records every delegate call in order and answers the value queries. */
    class RecordingDelegate : public QVParameterDelegate
    {
    public:
        enum class Kind
        {
            changed,
            entered,
            exited,
            began,
            ended
        };

        struct Call
        {
            Kind kind;
            QVParameterComponent* widget;
            int index;
            float value;
        };

        void parameterChanged (QVParameterComponent* widget, int index, float newValue) override { calls.push_back ({ Kind::changed, widget, index, newValue }); }
        void mouseEntered (QVParameterComponent* widget, int index) override { calls.push_back ({ Kind::entered, widget, index, 0.0f }); }
        void mouseExited (QVParameterComponent* widget, int index) override { calls.push_back ({ Kind::exited, widget, index, 0.0f }); }
        void gestureBegan (QVParameterComponent* widget, int index) override { calls.push_back ({ Kind::began, widget, index, 0.0f }); }
        void gestureEnded (QVParameterComponent* widget, int index) override { calls.push_back ({ Kind::ended, widget, index, 0.0f }); }
        float getDefaultValue (int) override { return defaultValue; }
        float getValue (int) override { return hostValue; }

        std::vector<Kind> kinds() const
        {
            std::vector<Kind> result;

            for (const auto& call : calls)
                result.push_back (call.kind);

            return result;
        }

        std::vector<Call> calls;
        float defaultValue = 0.0f;
        float hostValue = 0.0f;
    };

    using Kind = RecordingDelegate::Kind;

    /** Distance of two colours as the largest difference of their ARGB bytes. */
    int colourDistance (juce::Colour a, juce::Colour b);
}
