/*
 * Checks the editor's fixed layout: a 1024x335 window whose only child is a widget container, over
 * a background drawn at twice its size. childTable gives every container child's rectangle and
 * z-order; childNamed turns a table name into the editor's component, first through parameter
 * names, then through named accessors. Other tests check widget types per parameter, dimming for
 * mono output, reopening over kept processor state, creation through the processor's editor
 * factory, and which component can take keyboard focus.
 */
#include "EditorTestSupport.h"

#include "engine/ParameterSpecs.h"
#include "engine/ProcessorHarness.h"

using namespace torvek;
using namespace torvek::test;

namespace
{
    struct ChildRow
    {
        const char* name;
        // Bounds are in the container's coordinates, which match the editor's, since the container
        // fills it.
        int z; // place in the widget container's z-order, 1 = bottom
        juce::Rectangle<int> bounds;
    };

    /** Every child of the widget container, in z-order from the bottom. */
    const ChildRow childTable[] = {
        { "Trig Frequency", 1, { 349, 184, 42, 42 } },
        { "Trig Width", 2, { 349, 256, 42, 42 } },
        { "Trig Floor", 3, { 328, 18, 36, 149 } },
        { "Trig Level", 4, { 382, 18, 36, 149 } },
        { "Trig Solo", 5, { 92, 3, 50, 26 } },
        { "Oscillator Attack Time", 6, { 405, 27, 98, 145 } },
        { "Oscillator Release Time", 7, { 461, 27, 98, 145 } },
        { "Oscillator Frequency", 8, { 566, 16, 42, 42 } },
        { "Oscillator Low Cut Frequency", 9, { 652, 88, 42, 42 } },
        { "Oscillator Pitch Drop", 10, { 566, 88, 42, 42 } },
        { "Noise Attack Time", 11, { 405, 196, 98, 145 } },
        { "Noise Release Time", 12, { 461, 196, 98, 145 } },
        { "Noise Stereo Width", 13, { 537, 216, 98, 124 } },
        { "widthMeter", 14, { 542, 197, 86, 18 } },
        { "Noise Low Cut Frequency", 15, { 652, 256, 42, 42 } },
        { "Noise High Cut Frequency", 16, { 728, 256, 42, 42 } },
        { "oscillatorGainMeter", 17, { 789, 34, 12, 133 } },
        { "Oscillator Gain", 18, { 816, 18, 36, 149 } },
        { "noiseGainMeter", 19, { 789, 202, 12, 133 } },
        { "Noise Gain", 20, { 816, 186, 36, 149 } },
        { "Output Gain", 21, { 968, 256, 42, 42 } },
        { "trigLockButton", 22, { 858, 111, 95, 18 } },
        { "spectrum", 23, { 0, 168, 322, 167 } },
        { "scaleLabel", 24, { 6, 176, 0, 0 } }, // no image without an archive
        { "inputHistograph", 25, { 0, 34, 300, 116 } },
        { "triggerHistograph", 26, { 0, 34, 300, 116 } },
        { "oscFilterView", 27, { 648, 2, 122, 70 } },
        { "noiseFilterView", 28, { 648, 170, 122, 70 } },
        { "outputMeter", 29, { 937, 251, 18, 73 } },
        { "preset bar", 30, { 859, 88, 150, 20 } },
        { "oscilloscope", 31, { 844, 0, 180, 335 } },
    };

    // Parameter names are tried first; any other unknown name returns nullptr, which the test's
    // ASSERT_NE reports.
    const juce::Component* childNamed (TorvekAudioProcessorEditor& editor, const juce::String& name)
    {
        for (int row = 0; row < numParameters; ++row)
            if (name == parameterSpecs[(size_t) row].name)
                return editor.getParameterWidget (row);

        if (name == "widthMeter") return &editor.getWidthMeter();
        if (name == "oscillatorGainMeter") return &editor.getOscillatorGainMeter();
        if (name == "noiseGainMeter") return &editor.getNoiseGainMeter();
        if (name == "trigLockButton") return &editor.getTrigLockButton();
        if (name == "spectrum") return &editor.getSpectrum();
        if (name == "scaleLabel") return &editor.getScaleLabel();
        if (name == "inputHistograph") return &editor.getInputHistograph();
        if (name == "triggerHistograph") return &editor.getTriggerHistograph();
        if (name == "oscFilterView") return &editor.getOscFilterView();
        if (name == "noiseFilterView") return &editor.getNoiseFilterView();
        if (name == "outputMeter") return &editor.getOutputMeter();
        if (name == "preset bar") return &editor.getPresetBar();
        if (name == "oscilloscope") return &editor.getOscilloscope();
        return nullptr;
    }

    // Counts pixels within tolerance of the colour as colourDistance measures it.
    int countPixelsNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
    {
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (colourDistance (image.getPixelAt (x, y), colour) <= tolerance)
                    ++count;

        return count;
    }
}

using EditorStructure = EditorTest;

TEST_F (EditorStructure, IsTheFixedWindowOverABackgroundAtTwiceItsSize)
{
    auto& e = openEditor();

    EXPECT_EQ (e.getWidth(), 1024);
    EXPECT_EQ (e.getHeight(), 335);
    EXPECT_EQ (e.getWidgetContainer().getBounds(), e.getLocalBounds());
    EXPECT_EQ (e.getWidgetContainer().getParentComponent(), &e);
    // The container holds every widget; the editor itself has no other child.
    EXPECT_EQ (e.getNumChildComponents(), 1);

    const auto* image = e.getBackground().getRenderedImage();
    ASSERT_NE (image, nullptr);
    EXPECT_EQ (image->getWidth(), 2048);
    EXPECT_EQ (image->getHeight(), 670);
    EXPECT_EQ (e.getBackground().getFillColour(), juce::Colour (0xffbdb76b));

    // Without an archive nothing covers the fill but the title line.
    EXPECT_EQ (image->getPixelAt (20, 20), juce::Colour (0xffbdb76b));
    EXPECT_EQ (image->getPixelAt (1000, 600), juce::Colour (0xffbdb76b));

    // The title line, cream and right-aligned in (844, 32, 168, 9), ending at x 1012.
    const juce::Rectangle<int> titleBox (2 * 844, 2 * 32, 2 * 168, 2 * 9);
    // The doubled title box is (1688, 64, 336, 18); more than 40 pixels must be near the cream
    // colour.
    EXPECT_GT (countPixelsNear (*image, titleBox, juce::Colour (0xffede6d9), 40), 40);
    // Just right of the title's end, x 2026 for 22 pixels and y 60 for 26, all 572 pixels are
    // exactly the fill.
    EXPECT_EQ (countPixelsNear (*image, { 2 * 1013, 2 * 30, 2 * 11, 2 * 13 }, juce::Colour (0xffbdb76b), 0), 2 * 11 * 2 * 13);

    // The window shows that picture at half size.
    const auto window = render();
    // The rendered window shows the background at half size, so (10, 10) maps to (20, 20) in the
    // image.
    EXPECT_EQ (window.getPixelAt (10, 10), juce::Colour (0xffbdb76b));
}

TEST_F (EditorStructure, EveryChildHasItsRectangleAndItsPlaceInTheZOrder)
{
    auto& e = openEditor();
    auto& container = e.getWidgetContainer();

    // 31 rows, so an extra or missing child fails here before the per-row checks.
    ASSERT_EQ (container.getNumChildComponents(), (int) std::size (childTable));

    for (const auto& row : childTable)
    {
        SCOPED_TRACE (row.name);
        const auto* child = childNamed (e, row.name);
        ASSERT_NE (child, nullptr);
        // getIndexOfChildComponent counts from 0 at the bottom, the table from 1.
        EXPECT_EQ (container.getIndexOfChildComponent (child), row.z - 1);
        EXPECT_EQ (child->getBounds(), row.bounds);
        EXPECT_TRUE (child->isVisible());
    }

    // The overlay is placed but not a child until revealed.
    auto& view = e.getPresetManagerController().getView();
    EXPECT_EQ (view.getBounds(), juce::Rectangle<int> (654, 35, 370, 270));
    // Not parented until revealed, so it is not counted among the container's children.
    EXPECT_EQ (view.getParentComponent(), nullptr);

    // A second layout gives the same bounds and a new background.
    e.getBackground().getDynamicImage()->setPixel (0, 0, 0xff00ff00);
    e.resized();
    EXPECT_EQ (e.getBackground().getRenderedImage()->getPixelAt (0, 0), juce::Colour (0xffbdb76b));

    for (const auto& row : childTable)
        EXPECT_EQ (childNamed (e, row.name)->getBounds(), row.bounds) << row.name;
}

TEST_F (EditorStructure, WidgetsAreBoundToTheirRowsWithTheEditorAsDelegate)
{
    auto& e = openEditor();

    for (int row = 0; row < numParameters; ++row)
    {
        SCOPED_TRACE (parameterSpecs[(size_t) row].name);
        auto* widget = e.getParameterWidget (row);
        ASSERT_NE (widget, nullptr);
        EXPECT_EQ (widget->getParameterIndex(), row);
        EXPECT_EQ (widget->getDelegate(), &e);
    }

    // One entry per row 0 to 17; the loop reads them for every row up to numParameters.
    const bool knobs[] = { true, true, false, false, false, false, false, true, true, true, false, false, false, true, true, false, false, true };
    const bool triangles[] = { false, false, true, true, false, false, false, false, false, false, true, false, false, false, false, false, true, false };

    for (int row = 0; row < numParameters; ++row)
    {
        auto* widget = e.getParameterWidget (row);
        EXPECT_EQ (dynamic_cast<TorvekKnob*> (widget) != nullptr, knobs[row]) << row;
        EXPECT_EQ (dynamic_cast<TorvekTriangleSlider*> (widget) != nullptr, triangles[row]) << row;
    }

    EXPECT_NE (dynamic_cast<QVCheckbox*> (e.getParameterWidget (Param::trigSolo)), nullptr);
    // Indexes outside the rows give nullptr rather than a widget.
    EXPECT_EQ (e.getParameterWidget (-1), nullptr);
    EXPECT_EQ (e.getParameterWidget (18), nullptr);
}

TEST_F (EditorStructure, MonoOutputDimsTheWidthSliderAndDisablesItsMeter)
{
    // Mono output dims the width slider and disables its meter but leaves the meter visible.
    ASSERT_TRUE (processor.setBusesLayout (busesFor (Layout::monoToMono)));
    auto& e = openEditor();

    auto* widthSlider = dynamic_cast<TorvekSlider*> (e.getParameterWidget (Param::noiseStereoWidth));
    ASSERT_NE (widthSlider, nullptr);
    EXPECT_TRUE (widthSlider->isDimmed());
    EXPECT_FALSE (e.getWidthMeter().isEnabled());
    EXPECT_TRUE (e.getWidthMeter().isVisible());

    ASSERT_TRUE (processor.setBusesLayout (busesFor (Layout::stereoToStereo)));
    // The editor picks up the new layout by the next tick, not at the moment it changes.
    tick();
    EXPECT_FALSE (widthSlider->isDimmed());
    EXPECT_TRUE (e.getWidthMeter().isEnabled());

    ASSERT_TRUE (processor.setBusesLayout (busesFor (Layout::monoToMono)));
    tick();
    EXPECT_TRUE (widthSlider->isDimmed());
    EXPECT_FALSE (e.getWidthMeter().isEnabled());
}

TEST_F (EditorStructure, ReopeningBuildsANewEditorOverTheSameProcessorState)
{
    processor.trigLock.store (true);
    parameter (Param::outputGain).setValueNotifyingHost (0.25f);

    // Each call opens a new editor; every one must read the lock and gain from the processor.
    for (int i = 0; i < 3; ++i)
    {
        auto& e = openEditor();
        EXPECT_TRUE (e.getTrigLockButton().on);
        tick();
        EXPECT_FLOAT_EQ (e.getParameterWidget (Param::outputGain)->getValue(), 0.25f);
    }

    editor.reset();
    // Destroying the editor leaves the processor's lock and parameter values as they were.
    EXPECT_TRUE (processor.trigLock.load());
    EXPECT_FLOAT_EQ (parameter (Param::outputGain).getValue(), 0.25f);
}

TEST_F (EditorStructure, HostsGetThisEditor)
{
    // The factory makes the editor with no asset folder; the processor builds its editor through
    // it.
    TorvekAudioProcessor::EditorFactory factory = [] (TorvekAudioProcessor& p) -> juce::AudioProcessorEditor* { return new TorvekAudioProcessorEditor (p, noAssetFolder()); };
    TestProcessor withEditor (factory);
    ASSERT_TRUE (withEditor.hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> made (withEditor.createEditorIfNeeded());
    ASSERT_NE (dynamic_cast<TorvekAudioProcessorEditor*> (made.get()), nullptr);
    EXPECT_EQ (made->getWidth(), 1024);
    made.reset();
    // Once the editor is destroyed, the processor no longer reports it as active.
    EXPECT_EQ (withEditor.getActiveEditor(), nullptr);
}

TEST_F (EditorStructure, OnlyTheSaveAsNameFieldTakesTheKeyboardFocus)
{
    // When the window gets the focus back, JUCE hands the keyboard focus to whatever held it when
    // the window lost it: any other part that could hold it would take the keys typed into the
    // name field after a click on it (window managers that focus on click take the window's
    // focus away just before the click lands).
    auto& e = openEditor();
    auto& view = e.getPresetManagerController().getView();
    view.revealPresetManager();
    view.saveAsClicked();
    ASSERT_NE (view.getSaveAsForm().getParentComponent(), nullptr);

    juce::Array<juce::Component*> takers;
    // Walks the whole tree under the editor, including the revealed preset form, collecting every
    // component that asks for keyboard focus.
    std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
    {
        if (c.getWantsKeyboardFocus())
            takers.add (&c);

        for (auto* child : c.getChildren())
            collect (*child);
    };
    collect (e);

    // Exactly one taker, and it must be the name field.
    ASSERT_EQ (takers.size(), 1);
    EXPECT_EQ (takers[0], &view.getSaveAsForm().nameField);
}
