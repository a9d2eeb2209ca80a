// The built plug-in's editor in torvek-host's window on a virtual display: real pointer events
// (xdotool) move its knobs, and the host sees the gestures and values through its own parameter
// listeners, as a DAW would.

#include "DesktopTest.h"

using namespace torvek::test;

namespace
{
    class HostedEditorWindow : public DesktopTest, public ::testing::WithParamInterface<PluginFormat>
    {
    };

    /** The report lines from `first` on. */
    std::vector<ReportLine> reportFrom (const HostedEditor& editor, int first)
    {
        std::vector<ReportLine> result;
        const auto lines = editor.lines();

        for (int i = first; i < lines.size(); ++i)
            result.push_back (ReportLine::parse (lines[i]));

        return result;
    }

    /** Where kind/id first occurs in the report, -1 when it does not. */
    int find (const std::vector<ReportLine>& report, const juce::String& kind, const juce::String& id, int from = 0)
    {
        for (auto i = (size_t) from; i < report.size(); ++i)
            if (report[i].kind == kind && report[i].id == id)
                return (int) i;

        return -1;
    }

    /** The last value reported for id, or -1. */
    double lastValue (const std::vector<ReportLine>& report, const juce::String& id)
    {
        double value = -1.0;

        for (const auto& line : report)
            if (line.kind == "value" && line.id == id)
                value = line.value;

        return value;
    }

    /** Makes a pointer gesture until the area changes on screen from `before`. JUCE 7.0.5's LV2
        hosting now and then loses pointer events aimed at the embedded editor (nothing moves on
        screen), so a gesture that changed nothing is made again, three times at most. */
    template <typename Gesture>
    bool gestureChanges (const VirtualDisplay& display, const juce::String& window, Gesture gesture, const juce::File& before,
                         juce::Rectangle<int> area, const juce::File& after)
    {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            if (gesture() && display.waitForChange (window, before, area, after, 20, 5.0))
                return true;

            std::cout << "note: a pointer gesture changed nothing on screen; it is made again" << std::endl;
        }

        return false;
    }

    /** JUCE 7's LV2 hosting carries values from the editor but no gestures: its parameters are
        LV2 properties, and LV2 has gestures for control ports only. */
    bool reportsGestures (PluginFormat format) { return format == PluginFormat::vst3; }
}

TEST_P (HostedEditorWindow, OpensAndPassesKnobGesturesAndValuesToTheHost)
{
    const auto format = GetParam();

    // JUCE 7.0.5's LV2 hosting now and then never applies the size the embedded editor asks for:
    // the window keeps its first 128 x 128, or it takes the editor's size while the embedding
    // window inside it stays 1 x 1 and nothing of the editor shows (more often under a window
    // manager that places and focuses windows itself). The host is then started again.
    std::unique_ptr<HostedEditor> hosted;
    juce::String showing;

    for (int attempt = 0; attempt < 3; ++attempt)
    {
        hosted = std::make_unique<HostedEditor> (display, scratch, format);
        showing = hosted->waitUntilShowing (EditorLayout::surface, 20.0);

        // The window has the editor's size; what is on screen is the editor's artwork, not an
        // empty window, and once it is painted the editor takes the pointer.
        if (showing.isEmpty() && ! display.grabWhenPainted (hosted->getWindow(), scratch.file ("editor.png"), colourfulGrab))
            showing = "the window stays flat";

        // A window of the wrong size is started again in either format, a flat one in LV2 only.
        const bool again = showing.startsWith ("the window stays ") && (format == PluginFormat::lv2 || ! showing.endsWith ("flat"));

        if (! again)
            break;

        std::cout << "note: " << showing << "; the host is started again" << std::endl;
        hosted.reset();
    }

    ASSERT_EQ (showing, "");
    auto& editor = *hosted;

    const auto window = editor.getWindow();

    const auto outputGainBefore = editor.getValue ("OutputGain");
    const auto trigFrequencyDefault = editor.getValue ("TrigFrequency");
    ASSERT_TRUE (outputGainBefore && trigFrequencyDefault) << editor.describeOutput();

    // Output Gain: a vertical drag upwards raises it, on screen and in the host.
    const int beforeDrag = editor.lines().size();
    const auto knob = EditorLayout::outputGainKnob.getCentre();
    const auto drag = [&] { return display.drag (window, knob, knob.translated (0, -60)); };
    ASSERT_TRUE (gestureChanges (display, window, drag, scratch.file ("editor.png"), EditorLayout::outputGainKnob, scratch.file ("dragged.png")))
        << "the knob does not move when dragged";

    const auto endOfDrag = reportsGestures (format) ? "gesture-end OutputGain" : "value OutputGain ";
    ASSERT_NE (editor.waitForLine (endOfDrag, beforeDrag), "") << "the knob moved, but the host saw no drag:\n" << editor.describeOutput();

    auto report = reportFrom (editor, beforeDrag);
    EXPECT_GT (lastValue (report, "OutputGain"), *outputGainBefore + 0.01) << editor.describeOutput();

    if (reportsGestures (format))
    {
        const int begin = find (report, "gesture-begin", "OutputGain");
        const int value = find (report, "value", "OutputGain");
        const int end = find (report, "gesture-end", "OutputGain");
        EXPECT_TRUE (begin >= 0 && begin < value && value < end) << "the values must come inside the gesture:\n" << editor.describeOutput();
    }

    // Trig Frequency: moved away from its default by the host, reset by a double click once
    // the knob shows the new value.
    const auto knobAtDefault = scratch.file ("knob-at-default.png");
    ASSERT_TRUE (display.grabWhenPainted (window, knobAtDefault, colourfulGrab));
    editor.send ("set TrigFrequency 0.8");
    ASSERT_NE (editor.waitForLine ("parameter TrigFrequency ", beforeDrag), "");
    ASSERT_TRUE (display.waitForChange (window, knobAtDefault, EditorLayout::trigFrequencyKnob, scratch.file ("knob-moved.png"))
                 && display.waitForStill (window, EditorLayout::trigFrequencyKnob, scratch.file ("knob-moved.png")))
        << "the knob does not show the value the host set";

    const int beforeReset = editor.lines().size();
    const auto knobMoved = scratch.file ("knob-moved.png");
    const auto doubleClick = [&] { return display.click (window, EditorLayout::trigFrequencyKnob.getCentre(), 2); };
    ASSERT_TRUE (gestureChanges (display, window, doubleClick, knobMoved, EditorLayout::trigFrequencyKnob, scratch.file ("reset.png")))
        << "the knob does not move when double-clicked";

    const auto endOfReset = reportsGestures (format) ? "gesture-end TrigFrequency" : "value TrigFrequency ";
    ASSERT_NE (editor.waitForLine (endOfReset, beforeReset), "") << "the knob moved, but the host saw no reset:\n" << editor.describeOutput();

    report = reportFrom (editor, beforeReset);
    EXPECT_NEAR (lastValue (report, "TrigFrequency"), *trigFrequencyDefault, 1.0e-4) << editor.describeOutput();

    if (reportsGestures (format))
    {
        EXPECT_LT (find (report, "gesture-begin", "TrigFrequency"), find (report, "gesture-end", "TrigFrequency"));
    }

    const auto& run = editor.quit();
    EXPECT_TRUE (run.succeeded()) << run.describe() << "\n" << run.tail() << run.errors;
    EXPECT_TRUE (run.output.trimEnd().endsWith ("exit quit"));
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedEditorWindow, ::testing::Values (PluginFormat::vst3, PluginFormat::lv2),
                          [] (const auto& test) { return std::string (formatName (test.param)); });
