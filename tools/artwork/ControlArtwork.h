#pragma once

#include "ArtworkCanvas.h"

/** The editor's control images: knobs, slider caps and tracks, the triangle thumb, switches,
    LEDs and the preset bar's plate and arrows. Each is drawn at twice its display size. */
namespace torvek::artwork::controls
{
    /** The rotating knob top, pointer straight up (the middle value). */
    juce::Image knobTop();

    /** The knob's body and shadow, drawn into the background below and around the top. */
    juce::Image knobSide();

    /** The slider cap, as wide as the slider, the cap centred where the slider takes clicks. */
    juce::Image sliderCap();

    /** The deeper shadow the stereo-width slider draws under its cap. */
    juce::Image sliderCapShadow();

    /** A slider's slot and scale for a slider pixelHeight / 2 high. */
    juce::Image sliderTrack (int pixelHeight);

    /** The triangle thumb, its tip at the left edge, half-way down. */
    juce::Image triangleThumb();

    juce::Image soloSwitch (const ArtworkFonts& fonts, bool on);

    /** The trigger-lock label: an unlit LED where the lock's LED lights, then the caption. */
    juce::Image lockLabel (const ArtworkFonts& fonts);

    juce::Image ledLit (juce::Colour colour);
    juce::Image ledUnlit();

    /** The plate behind the preset bar. */
    juce::Image presetPlate();

    enum class ArrowLook { normal, pressed, disabled };
    juce::Image presetArrow (bool pointsRight, ArrowLook look);

    /** Draws an unlit LED centred at centre, diameter 18 display units' socket included: the
        same picture as ledUnlit(), for artwork that shows one without a meter. */
    void drawUnlitLed (juce::Graphics& g, juce::Point<float> centre);
}
