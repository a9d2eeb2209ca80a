/*
 * Checks the parameter plumbing shared by widgets derived from QVParameterComponent. The base
 * QVParameterDelegate answers with placeholder names and text and with zero values. Each widget
 * kind pulls the host value through updateFromParameter, which returns whether the stored value
 * changed and tells the delegate only when notification is asked for. The polling tests run once
 * per widget kind, each built fresh with parameter index 11 and a RecordingDelegate.
 */
#include "ToolkitTestSupport.h"

#include "toolkit/QVCheckbox.h"
#include "toolkit/QVImageKnob.h"
#include "toolkit/QVSlider.h"
#include "toolkit/TorvekSlider.h"

#include <cmath>
#include <functional>
#include <memory>

using namespace torvek;
using namespace torvek::test;

TEST (ParameterDelegate, DefaultsAnswerWithPlaceholders)
{
    QVParameterDelegate delegate;
    EXPECT_EQ (delegate.getParameterName (0), juce::String ("PAR0"));
    EXPECT_EQ (delegate.getParameterName (12), juce::String ("PAR12"));
    EXPECT_EQ (delegate.getValueText (3, 0.5f), juce::String ("strVal"));

    for (int index : { -1, 0, 17, 1000 })
    {
        // Values and defaults are zero for every index, including negative and large ones.
        EXPECT_EQ (delegate.getValue (index), 0.0f);
        EXPECT_EQ (delegate.getDefaultValue (index), 0.0f);
    }
}

namespace
{
    // One widget kind: its test name, a factory for a fresh instance, and the value it holds
    // straight after construction, 0 for the knob and checkbox and 0.5 for both sliders.
    struct WidgetKind
    {
        const char* name;
        std::function<std::unique_ptr<QVParameterComponent>()> make;
        float constructionValue;
    };

    void PrintTo (const WidgetKind& kind, std::ostream* os) { *os << kind.name; }

    class PollingTest : public GuiTest
                      , public ::testing::WithParamInterface<WidgetKind>
    {
    protected:
        PollingTest()
        {
            widget = GetParam().make();
            widget->setParameterIndex (11);
            widget->setDelegate (&delegate);
            widget->setSize (50, 50);
        }

        RecordingDelegate delegate;
        std::unique_ptr<QVParameterComponent> widget;
    };

    std::string widgetName (const ::testing::TestParamInfo<WidgetKind>& info)
    {
        return info.param.name;
    }
}

TEST_P (PollingTest, PollMovesTheWidgetButNeverReportsBack)
{
    EXPECT_EQ (widget->getValue(), GetParam().constructionValue);
    EXPECT_EQ (widget->getParameterIndex(), 11);

    delegate.hostValue = 0.8f;
    // The first poll picks up 0.8 into both the value and the display value. Without notification
    // the delegate hears nothing.
    EXPECT_TRUE (widget->updateFromParameter (false));
    EXPECT_EQ (widget->getValue(), 0.8f);
    EXPECT_EQ (widget->getDisplayValue(), 0.8f);

    // An unchanged value is no change.
    EXPECT_FALSE (widget->updateFromParameter (false));
    EXPECT_TRUE (delegate.calls.empty());

    // With notification the owner hears of the value now stored.
    delegate.hostValue = 0.25f;
    EXPECT_TRUE (widget->updateFromParameter (true));
    ASSERT_EQ (delegate.kinds(), (std::vector<Kind> { Kind::changed }));
    EXPECT_EQ (delegate.calls[0].value, 0.25f);
    EXPECT_EQ (delegate.calls[0].index, 11);
    EXPECT_EQ (delegate.calls[0].widget, widget.get());
}

TEST_P (PollingTest, NaNAlwaysCountsAsAChange)
{
    delegate.hostValue = std::nanf ("");
    // NaN never compares equal to itself, so every poll counts as a change, even with the same
    // host value.
    EXPECT_TRUE (widget->updateFromParameter (false));
    EXPECT_TRUE (widget->updateFromParameter (false));
    EXPECT_TRUE (delegate.calls.empty());
}

INSTANTIATE_TEST_SUITE_P (Widgets,
    PollingTest,
    ::testing::Values (WidgetKind { "Knob", [] { return std::make_unique<QVImageKnob>(); }, 0.0f },
        WidgetKind { "Slider", [] { return std::make_unique<QVSlider>(); }, 0.5f },
        WidgetKind { "TorvekSlider", [] { return std::make_unique<TorvekSlider>(); }, 0.5f },
        WidgetKind { "Checkbox", [] { return std::make_unique<QVCheckbox>(); }, 0.0f }),
    widgetName);

TEST_F (GuiTest, WidgetWithoutDelegateIsNeverChangedByAPoll)
{
    QVSlider slider;
    // A widget without a delegate has no host value to read. The poll returns false and the value
    // stays at its construction 0.5, even when notification is asked for.
    EXPECT_FALSE (slider.updateFromParameter (true));
    EXPECT_EQ (slider.getValue(), 0.5f);
}
