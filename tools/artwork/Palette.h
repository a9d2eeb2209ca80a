#pragma once

#include <juce_graphics/juce_graphics.h>

/** One palette for every image of the editor. It is built around the three colours the editor
    itself draws with: the views' blue and cream, and the khaki fill behind the artwork. */
namespace torvek::artwork::palette
{
    // Colours the editor's views draw in; the artwork is made to carry them.
    inline const juce::Colour viewBlue { 0xff1b698c };
    inline const juce::Colour viewCream { 0xffede6d9 };
    inline const juce::Colour khaki { 0xffbdb76b };

    // The face: khaki, a little lighter at the top, darker at the bottom.
    inline const juce::Colour faceTop { 0xffc6c077 };
    inline const juce::Colour faceBottom { 0xffb1ab5f };
    inline const juce::Colour faceRecess { 0xffa9a35a };
    inline const juce::Colour faceEdgeLight { 0x66fffbe0 };
    inline const juce::Colour faceEdgeDark { 0x40262312 };

    // Ink printed on the face: captions, ticks, section titles.
    inline const juce::Colour ink { 0xff2a2818 };
    inline const juce::Colour inkSoft { 0xcc2a2818 };
    inline const juce::Colour inkFaint { 0x662a2818 };

    // Dark display windows (histographs, spectrum, header), where the cream traces show.
    inline const juce::Colour displayDark { 0xff1c2124 };
    inline const juce::Colour displayDarkTop { 0xff23292d };
    inline const juce::Colour displayGrid { 0x1fede6d9 };
    inline const juce::Colour displayGridMajor { 0x33ede6d9 };
    inline const juce::Colour displayText { 0xb3ede6d9 };

    // Light display windows (filter curves, oscilloscope), where the blue lines show.
    inline const juce::Colour screen { 0xfff3efe6 };
    inline const juce::Colour screenShade { 0xffebe5d8 };
    inline const juce::Colour screenGrid { 0x261b698c };
    inline const juce::Colour screenGridMajor { 0x471b698c };
    inline const juce::Colour screenText { 0x991b4a60 };

    // Controls: charcoal bodies with cream markings.
    inline const juce::Colour knobEdge { 0xff1e2022 };
    inline const juce::Colour knobFaceCentre { 0xff43474b };
    inline const juce::Colour knobFaceRim { 0xff2d3033 };
    inline const juce::Colour knobSkirt { 0xff151618 };
    inline const juce::Colour pointer { 0xfff2ece0 };
    inline const juce::Colour capBody { 0xff2b2e31 };
    inline const juce::Colour capBodyLight { 0xff41454a };
    inline const juce::Colour slot { 0xff1f2123 };
    inline const juce::Colour shadow { 0xff14120a };

    // LEDs, lit and unlit.
    inline const juce::Colour ledGreen { 0xff4fdc62 };
    inline const juce::Colour ledOrange { 0xffffa126 };
    inline const juce::Colour ledRed { 0xffff3b2e };
    inline const juce::Colour ledOff { 0xff2a2b25 };
    inline const juce::Colour soloLit { 0xffffc857 };
}
