#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace torvek
{
    /** The preset manager's one button: three images (normal, pressed, disabled) drawn centred at
        a draw size, its own enabled flag, and a click on release inside. Without a normal image
        it draws its text on black. The owner assigns the fields, then adds it as a child. */
    class PMSimpleButton : public juce::Component
    {
    public:
        class Delegate
        {
        public:
            virtual ~Delegate() = default;
            virtual void simpleButtonClicked (PMSimpleButton* button) = 0;
        };

        PMSimpleButton() = default;
        ~PMSimpleButton() override = default;

        /** Assigns the images, the draw size and the delegate in one go. */
        void setUp (const juce::Image& normal, const juce::Image& pressedImg, const juce::Image& disabled, float width, float height, Delegate* newDelegate);

        /** Sets the enabled flag, repainting only when it changes. */
        void setEnabledFlag (bool shouldBeEnabled);

        /** Where the image is drawn: centred at the draw size, or the whole button. */
        juce::Rectangle<float> imageArea() const;

        void mouseDown (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;
        void resized() override {}

        juce::String text;
        juce::Image normalImage;
        juce::Image pressedImage;
        juce::Image disabledImage;
        float drawWidth = 0.0f;
        float drawHeight = 0.0f;

        /** Not owned. */
        Delegate* delegate = nullptr;

        bool enabled = true;
        bool pressed = false;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMSimpleButton)
    };
}
