/*
 * Implements the fading tooltip. showFor clears the text, moves the tooltip into the nearest
 * QVTooltipParent ancestor (or the child of the top-level window), places it around the target and
 * starts a 60 Hz timer. Each timerStep moves level toward 1.5 while showing is set and toward 0
 * otherwise, and the alpha follows its part up to 1. The timer stops once level falls back to 0.
 * Because showFor empties the text, the owner writes it after that call.
 */
#include "toolkit/QVTooltip.h"

namespace torvek
{
    QVTooltip::QVTooltip()
    {
        // Clicks pass through to the widgets beneath, and the tooltip stays invisible until the
        // first fade step.
        setInterceptsMouseClicks (false, false);
        setAlpha (0.0f);
    }

    void QVTooltip::paint (juce::Graphics& g)
    {
        paintBackground (g);
        paintText (g);
    }

    void QVTooltip::paintBackground (juce::Graphics& g)
    {
        const auto bounds = getLocalBounds().toFloat();

        if (cornerRadius > 0.0f)
        {
            const auto b = borderThickness;
            g.setColour (outlineColour);
            // The outline colour fills the whole box, and the fill is inset by borderThickness. A
            // 100x30 box with border 0.5 and radius 2 gets an outer radius of 2.25 and a 99x29
            // fill at (0.5, 0.5). jmax keeps a border thicker than half the box from giving a
            // negative size.
            g.fillRoundedRectangle (bounds, b * 0.5f + cornerRadius);
            g.setColour (fillColour);
            g.fillRoundedRectangle ({ bounds.getX() + b,
                                        bounds.getY() + b,
                                        juce::jmax (0.0f, bounds.getWidth() - 2.0f * b),
                                        juce::jmax (0.0f, bounds.getHeight() - 2.0f * b) },
                cornerRadius);
        }
        else
        {
            // With square corners, the outline is always 1 pixel, whatever borderThickness is.
            g.fillAll (fillColour);
            g.setColour (outlineColour);
            g.drawRect (getLocalBounds(), 1);
        }
    }

    void QVTooltip::paintText (juce::Graphics& g)
    {
        g.setColour (textColour);
        g.setFont (font);
        g.drawText (text, getLocalBounds(), juce::Justification (justification), true);
    }

    void QVTooltip::showFor (juce::Component* component, int width, int height, int placement, int newJustification, float margin, juce::Point<float> offset)
    {
        justification = newJustification;
        showing = true;
        text = "";

        if (component != nullptr)
        {
            // Leaving the old parent first keeps the tooltip in only one container at a time.
            if (auto* parent = getParentComponent())
                parent->removeChildComponent (this);

            // Climb to the nearest tooltip parent, else to the child of the top-level window,
            // summing the positions on the way.
            auto* current = component;
            auto* topLevel = component->getTopLevelComponent();
            juce::Point<float> position;
            juce::Component* container = nullptr;

            for (;;)
            {
                position += current->getPosition().toFloat();
                auto* parent = current->getParentComponent();

                // Stopping at a tooltip parent leaves position relative to that parent.
                if (parent != nullptr && dynamic_cast<QVTooltipParent*> (parent) != nullptr)
                {
                    container = parent;
                    break;
                }

                // Also stops at a component with no parent at all.
                if (parent == nullptr || parent == topLevel)
                {
                    container = current;
                    break;
                }

                current = parent;
            }

            container->addAndMakeVisible (this);
            // Raised above its siblings without taking keyboard focus.
            toFront (false);

            const auto cw = (float) component->getWidth();
            const auto ch = (float) component->getHeight();
            const auto w = (float) width;
            const auto h = (float) height;
            const auto m = margin;
            // The target's centre, moved by offset.
            const auto cx = position.x + cw / 2.0f + offset.x;
            const auto cy = position.y + ch / 2.0f + offset.y;

            // The centred position, kept for any placement value outside the enum.
            float x = cx - w / 2.0f;
            float y = cy - h / 2.0f;

            switch (placement)
            {
                // Target 40x20 at (100, 50), tooltip 80x24, margin 4: above gives (80, 22), so the
                // tooltip's bottom sits 4 pixels over the target's top; right gives (144, 48).
                case above:      x = cx - w / 2.0f;          y = cy - m - ch / 2.0f - h; break;
                case right:      x = cx + m + cw / 2.0f;     y = cy - h / 2.0f; break;
                case below:      x = cx - w / 2.0f;          y = cy + m + ch / 2.0f; break;
                case left:       x = cx - m - cw / 2.0f - w; y = cy - h / 2.0f; break;
                case aboveLeft:  x = cx - m - cw / 2.0f - w; y = cy - m - ch / 2.0f - h; break;
                case aboveRight: x = cx + m + cw / 2.0f;     y = cy - m - ch / 2.0f - h; break;
                case belowLeft:  x = cx - m - cw / 2.0f - w; y = cy + m + ch / 2.0f; break;
                case belowRight: x = cx + m + cw / 2.0f;     y = cy + m + ch / 2.0f; break;
                default: break;
            }

            // The casts truncate toward zero.
            setBounds ((int) x, (int) y, width, height);
        }

        // Started even for a null component, so the fade still runs.
        startTimerHz (60);
    }

    void QVTooltip::timerStep()
    {
        if (showing)
        {
            // Level can climb past the alpha's ceiling to 1.5. With step 0.1, fading in takes 10
            // ticks. After showing is cleared, 5 ticks (about 83 ms) pass before the alpha starts
            // to drop.
            level = level + step;

            if (level > 1.5f)
                level = 1.5f;
        }
        else
        {
            // Already hidden: nothing to fade.
            if (level == 0.0f)
                return;

            level = level - step;

            if (level < 0.0f)
                level = 0.0f;
        }

        // Level 1.3 still gives alpha 1, and level 0.4 gives 0.4.
        setAlpha (juce::jmin (level, 1.0f));

        // The clamp above sets exactly 0.0f, so this comparison is reliable.
        if (level == 0.0f)
            stopTimer();
    }

    void QVTooltip::timerCallback()
    {
        // Forwarded so that a subclass can override the virtual step.
        timerStep();
    }
}
