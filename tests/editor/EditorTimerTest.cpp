/*
 * Drives the editor's timer tick by hand and checks that it carries everything from the processor
 * to the views within one call: host-set parameter values, meter slots raised on the audio side,
 * samples waiting in the FIFO, the lock flag, and the solo state. Each test opens a fresh editor
 * with no asset archive through the EditorTest fixture. State reads reach the views through the
 * change callback instead of the tick, and a broadcast from setStateInformation needs the message
 * loop to run before the editor sees it.
 */
#include "EditorTestSupport.h"

#include "engine/ParameterSpecs.h"

#include <cmath>

using namespace torvek;
using namespace torvek::test;

using EditorTimer = EditorTest;

TEST_F (EditorTimer, HostAutomationReachesEveryWidgetWithinOneTickAndNothingGoesBack)
{
    auto& e = openEditor();
    // A first tick settles the widgets on the starting values, so the second tick is the one that
    // must carry the new ones.
    tick();

    std::vector<std::unique_ptr<HostParameterRecorder>> hosts;

    for (int row = 0; row < numParameters; ++row)
    {
        // What a host's automation does: values set from outside, one per parameter.
        parameter (row).setValueNotifyingHost (row == Param::trigSolo ? 1.0f : 0.125f + 0.04f * (float) row);
        // The recorder is attached after the value is set, so it records only what the editor
        // sends back during the tick.
        hosts.push_back (std::make_unique<HostParameterRecorder> (parameter (row)));
    }

    tick();

    for (int row = 0; row < numParameters; ++row)
    {
        SCOPED_TRACE (parameterSpecs[(size_t) row].name);
        EXPECT_FLOAT_EQ (e.getParameterWidget (row)->getValue(), parameter (row).getValue());
        // No events means the tick pushed nothing back to the host: no echoed value and no gesture
        // begin or end.
        EXPECT_TRUE (hosts[(size_t) row]->events.empty());
    }

    auto* checkbox = dynamic_cast<QVCheckbox*> (e.getParameterWidget (Param::trigSolo));
    ASSERT_NE (checkbox, nullptr);
    EXPECT_TRUE (checkbox->switchButton.on);
    EXPECT_TRUE (e.isSoloActive());
}

TEST_F (EditorTimer, MeterSlotsAreTakenAndFedToTheViews)
{
    auto& e = openEditor();
    auto& slots = processor.meterSlots;

    slots.inputPeak.raise (1.0f);
    slots.triggerPeak.raise (0.1f);
    slots.outputPower.raise (0.5f);
    slots.oscillatorPeak.raise (1.0f);
    slots.noisePeak.raise (0.01f);
    slots.scopeOscillatorPeak.raise (0.75f);
    tick();

    // Each slot reads 0 after the tick, which shows the editor already took every peak during that
    // tick.
    for (auto* slot : { &slots.inputPeak, &slots.triggerPeak, &slots.outputPower, &slots.oscillatorPeak, &slots.noisePeak, &slots.scopeOscillatorPeak })
        EXPECT_EQ (slot->take(), 0.0f);

    // The histograph keeps 150 values. The newest is 20·log10(1) = 0 dB, the trigger's newest is
    // 20·log10(0.1) = -20 dB, and the oldest still sits at the -80 dB floor.
    ASSERT_EQ (e.getInputHistograph().getCount(), 150);
    EXPECT_FLOAT_EQ (e.getInputHistograph().getValues().back(), 0.0f);
    EXPECT_NEAR (e.getTriggerHistograph().getValues().back(), -20.0f, 1e-4f);
    EXPECT_FLOAT_EQ (e.getInputHistograph().getValues().front(), -80.0f);
    // An output power of 0.5 shows as 20·log10(0.5), about -6.02 dB.
    EXPECT_NEAR (e.getOutputMeter().value, 20.0f * std::log10 (0.5f), 1e-4f);
    EXPECT_NEAR (e.getOscillatorGainMeter().levelRamp.getTarget(), 0.0f, 1e-4f);
    // A noise peak of 0.01 gives a target of 20·log10(0.01) = -40 dB, while the oscillator's peak
    // of 1 gives 0 dB.
    EXPECT_NEAR (e.getNoiseGainMeter().levelRamp.getTarget(), -40.0f, 1e-4f);
    // The scope takes the peak as a linear amplitude, not in decibels.
    EXPECT_FLOAT_EQ (e.getOscilloscope().amplitudeRamp.getTarget(), 0.75f);

    // Falling: the histograph by 1.3 per tick from -0.013 dB, the meters by 1 dB per tick.
    tick();
    EXPECT_FLOAT_EQ (e.getInputHistograph().getValues().back(), -0.013f);
    // With no new peak the output meter drops from about -6.02 to -7.02 dB.
    EXPECT_NEAR (e.getOutputMeter().value, 20.0f * std::log10 (0.5f) - 1.0f, 1e-4f);
    EXPECT_NEAR (e.getOscillatorGainMeter().levelRamp.getTarget(), -1.0f, 1e-4f);
    tick();
    // -0.013 × 1.3 = -0.0169, so the histograph's fall grows geometrically rather than by a fixed
    // step.
    EXPECT_FLOAT_EQ (e.getInputHistograph().getValues().back(), -0.013f * 1.3f);
}

TEST_F (EditorTimer, GainMeterMarkerSitsOnTheSliderThumbCentre)
{
    auto& e = openEditor();
    // The oscillator gain goes to the top of its range and the noise gain to the bottom, so the
    // markers land on the two ends of the sliders.
    parameter (Param::oscillatorGain).setValueNotifyingHost (1.0f);
    parameter (Param::noiseGain).setValueNotifyingHost (0.0f);
    tick();

    // No archive: the thumb has no height, so the marker is the slider's top or bottom in the
    // meter's coordinates (slider y 18, meter y 34; slider y 186 and height 149, meter y 202).
    EXPECT_FLOAT_EQ (e.getOscillatorGainMeter().markerY, -16.0f);
    EXPECT_FLOAT_EQ (e.getOscillatorGainMeter().sliderValue, 1.0f);
    // 186 + 149 - 202 = 133, which is 149 - 16.
    EXPECT_FLOAT_EQ (e.getNoiseGainMeter().markerY, 149.0f - 16.0f);
    EXPECT_FLOAT_EQ (e.getNoiseGainMeter().sliderValue, 0.0f);
}

TEST_F (EditorTimer, TheFifoIsDrainedIntoTheSpectrum)
{
    auto& e = openEditor();
    // Preparing after the editor is open means the editor must pick up samples that arrive later.
    processor.prepareToPlay (44100.0, 512);

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    // 40 blocks of 512 samples give 20480 samples of a 1 kHz sine at amplitude 0.5. The sample
    // index block × 512 + i keeps the phase continuous across blocks.
    for (int block = 0; block < 40; ++block)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (ch, i, 0.5f * std::sin (2.0f * juce::MathConstants<float>::pi * 1000.0f * (float) (block * 512 + i) / 44100.0f));

        processor.processBlock (buffer, midi);
    }

    // Stops the test if the processor queued nothing; otherwise an empty FIFO after the tick would
    // pass without proving anything.
    ASSERT_GT (processor.getSampleFifo().getNumReady(), 0);
    tick();
    EXPECT_EQ (processor.getSampleFifo().getNumReady(), 0);

    // The curve stands higher (smaller y) at 1 kHz than a decade either side.
    const auto& analyser = e.getSpectrum().analyser;
    const auto& points = analyser.getPoints();
    ASSERT_FALSE (points.empty());

    // Returns the y of the curve point whose x is nearest the frequency's x. It starts from the
    // first point, which exists because emptiness was ruled out above.
    const auto yAt = [&] (float hz)
    {
        const auto x = analyser.frequencyToX (hz);
        auto best = points.front();

        for (const auto& p : points)
            if (std::abs (p.x - x) < std::abs (best.x - x))
                best = p;

        return best.y;
    };

    // Smaller y is higher on screen, and the peak must stand at least 10 units above the other
    // frequency.
    EXPECT_LT (yAt (1000.0f), yAt (100.0f) - 10.0f);
    EXPECT_LT (yAt (1000.0f), yAt (10000.0f) - 10.0f);
}

TEST_F (EditorTimer, TriggerBandMarkersFollowFrequencyAndWidth)
{
    auto& e = openEditor();
    // 2400 cents is two octaves, so the band spans one octave either side of 1000 Hz, from 500 to
    // 2000 Hz.
    parameter (Param::trigFrequency).setValueNotifyingHost (valueToNormalised (Param::trigFrequency, 1000.0f));
    parameter (Param::trigWidth).setValueNotifyingHost (valueToNormalised (Param::trigWidth, 2400.0f));
    tick();

    const auto& spectrum = e.getSpectrum();
    const auto low = spectrum.analyser.frequencyToX (500.0f);
    const auto high = spectrum.analyser.frequencyToX (2000.0f);

    // The view behind the curve and the one in front must both mark the same band.
    for (const auto* view : { &spectrum.behindView, &spectrum.frontView })
    {
        EXPECT_NEAR (view->startX, low, 0.05f);
        EXPECT_NEAR (view->endX, high, 0.05f);
    }
}

TEST_F (EditorTimer, SoloSilencesTheScopeAndKeepsItsPeak)
{
    auto& e = openEditor();
    parameter (Param::trigSolo).setValueNotifyingHost (1.0f);
    processor.meterSlots.scopeOscillatorPeak.raise (0.5f);
    tick();

    // While solo is on, the amplitude and noise targets are silenced, but the frequency still
    // follows the processor.
    EXPECT_EQ (e.getOscilloscope().amplitudeRamp.getTarget(), 0.0f);
    EXPECT_EQ (e.getOscilloscope().noiseRamp.getTarget(), 0.0f);
    EXPECT_FLOAT_EQ (e.getOscilloscope().frequencyRamp.getTarget(), processor.getOscillatorFrequency());

    parameter (Param::trigSolo).setValueNotifyingHost (0.0f);
    tick();
    // The 0.5 peak comes back without being raised again, so the scope kept it through the solo.
    EXPECT_FLOAT_EQ (e.getOscilloscope().amplitudeRamp.getTarget(), 0.5f);
}

TEST_F (EditorTimer, TheLockButtonFollowsTheProcessorsFlag)
{
    auto& e = openEditor();
    EXPECT_FALSE (e.getTrigLockButton().on);
    processor.trigLock.store (true);
    tick();
    EXPECT_TRUE (e.getTrigLockButton().on);
    // The tick only reads the flag; copying it to the button must not clear it on the processor.
    EXPECT_TRUE (processor.trigLock.load());
    processor.trigLock.store (false);
    tick();
    EXPECT_FALSE (e.getTrigLockButton().on);
}

TEST_F (EditorTimer, StateReadsRefreshTheViewsThroughTheChangeCallback)
{
    auto& e = openEditor();
    // The state is captured before any parameter changes, so restoring it later undoes them.
    auto state = e.getPresetData();

    parameter (Param::noiseStereoWidth).setValueNotifyingHost (0.3f);
    parameter (Param::oscillatorLowCutFrequency).setValueNotifyingHost (valueToNormalised (Param::oscillatorLowCutFrequency, 200.0f));
    parameter (Param::trigSolo).setValueNotifyingHost (1.0f);
    // The callback is called directly, so no tick is needed for these views to update.
    e.changeListenerCallback (&processor);

    EXPECT_FLOAT_EQ (e.getWidthMeter().value, 0.3f);
    EXPECT_NEAR (e.getOscFilterView().cutoffFrequency, 200.0, 0.01);
    EXPECT_TRUE (e.isSoloActive());

    // The processor's own broadcast after a state read reaches the editor.
    processor.setStateInformation (state->getData(), (int) state->getSize());
    // setStateInformation broadcasts asynchronously; running the dispatch loop for up to 50 ms
    // lets that message reach the editor on this thread.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_TRUE (e.isSoloActive()); // no state read restores the solo switch
    // The cutoff and width return to the values captured in the saved state.
    EXPECT_NEAR (e.getOscFilterView().cutoffFrequency, 20.0, 0.01);
    EXPECT_FLOAT_EQ (e.getWidthMeter().value, 1.0f);
}

TEST_F (EditorTimer, SoloLookRecoloursViewsWithoutRenderingTheBackground)
{
    auto& e = openEditor();

    // A mark that any new render would paint over.
    e.getBackground().getDynamicImage()->setPixel (0, 0, 0xff00ff00);

    // applySoloLook sets the colours directly, without a tick or a parameter change.
    e.applySoloLook (true);
    EXPECT_EQ (e.getSpectrum().analyser.getCurveColour(), juce::Colour (0x401b698c));
    EXPECT_EQ (e.getInputHistograph().colour, juce::Colour (0x401b698c));
    EXPECT_EQ (e.getTriggerHistograph().colour, juce::Colour (0xffede6d9));
    EXPECT_EQ (e.getOscillatorGainMeter().levelColour, juce::Colour (0x80ede6d9));
    EXPECT_EQ (e.getNoiseGainMeter().levelColour, juce::Colour (0x80ede6d9));

    e.applySoloLook (false);
    EXPECT_EQ (e.getSpectrum().analyser.getCurveColour(), juce::Colour (0xff1b698c));
    EXPECT_EQ (e.getInputHistograph().colour, juce::Colour (0xff1b698c));
    EXPECT_EQ (e.getOscillatorGainMeter().levelColour, juce::Colour (0xffede6d9));
    EXPECT_EQ (e.getNoiseGainMeter().levelColour, juce::Colour (0xffede6d9));

    parameter (Param::trigSolo).setValueNotifyingHost (1.0f);
    tick();
    EXPECT_TRUE (e.isSoloActive());
    e.changeListenerCallback (&processor);
    // After both the tick and the change callback the mark is still in the rendered image, so
    // neither one re-rendered the background.
    EXPECT_EQ (e.getBackground().getRenderedImage()->getPixelAt (0, 0), juce::Colour (0xff00ff00));
}
