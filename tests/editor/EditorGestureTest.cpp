/*
 * Checks how the editor turns widget gestures into host notifications and how it places and fills
 * its value tooltip. A HostParameterRecorder on one parameter records the begin, value and end
 * calls the host sees; tests either drive widgets with synthetic mouse events or call the editor's
 * delegate methods (gestureBegan, parameterChanged, gestureEnded) directly, in that order. Further
 * tests cover solo, the mono width slider, filter views, the lock button, preset data and closing
 * the window while a drag is open.
 */
#include "EditorTestSupport.h"

#include "editor/ParameterValueText.h"
#include "engine/ParameterSpecs.h"
#include "engine/ProcessorHarness.h"

using namespace torvek;
using namespace torvek::test;

using EditorGestures = EditorTest;
using HostKind = HostParameterRecorder::Kind;

TEST_F (EditorGestures, AKnobDragIsRecordedByTheHostAsBeginValuesEnd)
{
    auto& e = openEditor();
    tick();
    auto& knob = *e.getParameterWidget (Param::outputGain);
    HostParameterRecorder host (parameter (Param::outputGain));

    // Two upward moves of 10 pixels each give two value events, each higher than the last.
    pressDragRelease (knob, { 21, 21 }, { { 21, 11 }, { 21, 1 } });

    const std::vector<HostKind> expected { HostKind::begin, HostKind::value, HostKind::value, HostKind::end };
    ASSERT_EQ (host.kinds(), expected);
    EXPECT_GT (host.events[1].value, 0.5f);
    EXPECT_GT (host.events[2].value, host.events[1].value);
    EXPECT_FLOAT_EQ (parameter (Param::outputGain).getValue(), knob.getValue());
    // The last value the host heard is the one the knob ends up showing.
    EXPECT_FLOAT_EQ (host.events[2].value, knob.getValue());
}

TEST_F (EditorGestures, ADoubleClickResetsToTheDefaultAndShowsItsText)
{
    auto& e = openEditor();
    auto& knob = *e.getParameterWidget (Param::trigFrequency);
    parameter (Param::trigFrequency).setValueNotifyingHost (0.9f);
    tick();
    HostParameterRecorder host (parameter (Param::trigFrequency));

    // A double click makes a whole gesture of its own: begin, one value at the default, end.
    knob.mouseDoubleClick (mouseAt (knob, { 21, 21 }));

    const std::vector<HostKind> expected { HostKind::begin, HostKind::value, HostKind::end };
    ASSERT_EQ (host.kinds(), expected);
    EXPECT_FLOAT_EQ (parameter (Param::trigFrequency).getValue(), parameter (Param::trigFrequency).getDefaultValue());
    // The tooltip text is updated even though the gesture ends at once and the tooltip is already
    // on its way out.
    EXPECT_EQ (e.getValueTooltip().text, "400.0 Hz");
    EXPECT_FALSE (e.getValueTooltip().showing); // already fading
    EXPECT_TRUE (e.getTooltipBounds().isEmpty());
}

TEST_F (EditorGestures, TheTooltipHasItsWidthAndPlaceForEveryParameter)
{
    // Expected tooltip width and centre offset for one parameter index.
    struct TooltipRow
    {
        int index;
        int width;
        juce::Point<float> offset;
    };

    // Index 4 is not in this table, so the loop does not check it.
    const TooltipRow rows[] = {
        { 0, 70, { 0, -12 } },
        { 1, 102, { 0, -12 } },
        { 2, 68, { -16, 7 } },
        { 3, 68, { -16, 7 } },
        { 5, 64, { 0, -4 } },
        { 6, 67, { 0, -4 } },
        { 7, 66, { -50, 9 } },
        { 8, 51, { 0, -12 } },
        { 9, 70, { 0, -62 } },
        { 10, 68, { -16, 7 } },
        { 11, 71, { 0, -4 } },
        { 12, 64, { 0, -4 } },
        { 13, 70, { 0, -62 } },
        { 14, 70, { 0, -62 } },
        { 15, 51, { 0, -26 } },
        { 16, 68, { -16, 7 } },
        { 17, 68, { 0, -12 } },
    };

    auto& e = openEditor();
    const auto& tooltip = e.getValueTooltip();

    for (const auto& row : rows)
    {
        SCOPED_TRACE (parameterSpecs[(size_t) row.index].name);
        auto* widget = e.getParameterWidget (row.index);
        // Opening a gesture is what shows and places the tooltip.
        e.gestureBegan (widget, row.index);

        // Above the widget, centred on it and moved by the offset, 20 pixels high.
        const auto w = widget->getBounds().toFloat();
        const auto cx = w.getCentreX() + row.offset.x;
        const auto cy = w.getCentreY() + row.offset.y;
        // For a 42x42 widget at (968, 256) with width 68 and offset (0, -12): cx 989, cy 265,
        // giving (955, 224, 68, 20).
        const juce::Rectangle<int> expected ((int) (cx - (float) row.width / 2.0f), (int) (cy - w.getHeight() / 2.0f - 20.0f), row.width, 20);

        EXPECT_TRUE (tooltip.showing);
        EXPECT_EQ (tooltip.getBounds(), expected);
        EXPECT_EQ (e.getTooltipBounds(), expected);
        // The text is the formatted display value, so it follows the widget and the processor's
        // formatting.
        EXPECT_EQ (tooltip.text, formatParameterValue (processor, widget->getDisplayValue(), row.index));
        EXPECT_FALSE (tooltip.text.isEmpty());

        // Ending the gesture hides the tooltip and empties the bounds the editor reports.
        e.gestureEnded (widget, row.index);
        EXPECT_FALSE (tooltip.showing);
        EXPECT_TRUE (e.getTooltipBounds().isEmpty());
    }

    // Colours and radius are fixed whatever parameter the tooltip last showed.
    EXPECT_EQ (tooltip.fillColour, juce::Colour (0xff283c49));
    EXPECT_EQ (tooltip.textColour, juce::Colour (0xffffffff));
    EXPECT_EQ (tooltip.cornerRadius, 10.0f);
}

TEST_F (EditorGestures, TriangleSliderTooltipMovesLeftNearTheTop)
{
    auto& e = openEditor();
    auto* slider = e.getParameterWidget (Param::oscillatorGain);
    e.gestureBegan (slider, Param::oscillatorGain);
    // Where gestureBegan put the tooltip; each case is compared with this shifted left.
    const auto placed = e.getTooltipBounds();

    struct ShiftCase
    {
        float value;
        int shift;
    };

    // (value - 0.95) / 0.050000012 * -30, truncated toward zero, in single precision.
    const ShiftCase cases[] = { { 0.5f, 0 }, { 0.95f, 0 }, { 0.96f, -5 }, { 0.975f, -15 }, { 0.99f, -24 }, { 1.0f, -30 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        // One call both moves the tooltip and sets the parameter, as a drag step would.
        e.parameterChanged (slider, Param::oscillatorGain, c.value);
        EXPECT_EQ (e.getValueTooltip().getBounds(), placed.translated (c.shift, 0));
        EXPECT_FLOAT_EQ (parameter (Param::oscillatorGain).getValue(), c.value);
    }

    e.gestureEnded (slider, Param::oscillatorGain);

    // A wheel step with no gesture open takes the empty bounds.
    e.parameterChanged (slider, Param::oscillatorGain, 0.5f);
    EXPECT_TRUE (e.getValueTooltip().getBounds().isEmpty());
}

TEST_F (EditorGestures, SoloShowsNoTooltipButIsAGestureAndRecolours)
{
    auto& e = openEditor();
    auto* checkbox = dynamic_cast<QVCheckbox*> (e.getParameterWidget (Param::trigSolo));
    ASSERT_NE (checkbox, nullptr);
    HostParameterRecorder host (parameter (Param::trigSolo));

    auto& button = checkbox->switchButton;
    // Press and release on the switch itself, not the checkbox, as a real click lands.
    button.mouseDown (mouseAt (button, { 10, 10 }));
    button.mouseUp (mouseAt (button, { 10, 10 }));

    const std::vector<HostKind> expected { HostKind::begin, HostKind::value, HostKind::end };
    ASSERT_EQ (host.kinds(), expected);
    // The click turns solo on, and the editor follows that state without ever showing a tooltip.
    EXPECT_EQ (parameter (Param::trigSolo).getValue(), 1.0f);
    EXPECT_FALSE (e.getValueTooltip().showing);
    EXPECT_EQ (e.getValueTooltip().text, "");
    EXPECT_TRUE (e.isSoloActive());
}

TEST_F (EditorGestures, MonoWidthHasNoTooltipButReachesHostAndMeter)
{
    // The layout is set before the editor opens, so it is built in the mono state.
    ASSERT_TRUE (processor.setBusesLayout (busesFor (Layout::monoToMono)));
    auto& e = openEditor();
    auto* slider = e.getParameterWidget (Param::noiseStereoWidth);
    HostParameterRecorder host (parameter (Param::noiseStereoWidth));

    e.gestureBegan (slider, Param::noiseStereoWidth);
    EXPECT_FALSE (e.getValueTooltip().showing);
    // The value still reaches the host and the width meter even though nothing is shown for it.
    e.parameterChanged (slider, Param::noiseStereoWidth, 0.25f);
    e.gestureEnded (slider, Param::noiseStereoWidth);

    const std::vector<HostKind> expected { HostKind::begin, HostKind::value, HostKind::end };
    EXPECT_EQ (host.kinds(), expected);
    EXPECT_FLOAT_EQ (parameter (Param::noiseStereoWidth).getValue(), 0.25f);
    EXPECT_FLOAT_EQ (e.getWidthMeter().value, 0.25f); // max (0.25, 1 - 1)
}

TEST_F (EditorGestures, FilterParametersRedesignTheirViews)
{
    auto& e = openEditor();

    // Converts a plain frequency to the normalised value widgets send, as a knob turn would.
    const auto lowCut = valueToNormalised (Param::oscillatorLowCutFrequency, 100.0f);
    e.parameterChanged (e.getParameterWidget (Param::oscillatorLowCutFrequency), Param::oscillatorLowCutFrequency, lowCut);
    EXPECT_NEAR (e.getOscFilterView().cutoffFrequency, 100.0, 0.01);

    e.parameterChanged (e.getParameterWidget (Param::noiseLowCutFrequency), Param::noiseLowCutFrequency, valueToNormalised (Param::noiseLowCutFrequency, 500.0f));
    e.parameterChanged (e.getParameterWidget (Param::noiseHighCutFrequency), Param::noiseHighCutFrequency, valueToNormalised (Param::noiseHighCutFrequency, 5000.0f));
    // Tolerances grow with frequency, allowing for the round trip through the normalised value.
    EXPECT_NEAR (e.getNoiseFilterView().getLowFrequency(), 500.0, 0.1);
    EXPECT_NEAR (e.getNoiseFilterView().getHighFrequency(), 5000.0, 0.5);
}

TEST_F (EditorGestures, TheLockButtonFlipsTheProcessorsLockAndNoParameter)
{
    auto& e = openEditor();
    std::vector<float> before;

    for (auto* p : processor.getParameters())
        before.push_back (p->getValue());

    std::vector<std::unique_ptr<HostParameterRecorder>> hosts;

    for (auto* p : processor.getParameters())
        hosts.push_back (std::make_unique<HostParameterRecorder> (*p));

    // The editor hands the button out as const; the cast lets the test click it.
    auto& lock = const_cast<TrigLockButton&> (e.getTrigLockButton());
    lock.mouseDown (mouseAt (lock, { 5, 5 }));
    lock.mouseUp (mouseAt (lock, { 5, 5 }));
    EXPECT_TRUE (processor.trigLock.load());

    lock.mouseDown (mouseAt (lock, { 5, 5 }));
    lock.mouseUp (mouseAt (lock, { 5, 5 }));
    EXPECT_FALSE (processor.trigLock.load());

    // No recorder heard anything and every parameter is unchanged: the lock lives on the
    // processor, outside the parameters.
    for (size_t i = 0; i < hosts.size(); ++i)
    {
        EXPECT_TRUE (hosts[i]->events.empty()) << i;
        EXPECT_EQ (processor.getParameters()[(int) i]->getValue(), before[i]) << i;
    }

    // A host-state save after a click stores the flag.
    lock.mouseDown (mouseAt (lock, { 5, 5 }));
    lock.mouseUp (mouseAt (lock, { 5, 5 }));
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    // Clearing the flag first shows that setStateInformation is what brings it back.
    processor.trigLock.store (false);
    processor.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_TRUE (processor.trigLock.load());
}

TEST_F (EditorGestures, PresetDataIsANewPresetFormBlockEachTime)
{
    auto& e = openEditor();
    auto a = e.getPresetData();
    auto b = e.getPresetData();
    ASSERT_NE (a.get(), b.get());
    // Fresh blocks each call, same 81 bytes while nothing changes.
    EXPECT_EQ (a->getSize(), 81u);
    EXPECT_EQ (*a, *b);

    parameter (Param::outputGain).setValueNotifyingHost (0.8f);
    auto changed = e.getPresetData();
    parameter (Param::outputGain).setValueNotifyingHost (0.1f);
    // Restoring the block taken at 0.8 overrides the later 0.1.
    e.setPresetData (changed->getData(), (int) changed->getSize());
    EXPECT_FLOAT_EQ (parameter (Param::outputGain).getValue(), 0.8f);
    // Overlays such as the preset form are parented to the editor itself.
    EXPECT_EQ (e.getOverlayParent(), &e);
}

TEST_F (EditorGestures, ClosingTheWindowMidDragEndsOnlyTheOpenGesture)
{
    auto& e = openEditor();
    tick();
    HostParameterRecorder finished (parameter (Param::trigFrequency));
    HostParameterRecorder dragged (parameter (Param::outputGain));

    // This gesture finishes before the window closes, so it must get no second end.
    pressDragRelease (*e.getParameterWidget (Param::trigFrequency), { 21, 21 }, { { 21, 11 } });
    auto& knob = *e.getParameterWidget (Param::outputGain);
    knob.mouseDown (mouseAt (knob, { 21, 21 }));
    knob.mouseDrag (mouseAt (knob, { 21, 21 }, { 21, 11 }));

    // Destroying the editor mid-drag must close the open gesture with exactly one end.
    editor.reset();

    const std::vector<HostKind> oneGesture { HostKind::begin, HostKind::value, HostKind::end };
    EXPECT_EQ (finished.kinds(), oneGesture);
    EXPECT_EQ (dragged.kinds(), oneGesture);
}

TEST_F (EditorGestures, AWidgetEnabledBetweenPressAndReleaseSendsTheHostNoEnd)
{
    auto& e = openEditor();
    tick();
    HostParameterRecorder host (parameter (Param::outputGain));
    auto& knob = *e.getParameterWidget (Param::outputGain);

    // Pressing while disabled starts no gesture, so the release after enabling must not send an
    // end either.
    knob.setEnabled (false);
    knob.mouseDown (mouseAt (knob, { 21, 21 }));
    knob.setEnabled (true);
    knob.mouseUp (mouseAt (knob, { 21, 21 }));
    EXPECT_TRUE (host.kinds().empty());

    // The next drag is a whole gesture, and closing the window adds nothing to it.
    pressDragRelease (knob, { 21, 21 }, { { 21, 11 } });
    editor.reset();
    const std::vector<HostKind> oneGesture { HostKind::begin, HostKind::value, HostKind::end };
    EXPECT_EQ (host.kinds(), oneGesture);
}

TEST_F (EditorGestures, TheTooltipStaysInTheEditorWhenTheEditorIsNotTheWindowsOnlyChild)
{
    // As in the Standalone app: a window whose content component holds the editor below a bar.
    juce::Component window;
    juce::Component content;
    window.setBounds (0, 0, 1040, 400);
    content.setBounds (8, 24, 1024, 370);
    window.addAndMakeVisible (content);

    // The tooltip is measured first with the editor standing alone, to compare against once it is
    // nested.
    auto& e = openEditor();
    auto* widget = e.getParameterWidget (Param::outputGain);
    e.gestureBegan (widget, Param::outputGain);
    const auto alone = e.getValueTooltip().getBounds();
    e.gestureEnded (widget, Param::outputGain);

    content.addAndMakeVisible (e);
    // Places the editor 35 pixels down inside content, which itself sits at (8, 24) in the window.
    e.setTopLeftPosition (0, 35);
    e.gestureBegan (widget, Param::outputGain);

    // The tooltip stays the editor's child with the same bounds, so the nesting offsets do not
    // move it.
    EXPECT_EQ (e.getValueTooltip().getParentComponent(), &e);
    EXPECT_EQ (e.getValueTooltip().getBounds(), alone);
    EXPECT_EQ (e.getTooltipBounds(), alone);

    e.gestureEnded (widget, Param::outputGain);
    // Detaches the fixture's editor from content before the local components go out of scope.
    content.removeChildComponent (&e);
}
