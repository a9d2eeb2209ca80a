/*
 * Builds the editor's widgets from images in an asset archive, wires each parameter widget to a
 * host parameter through this editor as their delegate, and keeps every view current from a 60 Hz
 * timer that polls parameters and drains the processor's meter slots and sample FIFO. Widget
 * gestures arrive as gestureBegan, parameterChanged and gestureEnded; the begin/end pairs sent to
 * the host are tracked in openGestures so that each begin gets exactly one end, including on
 * destruction. The background is rendered once per resize into an opaque copy that paint reuses at
 * 1:1 scale. An OpenGL context is attached only while no software renderer has been seen in the
 * process, and is detached by the timer once one is.
 */
#include "editor/TorvekAudioProcessorEditor.h"

#include "editor/EditorAssets.h"
#include "editor/EditorLayout.h"
#include "editor/ParameterValueText.h"
#include "engine/ParameterSpecs.h"

#include <cmath>

namespace torvek
{
    namespace
    {
        // Equal to std::numeric_limits<float>::epsilon(); the timer redraws the width meter only
        // for changes larger than this.
        constexpr float singlePrecisionEpsilon = 1.1920929e-07f;

        /** The fixed title that precedes " V" and the version in the background's title line. */
        constexpr const char* titleText = "Torvek Transient Enhancer";
    }

    // Looks for assets below the shared application-data folder; the second constructor lets tests
    // supply their own folder.
    TorvekAudioProcessorEditor::TorvekAudioProcessorEditor (TorvekAudioProcessor& p)
        : TorvekAudioProcessorEditor (p, getSharedAppDataFile ("Torvek"))
    {
    }

    // The spectrum is sized by the FIFO's block count, the same count the timer uses to bound how
    // much it drains per tick.
    TorvekAudioProcessorEditor::TorvekAudioProcessorEditor (TorvekAudioProcessor& p, const juce::File& assetProductFolder)
        : juce::AudioProcessorEditor (p)
        , processor (p)
        , spectrum (p.getSampleFifo().getNumBlocks())
    {
        // Not on the desktop yet, so the top-level component is the editor itself. The check
        // learns the renderer once the context exists; the timer lets go of a software one, and
        // after that no editor of this process attaches one at all.
        if (! OpenGLRendererCheck::softwareRendererSeenInProcess())
        {
            openGLContext.setRenderer (&rendererCheck);
            // Attached before the children exist; rendererCheck's newOpenGLContextCreated then
            // reports the renderer name from the OpenGL thread.
            openGLContext.attachTo (*getTopLevelComponent());
        }

        // The processor's change broadcasts reach changeListenerCallback, which refreshes the
        // views that hold derived state.
        processor.addChangeListener (this);

        // A missing folder or file gives findAssetFile's empty File; the loaders below then return
        // null images or the default font.
        assetArchive = std::make_unique<QVAssetArchive> (findAssetFile (assetProductFolder, "appdata/Assets.qva"), true);

        // With release false the font entry's bytes stay in the archive.
        const auto presetBarFont = loadFontFromArchive (assetArchive.get(), "RobotoMono-Medium.ttf", false);
        // Created before setSize at the end, because resized reaches the controller's view and
        // preset bar.
        presetManagerController = std::make_unique<PresetManagerController> (*this, processor.getPresetLibrary(), makePresetBarLook (presetBarFont));

        background.setFillColour (juce::Colour (0xff449db0));
        background.setBaseImage (loadImage ("fond_all.png"));

        setUpChildren();

        // From here the background calls back into this editor as its delegate; setUpChildren has
        // already run, so every child exists when it does.
        background.setDelegate (this);
        background.setFillColour (juce::Colour (0xffbdb76b));

        // A plain text tooltip with rounded corners; gestureBegan positions it and
        // parameterChanged updates its text.
        valueTooltip.fillColour = juce::Colour (0xff283c49);
        valueTooltip.textColour = juce::Colour (0xffffffff);
        valueTooltip.cornerRadius = 10.0f;

        // Everything goes into widgetContainer, which resized stretches over the whole editor and
        // which the background is rendered from.
        widgetContainer.addAndMakeVisible (getPresetBar());
        widgetContainer.addAndMakeVisible (oscilloscope);
        addAndMakeVisible (widgetContainer);

        startTimerHz (60);
        // Last, because the resulting resized positions every child and renders the background,
        // which needs the images, controller and children set up above.
        setSize (EditorLayout::width, EditorLayout::height);
    }

    TorvekAudioProcessorEditor::~TorvekAudioProcessorEditor()
    {
        // A host that saw a gesture begin waits for its end, also when the window closes in
        // the middle of a drag.
        endOpenGestures();

        // Nothing the timer or the OpenGL thread can reach may go before they have stopped: the
        // GL thread paints the whole tree, and a tick touches every view.
        stopTimer();
        openGLContext.detach();

        processor.removeChangeListener (this);

        presetManagerController.reset();
        assetArchive.reset();
    }

    //==============================================================================
    juce::Image TorvekAudioProcessorEditor::loadImage (const char* name)
    {
        // Each call decodes the named entry again and releases its bytes from the archive.
        return loadImageFromArchive (assetArchive.get(), name);
    }

    PresetManagerAppearance TorvekAudioProcessorEditor::makePresetBarLook (const juce::Font& font)
    {
        const auto leftDefault = loadImage ("presets/btn_presets_left_default.png");
        const auto leftDown = loadImage ("presets/btn_presets_left_down.png");
        const auto leftDisabled = loadImage ("presets/btn_presets_left_disabled.png");
        const auto rightDefault = loadImage ("presets/btn_presets_right_default.png");
        const auto rightDown = loadImage ("presets/btn_presets_right_down.png");
        const auto rightDisabled = loadImage ("presets/btn_presets_right_disabled.png");

        return PresetManagerAppearance (font,
            juce::Image(),
            juce::Colour (0xffffffff),
            juce::Colour (0xff804a4a),
            true,
            leftDefault,
            leftDown,
            leftDisabled,
            rightDefault,
            rightDown,
            rightDisabled,
            14.0f,
            { 13.0f, 13.0f });
    }

    //==============================================================================
    void TorvekAudioProcessorEditor::setUpChildren()
    {
        // Children join the container in the order of these calls, and later ones paint over
        // earlier ones, so this order is the stacking order.
        for (int index : { 0, 1, 2, 3 })
            setUpParameterWidget (getParameterWidget (index), index);

        // Trig Solo: a checkbox over an on/off switch.
        auto& soloSwitch = trigSoloCheckbox.switchButton;
        soloSwitch.onImage = loadImage ("Solo_on.png");
        soloSwitch.offImage = loadImage ("Solo_off.png");
        // The switch starts from the current parameter value; as everywhere here, 0.5 and above
        // counts as on.
        soloSwitch.on = getValue (Param::trigSolo) >= 0.5f;
        soloSwitch.switchDelegate = &trigSoloCheckbox;
        soloSwitch.pressed = false;
        soloSwitch.pressedImage = juce::Image();
        trigSoloCheckbox.addAndMakeVisible (soloSwitch);
        // Without an index the poll in pollParameterComponents would skip this widget, since -1
        // means no parameter.
        trigSoloCheckbox.setParameterIndex (Param::trigSolo);
        trigSoloCheckbox.setDelegate (this);
        widgetContainer.addAndMakeVisible (trigSoloCheckbox);

        // Row 9 is set up before row 8, so it sits below it.
        for (int index : { 5, 6, 7, 9, 8, 11, 12, 15 })
            setUpParameterWidget (getParameterWidget (index), index);

        noiseWidthSlider.shadowImage = loadImage ("Slidercap_med_skugga_bg.png");

        widthMeter.setLedImages (loadImage ("diod_green.png"), loadImage ("diod_off.png"));
        // Seeds the meter from the current stereo width before the first tick.
        updateWidthMeter (getValue (Param::noiseStereoWidth));
        widgetContainer.addAndMakeVisible (widthMeter);

        // Dims the width controls before the first paint when the bus has a single output channel.
        applyMonoCheck();

        for (int index : { 13, 14 })
            setUpParameterWidget (getParameterWidget (index), index);

        oscillatorGainMeter.positionFunction = cubeTo0To1;
        widgetContainer.addAndMakeVisible (oscillatorGainMeter);

        // Set up after its meter, so the slider paints over the meter.
        setUpParameterWidget (&oscillatorGainSlider, Param::oscillatorGain);

        noiseGainMeter.positionFunction = cubeTo0To1;
        widgetContainer.addAndMakeVisible (noiseGainMeter);

        for (int index : { 16, 17 })
            setUpParameterWidget (getParameterWidget (index), index);

        const auto green = loadImage ("diod_green.png");
        trigLockButton.indicatorImage = green;
        trigLockButton.onImage = green;
        trigLockButton.offImage = juce::Image();
        trigLockButton.on = processor.trigLock.load();
        trigLockButton.pressed = false;
        // No switch delegate: onToggle below is the button's only effect.
        trigLockButton.switchDelegate = nullptr;
        trigLockButton.setBackgroundImage (loadImage ("Lock_Trigger.png"));
        // The lock is no host parameter: the button writes the processor's flag and nothing else.
        trigLockButton.onToggle = [this] (juce::Component*, bool isOn) { processor.trigLock.store (isOn); };
        widgetContainer.addAndMakeVisible (trigLockButton);

        spectrum.analyser.setFrequencyRange ({ 12.45f, 20000.0f });
        widgetContainer.addAndMakeVisible (spectrum);

        scaleLabel.setImage (loadImage ("Hertz-skala.png"));
        widgetContainer.addAndMakeVisible (scaleLabel);

        inputHistograph.colour = juce::Colour (0xff1b698c);
        widgetContainer.addAndMakeVisible (inputHistograph);

        triggerHistograph.colour = juce::Colour (0xffede6d9);
        widgetContainer.addAndMakeVisible (triggerHistograph);

        widgetContainer.addAndMakeVisible (oscFilterView);
        // The filter view must be in the tree and have its range before it receives the current
        // cutoff.
        oscFilterView.setLogFrequencyRange (1.30103f, 3.0f);
        updateOscFilterView();

        updateNoiseFilterView();
        widgetContainer.addAndMakeVisible (noiseFilterView);

        outputMeter.setLedImages (loadImage ("diod_green.png"), loadImage ("diod_orange.png"), loadImage ("diod_red.png"), loadImage ("diod_off.png"));
        widgetContainer.addAndMakeVisible (outputMeter);
    }

    void TorvekAudioProcessorEditor::setUpParameterWidget (QVParameterComponent* widget, int index)
    {
        // The widget's type picks its artwork; a nullptr from getParameterWidget matches no branch
        // and sets up nothing.
        if (auto* knob = dynamic_cast<TorvekKnob*> (widget))
        {
            const auto top = loadImage ("Knob_top_KORREKT.png");
            const auto side = loadImage ("Knobsida_enbart.png");
            knob->setParameterIndex (index);
            knob->setDelegate (this);
            knob->knobImage = top;
            knob->setBackgroundImage (side);
            knob->setImageOffset (EditorLayout::knobImageOffset);
            widgetContainer.addAndMakeVisible (knob);
            knob->setLabelOffset (EditorLayout::knobLabelOffset);
        }
        else if (auto* slider = dynamic_cast<TorvekSlider*> (widget))
        {
            // Only the stereo width slider has its own track; every other TorvekSlider uses the
            // attack/release track.
            const auto* trackName = index == Param::noiseStereoWidth ? "Slider-track_Stereo.png" : "Slider-track_AR.png";
            const auto thumb = loadImage ("Slidercap_med_skugga.png");
            const auto track = loadImage (trackName);
            // The track is passed by address because triangle sliders have none and pass nullptr.
            configureSlider (*slider, index, thumb, &track);
            widgetContainer.addAndMakeVisible (slider);
            slider->setLabelOffset (EditorLayout::sliderLabelOffset);
        }
        else if (auto* triangle = dynamic_cast<TorvekTriangleSlider*> (widget))
        {
            configureSlider (*triangle, index, loadImage ("Triangel-reglage.png"), nullptr);
            widgetContainer.addAndMakeVisible (triangle);
        }
    }

    void TorvekAudioProcessorEditor::configureSlider (QVSlider& slider, int index, const juce::Image& thumbImage, const juce::Image* trackImage)
    {
        slider.setParameterIndex (index);
        slider.setDelegate (this);
        slider.horizontal = false;
        slider.thumbImage = thumbImage;
        // The artwork is doubled, so the thumb is half the image's pixels, truncated: a
        // 41-pixel-wide image gives a 20-pixel thumb.
        slider.thumbWidth = (float) (thumbImage.getWidth() / 2);
        slider.thumbHeight = (float) (thumbImage.getHeight() / 2);

        if (trackImage != nullptr)
            slider.setBackgroundImage (*trackImage);
    }

    void TorvekAudioProcessorEditor::applyMonoCheck()
    {
        // Mono means exactly one output channel; the timer calls this each tick, so a bus change
        // shows up within a tick.
        const bool mono = processor.getTotalNumOutputChannels() == 1;

        // setEnabled is called only when the state really changes, not on every tick.
        if (widthMeter.isEnabled() == mono)
            widthMeter.setEnabled (! mono);

        noiseWidthSlider.setDimmed (mono);
    }

    // Maps a parameter-table row to its widget; any other index gives nullptr.
    QVParameterComponent* TorvekAudioProcessorEditor::getParameterWidget (int index) noexcept
    {
        switch (index)
        {
            case Param::trigFrequency: return &trigFrequencyKnob;
            case Param::trigWidth: return &trigWidthKnob;
            case Param::trigFloor: return &trigFloorSlider;
            case Param::trigLevel: return &trigLevelSlider;
            case Param::trigSolo: return &trigSoloCheckbox;
            case Param::oscillatorAttackTime: return &oscillatorAttackSlider;
            case Param::oscillatorReleaseTime: return &oscillatorReleaseSlider;
            case Param::oscillatorFrequency: return &oscillatorFrequencyKnob;
            case Param::oscillatorPitchDrop: return &oscillatorPitchDropKnob;
            case Param::oscillatorLowCutFrequency: return &oscillatorLowCutKnob;
            case Param::oscillatorGain: return &oscillatorGainSlider;
            case Param::noiseAttackTime: return &noiseAttackSlider;
            case Param::noiseReleaseTime: return &noiseReleaseSlider;
            case Param::noiseLowCutFrequency: return &noiseLowCutKnob;
            case Param::noiseHighCutFrequency: return &noiseHighCutKnob;
            case Param::noiseStereoWidth: return &noiseWidthSlider;
            case Param::noiseGain: return &noiseGainSlider;
            case Param::outputGain: return &outputGainKnob;
            default: return nullptr;
        }
    }

    //==============================================================================
    void TorvekAudioProcessorEditor::resized()
    {
        // The container covers the editor, so children placed with layout rectangles land on
        // editor coordinates.
        widgetContainer.setBounds (getLocalBounds());

        inputHistograph.setBounds (EditorLayout::histographs);
        // Both histographs share one rectangle; the trigger one, added later, draws over the input
        // one.
        triggerHistograph.setBounds (inputHistograph.getBounds());
        trigFloorSlider.setBounds (EditorLayout::parameterWidget (Param::trigFloor));
        trigLevelSlider.setBounds (EditorLayout::parameterWidget (Param::trigLevel));
        trigFrequencyKnob.setBounds (EditorLayout::parameterWidget (Param::trigFrequency));
        trigWidthKnob.setBounds (EditorLayout::parameterWidget (Param::trigWidth));
        trigSoloCheckbox.setBounds (EditorLayout::parameterWidget (Param::trigSolo));
        oscillatorAttackSlider.setBounds (EditorLayout::parameterWidget (Param::oscillatorAttackTime));
        oscillatorReleaseSlider.setBounds (EditorLayout::parameterWidget (Param::oscillatorReleaseTime));
        oscillatorFrequencyKnob.setBounds (EditorLayout::parameterWidget (Param::oscillatorFrequency));
        oscillatorPitchDropKnob.setBounds (EditorLayout::parameterWidget (Param::oscillatorPitchDrop));
        oscillatorLowCutKnob.setBounds (EditorLayout::parameterWidget (Param::oscillatorLowCutFrequency));
        oscillatorGainMeter.setBounds (EditorLayout::oscillatorGainMeter);
        oscillatorGainSlider.setBounds (EditorLayout::parameterWidget (Param::oscillatorGain));
        oscFilterView.setBounds (EditorLayout::oscFilterView);
        noiseAttackSlider.setBounds (EditorLayout::parameterWidget (Param::noiseAttackTime));
        noiseReleaseSlider.setBounds (EditorLayout::parameterWidget (Param::noiseReleaseTime));
        noiseWidthSlider.setBounds (EditorLayout::parameterWidget (Param::noiseStereoWidth));
        widthMeter.setBounds (EditorLayout::widthMeter);
        noiseFilterView.setBounds (EditorLayout::noiseFilterView);
        noiseLowCutKnob.setBounds (EditorLayout::parameterWidget (Param::noiseLowCutFrequency));
        noiseHighCutKnob.setBounds (EditorLayout::parameterWidget (Param::noiseHighCutFrequency));
        noiseGainMeter.setBounds (EditorLayout::noiseGainMeter);
        noiseGainSlider.setBounds (EditorLayout::parameterWidget (Param::noiseGain));
        outputMeter.setBounds (EditorLayout::outputMeter);
        outputGainKnob.setBounds (EditorLayout::parameterWidget (Param::outputGain));
        spectrum.setBounds (EditorLayout::spectrum);
        // The label is half its image's size, rounded up, e.g. a 101 by 40 image gives 51 by 20,
        // placed at the fixed label position.
        scaleLabel.setBounds (EditorLayout::halfSizeOf (scaleLabel.getImage()).withPosition (EditorLayout::scaleLabelPosition));

        auto& view = presetManagerController->getView();
        // The preset bar gets its own place on the surface, separate from the bounds of the
        // overlay view.
        view.getPresetBar().setBounds (EditorLayout::presetBar);
        view.setBounds (EditorLayout::presetManagerView (getWidth(), getHeight()));

        trigLockButton.setBounds (EditorLayout::trigLockButton);
        oscilloscope.setBounds (EditorLayout::oscilloscope);

        // Re-applies the solo colours to match the current parameter before the background is
        // rendered.
        applySoloLook (getValue (Param::trigSolo) >= 0.5f);

        // Renders the background from the container's children at the container's size; this is
        // when drawBackground is called.
        background.renderBackgroundImage (widgetContainer, (float) widgetContainer.getWidth(), (float) widgetContainer.getHeight());

        // Cleared first, so that a failed render or an empty editor leaves no stale copy and paint
        // draws the picture itself.
        displayBackground = {};

        if (background.getRenderedImage() != nullptr && ! getLocalBounds().isEmpty())
        {
            // Opaque (the fill covers everything), so a paint copies it without blending.
            displayBackground = juce::Image (juce::Image::RGB, getWidth(), getHeight(), true, juce::SoftwareImageType());
            // Drawing the picture into this copy once here is what lets paint just blit it.
            juce::Graphics g (displayBackground);
            background.draw (g, getLocalBounds().toFloat());
        }
    }

    void TorvekAudioProcessorEditor::paint (juce::Graphics& g)
    {
        // Resampling the doubled picture costs milliseconds per full paint; at 1:1 the copy made
        // once per render gives the very same pixels. Any other scale draws the picture itself.
        if (displayBackground.isValid() && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
            g.drawImageAt (displayBackground, 0, 0);
        else
            background.draw (g, getLocalBounds().toFloat());
    }

    void TorvekAudioProcessorEditor::drawBackground (juce::Graphics& g, float width, float)
    {
        // The plate is loaded and, with the font, drawn on each background render, that is once
        // per resize.
        const auto plate = loadImage ("presetbg.png");
        // At half the image's size, matching the doubled artwork; an invalid image gives 0 and the
        // drawing below is skipped.
        const auto pw = (float) plate.getWidth() * 0.5f;
        const auto ph = (float) plate.getHeight() * 0.5f;

        // Centred in the 180-pixel column that starts at x 844: a 300-pixel image gives pw 150 and
        // x (180 - 150) / 2 + 844 = 859.
        if (plate.isValid())
            g.drawImage (plate, { (180.0f - pw) * 0.5f + 844.0f, 88.0f, pw, ph }, juce::RectanglePlacement::stretchToFit);

        auto font = loadFontFromArchive (assetArchive.get(), "Inter-Regular.ttf", false);
        font.setHeight (11.0f);
        g.setFont (font);
        g.setColour (juce::Colour (0xffede6d9));

        const auto title = juce::String (titleText) + " V" + JucePlugin_VersionString;
        // Right-aligned in a 168-wide box whose left edge is width - 180, cut to a whole pixel
        // (844 at the fixed 1024 width); text too long for it ends in an ellipsis.
        g.drawText (title, juce::Rectangle<float> ((float) (int) (width - 180.0f), 32.0f, 168.0f, 9.0f), juce::Justification::centredRight, true);
    }

    void TorvekAudioProcessorEditor::applySoloLook (bool solo)
    {
        // Solo fades the spectrum and input histograph to alpha 0x40 and the two gain meters to
        // 0x80; off restores them to opaque.
        spectrum.analyser.setColour (juce::Colour (solo ? 0x401b698cu : 0xff1b698cu));
        inputHistograph.colour = juce::Colour (solo ? 0x401b698cu : 0xff1b698cu);
        oscillatorGainMeter.levelColour = juce::Colour (solo ? 0x80ede6d9u : 0xffede6d9u);
        noiseGainMeter.levelColour = juce::Colour (solo ? 0x80ede6d9u : 0xffede6d9u);
        // Records what is shown, so the timer re-applies the look only when the parameter
        // disagrees with it.
        soloActive = solo;
    }

    //==============================================================================
    void TorvekAudioProcessorEditor::pollParameterComponents (juce::Component& parent)
    {
        // A copy, so that changes to the tree during the walk do not disturb it.
        const auto children = parent.getChildren();

        for (auto* child : children)
        {
            // A parameter component is not searched further; any other child is walked
            // recursively, reaching widgets nested anywhere in the tree.
            if (auto* widget = dynamic_cast<QVParameterComponent*> (child))
            {
                // Widgets without a parameter (index -1) are left alone.
                if (widget->getParameterIndex() != -1)
                    widget->updateFromParameter (false);
            }
            else
            {
                pollParameterComponents (*child);
            }
        }
    }

    void TorvekAudioProcessorEditor::timerCallback()
    {
        // Through a software OpenGL renderer the window costs a core or more; JUCE's own
        // software renderer paints the same pixels for a fraction of that.
        if (OpenGLRendererCheck::softwareRendererSeenInProcess() && openGLContext.getTargetComponent() != nullptr)
        {
            openGLContext.detach();
            repaint();
        }

        pollParameterComponents (*this);

        // Read once here to choose the oscilloscope's targets below.
        const bool solo = getValue (Param::trigSolo) >= 0.5f;

        applyMonoCheck();

        // Spectrum feed. A block's samples are used within this tick only: the FIFO may reuse
        // the slot as soon as the next block is read. At most one FIFO's worth per tick, so a
        // writer faster than the analyser cannot hold the message thread here.
        auto& analyser = spectrum.analyser;
        auto& fifo = processor.getSampleFifo();
        // The rate is passed on every tick, so a change of sample rate reaches the analyser
        // without a separate notification.
        analyser.setSampleRate (processor.getSampleRate());

        // Example: with 4 blocks in the FIFO and more ready than that, this tick reads 4 and
        // leaves the rest for the next one.
        for (int blocks = fifo.getNumBlocks(); blocks > 0 && fifo.getNumReady() > 0; --blocks)
        {
            int length = 0;

            // A null block is skipped but still counts toward the bound.
            if (const auto* samples = fifo.readNextBlock (length))
                analyser.pushSamples (samples, length);
        }

        analyser.update();

        // The spectrum marks the trigger band in units, not normalised values.
        spectrum.setTriggerBand (getParameterValueInUnits (Param::trigFrequency), getParameterValueInUnits (Param::trigWidth));

        inputHistograph.pushPeak (processor.meterSlots.inputPeak.take());
        triggerHistograph.pushPeak (processor.meterSlots.triggerPeak.take());

        outputMeter.showPeak (processor.meterSlots.outputPower.take());
        outputMeter.repaint();

        // Both gain meters follow their sliders' thumbs and show their own peak slot.
        updateGainMeter (oscillatorGainSlider, oscillatorGainMeter);
        updateGainMeter (noiseGainSlider, noiseGainMeter);

        // The oscillator frequency is followed in both branches; solo only sends amplitude and
        // noise to 0.
        const auto frequency = processor.getOscillatorFrequency();

        if (solo)
        {
            // The scope's peak keeps collecting while solo is on.
            oscilloscope.frequencyRamp.setTarget (frequency);
            oscilloscope.amplitudeRamp.setTarget (0.0f);
            oscilloscope.noiseRamp.setTarget (0.0f);
        }
        else
        {
            const auto amplitude = processor.meterSlots.scopeOscillatorPeak.take();
            const auto noise = processor.getNoiseAmplitude();
            oscilloscope.frequencyRamp.setTarget (frequency);
            oscilloscope.amplitudeRamp.setTarget (amplitude);
            oscilloscope.noiseRamp.setTarget (noise);
        }

        oscilloscope.repaint();

        if (widthMeter.isAnimating())
            widthMeter.repaint();

        // The flag can change without the button, for example when a state read restores it, so
        // the button follows it here.
        const bool locked = processor.trigLock.load();

        if (locked != trigLockButton.on)
        {
            trigLockButton.on = locked;
            trigLockButton.repaint();
        }

        const auto width = getValue (Param::noiseStereoWidth);

        // Sends a new value to the width meter only when the parameter has moved by more than
        // float epsilon.
        if (std::abs (width - widthMeter.value) > singlePrecisionEpsilon)
            updateWidthMeter (width);

        // Both filter views are refreshed every tick, so host automation of the cutoffs shows
        // without a widget gesture.
        updateOscFilterView();

        updateNoiseFilterView();

        // Read again at the end and compared with soloActive, so the look changes only when it is
        // out of step.
        const bool soloNow = getValue (Param::trigSolo) >= 0.5f;

        if (soloNow != soloActive)
            applySoloLook (soloNow);
    }

    void TorvekAudioProcessorEditor::updateGainMeter (TorvekTriangleSlider& slider, MeterView& meter)
    {
        const auto t = slider.thumbHeight;
        const auto v = slider.getValue();
        const auto sh = (float) slider.getHeight();
        const auto my = (float) meter.getY();
        const auto sy = (float) slider.getY();

        // The meter's marker is placed at the thumb's centre, in meter coordinates. With thumb
        // height 20 and the oscillator gain slider of height 149 at y 18 beside its meter at y 34,
        // v = 1 gives 10 - 16 = -6 and v = 0 gives 10 + 129 - 16 = 123.
        meter.markerY = t / 2.0f + (1.0f - v) * (sh - t) - (my - sy);
        meter.sliderValue = slider.getValue();

        // Any slider other than oscillator gain reads the noise peak slot.
        auto& slot = slider.getParameterIndex() == Param::oscillatorGain ? processor.meterSlots.oscillatorPeak : processor.meterSlots.noisePeak;
        meter.showPeak (slot.take());
        meter.repaint();
    }

    void TorvekAudioProcessorEditor::updateOscFilterView()
    {
        // Redesigns only for a new frequency in Hz, and repaints in either case.
        oscFilterView.setCutoffFrequency ((double) getParameterValueInUnits (Param::oscillatorLowCutFrequency));
    }

    void TorvekAudioProcessorEditor::updateNoiseFilterView()
    {
        noiseFilterView.setBand ((double) getParameterValueInUnits (Param::noiseLowCutFrequency),
            (double) getParameterValueInUnits (Param::noiseHighCutFrequency));
    }

    void TorvekAudioProcessorEditor::updateWidthMeter (float widthValue)
    {
        // The meter never drops by more than 1 per call; with widthMeter.value 0.8 and a new 0.2,
        // jmax (0.2, -0.2) keeps 0.2.
        widthMeter.value = juce::jmax (widthValue, widthMeter.value - 1.0f);
        widthMeter.repaint();
    }

    // The processor's broadcast covers state and preset changes; the views that keep derived state
    // are refreshed here instead of waiting for the next tick.
    void TorvekAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster*)
    {
        refreshPresetBar (*presetManagerController);
        updateWidthMeter (getValue (Param::noiseStereoWidth));
        updateOscFilterView();
        updateNoiseFilterView();
        applySoloLook (getValue (Param::trigSolo) >= 0.5f);
    }

    void TorvekAudioProcessorEditor::refreshPresetBar (PresetManagerController& controller)
    {
        const auto current = processor.getPresetLibrary().getCurrentPreset();
        // The preset bar shows the category of the library's current preset.
        controller.getView().showCategory (current.category);
    }

    //==============================================================================
    std::unique_ptr<juce::MemoryBlock> TorvekAudioProcessorEditor::getPresetData()
    {
        auto block = std::make_unique<juce::MemoryBlock>();
        // Writes state in preset form; the true matches the preset flag readState is given in
        // setPresetData.
        processor.writeState (*block, true);
        return block;
    }

    void TorvekAudioProcessorEditor::setPresetData (const void* data, int size)
    {
        // A preset read leaves the trig lock and the solo switch as they are.
        processor.readState (data, size, true);
    }

    juce::Component* TorvekAudioProcessorEditor::getOverlayParent()
    {
        // Overlays of the preset manager are shown over this editor.
        return this;
    }

    //==============================================================================
    juce::AudioProcessorParameter& TorvekAudioProcessorEditor::hostParameter (int index) const
    {
        // The index is not checked here; callers must pass a valid parameter row.
        return *processor.getParameters()[index];
    }

    float TorvekAudioProcessorEditor::getValue (int index)
    {
        return hostParameter (index).getValue();
    }

    float TorvekAudioProcessorEditor::getDefaultValue (int index)
    {
        return hostParameter (index).getDefaultValue();
    }

    float TorvekAudioProcessorEditor::getParameterValueInUnits (int index) const
    {
        return torvek::getParameterValueInUnits (processor, index);
    }

    juce::String TorvekAudioProcessorEditor::formatParameterValue (float normalisedValue, int index) const
    {
        return torvek::formatParameterValue (processor, normalisedValue, index);
    }

    void TorvekAudioProcessorEditor::gestureBegan (QVParameterComponent* widget, int index)
    {
        // Stereo width has a tooltip only with two or more output channels; other rows have one
        // only when their spec is a float. index indexes parameterSpecs unchecked, so it must be
        // below numParameters.
        const bool hasTooltip = index == Param::noiseStereoWidth ? processor.getTotalNumOutputChannels() >= 2
                                                                  : parameterSpecs[(size_t) index].isFloat();

        if (hasTooltip && widget != nullptr)
        {
            const auto isKnob = dynamic_cast<TorvekKnob*> (widget) != nullptr;
            // Converts from the container's coordinates to the editor's and adds the row's own
            // offset from EditorLayout.
            const auto offset = -widgetContainer.getPosition().toFloat() + EditorLayout::tooltipOffset (widget->getParameterIndex(), isKnob);

            valueTooltip.showFor (widget, EditorLayout::tooltipWidth (index), EditorLayout::tooltipHeight, QVTooltip::above, juce::Justification::centred, 0.0f, offset);
            // Saved so that parameterChanged can shift the tooltip relative to where it first
            // appeared.
            tooltipBounds = valueTooltip.getBounds();
            // The first text comes from the widget's display value, before any change arrives.
            valueTooltip.text = formatParameterValue (widget->getDisplayValue(), index);
            valueTooltip.repaint();
        }

        hostParameter (index).beginChangeGesture();
        // Marked open so that gestureEnded or endOpenGestures sends its single matching end.
        openGestures[(size_t) index] = true;
    }

    void TorvekAudioProcessorEditor::parameterChanged (QVParameterComponent* widget, int index, float value)
    {
        valueTooltip.text = formatParameterValue (value, index);
        valueTooltip.repaint();

        if (dynamic_cast<TorvekTriangleSlider*> (widget) != nullptr)
        {
            // Near its top a triangle slider's tooltip moves left, up to 30 pixels, out of the
            // way of the thumb. 0.050000012 is 1 - 0.95 in single precision.
            if (value > 0.95f)
            {
                // Example: value 0.975 gives (0.025 / 0.05) times -30, a shift of -15 pixels; 1.0
                // gives the full -30.
                const auto shift = (int) ((value - 0.95f) / 0.050000012f * -30.0f);
                valueTooltip.setBounds (tooltipBounds.getX() + shift, tooltipBounds.getY(), tooltipBounds.getWidth(), tooltipBounds.getHeight());
            }
            else
            {
                // At or below 0.95 the tooltip returns to where gestureBegan placed it.
                valueTooltip.setBounds (tooltipBounds);
            }
        }

        // The host is told after the tooltip is updated.
        hostParameter (index).setValueNotifyingHost (value);

        // These views are also refreshed by the timer; updating them here shows the change during
        // the drag rather than on the next tick.
        switch (index)
        {
            case Param::oscillatorLowCutFrequency:
                updateOscFilterView();
                break;
            case Param::noiseStereoWidth:
                updateWidthMeter (value);
                break;
            case Param::noiseLowCutFrequency:
            case Param::noiseHighCutFrequency:
                updateNoiseFilterView();
                break;
            case Param::trigSolo:
                applySoloLook (value >= 0.5f);
                break;
            default:
                break;
        }
    }

    void TorvekAudioProcessorEditor::gestureEnded (QVParameterComponent*, int index)
    {
        // The tooltip is hidden for every end, including one the host will not be sent.
        valueTooltip.showing = false;
        tooltipBounds = {};

        // A widget enabled between press and release reports an end it never began: the host
        // must not see an end without its begin.
        if (! juce::isPositiveAndBelow (index, numParameters) || ! openGestures[(size_t) index])
            return;

        hostParameter (index).endChangeGesture();
        // Cleared so that endOpenGestures does not end the same gesture a second time.
        openGestures[(size_t) index] = false;
    }

    void TorvekAudioProcessorEditor::endOpenGestures()
    {
        // Ends every gesture still open, each exactly once; the destructor calls this before
        // anything else.
        for (int index = 0; index < numParameters; ++index)
        {
            if (openGestures[(size_t) index])
            {
                hostParameter (index).endChangeGesture();
                openGestures[(size_t) index] = false;
            }
        }
    }
}
