#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

/** Where the editor puts its children (display units on its 1024 x 335 surface) and how its
    widgets place their images: the artwork is drawn to fit exactly these places. */
namespace torvek::artwork::geometry
{
    using Rect = juce::Rectangle<float>;

    inline constexpr float editorWidth = 1024.0f;
    inline constexpr float editorHeight = 335.0f;

    // Live views: the base artwork leaves their rectangles to them.
    inline const Rect histographs { 0, 34, 300, 116 };
    inline const Rect spectrum { 0, 168, 322, 167 };
    inline const Rect oscilloscope { 844, 0, 180, 335 };
    inline const Rect oscFilterView { 648, 2, 122, 70 };
    inline const Rect noiseFilterView { 648, 170, 122, 70 };
    inline const Rect oscGainMeter { 789, 34, 12, 133 };
    inline const Rect noiseGainMeter { 789, 202, 12, 133 };
    inline const Rect widthMeter { 542, 197, 86, 18 };
    inline const Rect outputMeter { 937, 251, 18, 73 };

    // Knobs (42 x 42).
    inline const Rect trigFrequencyKnob { 349, 184, 42, 42 };
    inline const Rect trigWidthKnob { 349, 256, 42, 42 };
    inline const Rect oscFrequencyKnob { 566, 16, 42, 42 };
    inline const Rect oscPitchDropKnob { 566, 88, 42, 42 };
    inline const Rect oscLowCutKnob { 652, 88, 42, 42 };
    inline const Rect noiseLowCutKnob { 652, 256, 42, 42 };
    inline const Rect noiseHighCutKnob { 728, 256, 42, 42 };
    inline const Rect outputGainKnob { 968, 256, 42, 42 };

    // Cap sliders.
    inline const Rect oscAttackSlider { 405, 27, 98, 145 };
    inline const Rect oscReleaseSlider { 461, 27, 98, 145 };
    inline const Rect noiseAttackSlider { 405, 196, 98, 145 };
    inline const Rect noiseReleaseSlider { 461, 196, 98, 145 };
    inline const Rect stereoWidthSlider { 537, 216, 98, 124 };

    // Triangle sliders.
    inline const Rect trigFloorSlider { 328, 18, 36, 149 };
    inline const Rect trigLevelSlider { 382, 18, 36, 149 };
    inline const Rect oscGainSlider { 816, 18, 36, 149 };
    inline const Rect noiseGainSlider { 816, 186, 36, 149 };

    // Switches and the preset bar.
    inline const Rect soloSwitch { 92, 3, 50, 26 };
    inline const Rect trigLockButton { 858, 111, 95, 18 };
    inline const Rect presetBar { 859, 88, 150, 20 };
    inline const Rect titleLine { 844, 32, 168, 9 };
    inline constexpr float presetPlateTop = 88.0f;

    // The frequency scale lies over the spectrum from here; the analyser inside the spectrum
    // starts 19 below its top and reaches 10 below the editor's bottom.
    inline const juce::Point<float> scaleLabelOrigin { 6, 176 };
    inline const Rect analyser { 0, 187, 322, 158 };
    inline constexpr float analyserMinHz = 12.45f;
    inline constexpr float analyserMaxHz = 20000.0f;
    inline constexpr float analyserMinDb = -80.0f;
    inline constexpr float analyserMaxDb = -25.0f;

    /** The editor's x of a frequency on the spectrum's logarithmic axis. */
    inline float spectrumX (float hz)
    {
        const auto lo = std::log10 (analyserMinHz);
        const auto hi = std::log10 (analyserMaxHz);
        return spectrum.getX() + (std::log10 (hz) - lo) / (hi - lo) * analyser.getWidth();
    }

    /** The editor's y of a level on the spectrum's decibel axis. */
    inline float spectrumY (float db)
    {
        return analyser.getY() + (analyserMinDb - db) * analyser.getHeight() / (analyserMaxDb - analyserMinDb) + analyser.getHeight();
    }

    /** The editor's y of a level on the histographs' axis (-80 dB at the bottom, 0 at the top). */
    inline float histographY (float db) { return histographs.getY() + histographs.getHeight() * (-db / 80.0f); }

    // Image sizes in pixels (twice the display size).
    inline constexpr int baseWidth = 2048, baseHeight = 670;
    inline constexpr int knobTopSize = 84;
    inline constexpr int knobSideWidth = 100, knobSideHeight = 78;
    inline constexpr int capWidth = 196, capHeight = 36;
    inline constexpr int trackWidth = 104;
    inline constexpr int attackReleaseTrackHeight = 290, stereoTrackHeight = 248;
    inline constexpr int triangleWidth = 28, triangleHeight = 32;
    inline constexpr int soloWidth = 96, soloHeight = 44;
    inline constexpr int lockLabelWidth = 190, lockLabelHeight = 36;
    inline constexpr int ledSize = 36;
    inline constexpr int presetPlateWidth = 312, presetPlateHeight = 44;
    inline constexpr int arrowSize = 26;
    inline constexpr int scaleWidth = 632, scaleHeight = 26;

    /** The knob's side artwork hangs from the knob's top-left corner moved by this, in display
        units (the editor's image offset of (-8, 18) background pixels). */
    inline const juce::Point<float> knobSideOffset { -4.0f, 9.0f };

    /** Centre of a cap slider's cap, in the slider, at value v: the cap image is as tall as
        capHeight / 2 and the slider's hit square is centred 9 below the cap image's top. */
    inline float capCentreY (const Rect& slider, float value)
    {
        const auto thumb = (float) capHeight * 0.5f;
        return slider.getY() + (1.0f - value) * (slider.getHeight() - thumb) + thumb * 0.5f;
    }

    /** Centre (the tip) of a triangle slider's thumb at value v. */
    inline float triangleTipY (const Rect& slider, float value)
    {
        const auto thumb = (float) triangleHeight * 0.5f;
        return slider.getY() + (1.0f - value) * (slider.getHeight() - thumb) + thumb * 0.5f;
    }

    /** The knobs' turn: value 0 at -135 degrees, 1 at +135, clockwise from straight up. */
    inline constexpr float knobMaxAngle = 2.3561945f;
}
