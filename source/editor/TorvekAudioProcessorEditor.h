#pragma once

#include "editor/OpenGLRendererCheck.h"
#include "editor/views/MeterView.h"
#include "editor/views/MiniMeter.h"
#include "editor/views/NoiseFilterView.h"
#include "editor/views/OscFilterView.h"
#include "editor/views/OscilloscopeView.h"
#include "editor/views/SpectrumScaleLabelView.h"
#include "editor/views/TorvekHistograph.h"
#include "editor/views/TorvekSpectrum.h"
#include "editor/views/WidthMeter.h"
#include "engine/TorvekAudioProcessor.h"
#include "presets/manager/PresetManagerController.h"
#include "toolkit/QVAssetArchive.h"
#include "toolkit/QVBackground.h"
#include "toolkit/QVCheckbox.h"
#include "toolkit/QVParameterDelegate.h"
#include "toolkit/QVTooltip.h"
#include "toolkit/TorvekKnob.h"
#include "toolkit/TorvekSlider.h"
#include "toolkit/TorvekTriangleSlider.h"
#include "toolkit/TrigLockButton.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_opengl/juce_opengl.h>

#include <array>
#include <memory>

namespace torvek
{
    /** The plug-in's window: a fixed 1024 x 335 surface of parameter widgets, meters and views
        over one pre-rendered background, driven by a 60 Hz timer that polls the processor. It is
        the delegate of every parameter widget, draws the free artwork of its background, hands
        state blocks to the preset manager and listens for the processor's state reads.

        It holds its value tooltip itself, wherever a host or the Standalone app puts it, so that
        the tooltip is drawn with the editor and never beside or below it. */
    class TorvekAudioProcessorEditor : public juce::AudioProcessorEditor
        , public QVParameterDelegate
        , public juce::Timer
        , public QVBackground::Delegate
        , public PresetManagerController::PresetDataProvider
        , public juce::ChangeListener
        , public QVTooltipParent
    {
    public:
        /** The editor as hosts get it: artwork from the product's shared application-data
            folder. */
        explicit TorvekAudioProcessorEditor (TorvekAudioProcessor& processor);

        /** The same with artwork looked for below another product folder (tests). */
        TorvekAudioProcessorEditor (TorvekAudioProcessor& processor, const juce::File& assetProductFolder);

        ~TorvekAudioProcessorEditor() override;

        void paint (juce::Graphics& g) override;
        void resized() override;

        void timerCallback() override;
        void changeListenerCallback (juce::ChangeBroadcaster* source) override;

        std::unique_ptr<juce::MemoryBlock> getPresetData() override;
        void setPresetData (const void* data, int size) override;
        juce::Component* getOverlayParent() override;

        void parameterChanged (QVParameterComponent* widget, int index, float value) override;
        void gestureBegan (QVParameterComponent* widget, int index) override;
        void gestureEnded (QVParameterComponent* widget, int index) override;
        float getDefaultValue (int index) override;
        float getValue (int index) override;

        void drawBackground (juce::Graphics& g, float width, float height) override;

        /** The current value of a host parameter in its display unit. */
        float getParameterValueInUnits (int index) const;

        /** The value tooltip's text for a normalised value of a parameter. */
        juce::String formatParameterValue (float normalisedValue, int index) const;

        /** Recolours the views for the solo state; repaints nothing itself. */
        void applySoloLook (bool solo);

        //==============================================================================
        // Read access for tests and tools.

        /** The widget bound to a parameter-table row. */
        QVParameterComponent* getParameterWidget (int index) noexcept;
        juce::Component& getWidgetContainer() noexcept { return widgetContainer; }
        const QVBackground& getBackground() const noexcept { return background; }
        const QVTooltip& getValueTooltip() const noexcept { return valueTooltip; }
        juce::Rectangle<int> getTooltipBounds() const noexcept { return tooltipBounds; }
        bool isSoloActive() const noexcept { return soloActive; }
        PresetManagerController& getPresetManagerController() noexcept { return *presetManagerController; }
        PMRevealButton& getPresetBar() noexcept { return presetManagerController->getView().getPresetBar(); }
        const juce::OpenGLContext& getOpenGLContext() const noexcept { return openGLContext; }
        OpenGLRendererCheck& getOpenGLRendererCheck() noexcept { return rendererCheck; }

        const TorvekSpectrum& getSpectrum() const noexcept { return spectrum; }
        const SpectrumScaleLabelView& getScaleLabel() const noexcept { return scaleLabel; }
        const TorvekHistograph& getInputHistograph() const noexcept { return inputHistograph; }
        const TorvekHistograph& getTriggerHistograph() const noexcept { return triggerHistograph; }
        const OscilloscopeView& getOscilloscope() const noexcept { return oscilloscope; }
        const OscFilterView& getOscFilterView() const noexcept { return oscFilterView; }
        const NoiseFilterView& getNoiseFilterView() const noexcept { return noiseFilterView; }
        const WidthMeter& getWidthMeter() const noexcept { return widthMeter; }
        const MiniMeter& getOutputMeter() const noexcept { return outputMeter; }
        const MeterView& getOscillatorGainMeter() const noexcept { return oscillatorGainMeter; }
        const MeterView& getNoiseGainMeter() const noexcept { return noiseGainMeter; }
        const TrigLockButton& getTrigLockButton() const noexcept { return trigLockButton; }

    private:
        juce::Image loadImage (const char* name);
        PresetManagerAppearance makePresetBarLook (const juce::Font& font);

        void setUpChildren();
        void setUpParameterWidget (QVParameterComponent* widget, int index);
        void configureSlider (QVSlider& slider, int index, const juce::Image& thumbImage, const juce::Image* trackImage);
        void applyMonoCheck();

        static void pollParameterComponents (juce::Component& parent);
        void refreshPresetBar (PresetManagerController& controller);
        void updateGainMeter (TorvekTriangleSlider& slider, MeterView& meter);
        void updateOscFilterView();
        void updateNoiseFilterView();
        void updateWidthMeter (float widthValue);

        juce::AudioProcessorParameter& hostParameter (int index) const;
        void endOpenGestures();

        //==============================================================================
        TorvekAudioProcessor& processor;

        TorvekKnob trigFrequencyKnob;
        TorvekKnob trigWidthKnob;
        TorvekTriangleSlider trigFloorSlider;
        TorvekTriangleSlider trigLevelSlider;
        QVCheckbox trigSoloCheckbox;
        TorvekSlider oscillatorAttackSlider;
        TorvekSlider oscillatorReleaseSlider;
        TorvekKnob oscillatorFrequencyKnob;
        TorvekKnob oscillatorLowCutKnob;
        TorvekKnob oscillatorPitchDropKnob;
        TorvekSlider noiseAttackSlider;
        TorvekSlider noiseReleaseSlider;
        TorvekSlider noiseWidthSlider;
        TorvekKnob noiseHighCutKnob;
        TorvekKnob noiseLowCutKnob;
        TorvekTriangleSlider oscillatorGainSlider;
        TorvekTriangleSlider noiseGainSlider;
        TorvekKnob outputGainKnob;

        WidthMeter widthMeter;
        MiniMeter outputMeter;
        MeterView oscillatorGainMeter;
        MeterView noiseGainMeter;
        TrigLockButton trigLockButton;
        QVBackground background;

        /** The rendered background drawn once at display size, so that a paint at 1:1 copies it
            instead of resampling the doubled image again. Made after every render. */
        juce::Image displayBackground;
        QVTooltip valueTooltip;
        juce::Rectangle<int> tooltipBounds;
        std::unique_ptr<QVAssetArchive> assetArchive;
        TorvekSpectrum spectrum;
        TorvekHistograph inputHistograph;
        TorvekHistograph triggerHistograph;
        OscilloscopeView oscilloscope;
        OscFilterView oscFilterView;
        NoiseFilterView noiseFilterView;
        SpectrumScaleLabelView scaleLabel;
        std::unique_ptr<PresetManagerController> presetManagerController;
        juce::Component widgetContainer;
        bool soloActive = false;

        /** The host gestures begun and not yet ended, by parameter-table row: a window closed
            in the middle of a drag must still end them. */
        std::array<bool, (size_t) numParameters> openGestures {};

        OpenGLRendererCheck rendererCheck;
        juce::OpenGLContext openGLContext;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorvekAudioProcessorEditor)
    };
}
