/*
 * Shows the oscillator layer's low cut. The constructor sets a -10 to 10 dB range and a 20 Hz
 * high-pass, setCutoffFrequency redesigns it, and magnitudeDb reads its linear magnitude at 44100
 * Hz in dB.
 */
#include "editor/views/OscFilterView.h"

namespace torvek
{
    OscFilterView::OscFilterView()
    {
        setDecibelRange (-10.0f, 10.0f);
        cutoffFrequency = 20.0;
        filter = DisplayBiquad::makeHighPass (designSampleRate, 20.0);
        repaint();
    }

    void OscFilterView::setCutoffFrequency (double hz)
    {
        // Written as "not equal" so that NaN redesigns.
        if (hz != cutoffFrequency)
        {
            cutoffFrequency = hz;
            filter.setCoefficients (DisplayBiquad::makeHighPass (designSampleRate, hz));
        }

        repaint();
    }

    float OscFilterView::magnitudeDb (float frequency)
    {
        return magnitudeToDb ((float) filter.getMagnitudeForFrequency ((double) frequency, designSampleRate));
    }
}
