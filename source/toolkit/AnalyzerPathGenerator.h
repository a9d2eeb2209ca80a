#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace torvek
{
    /** Turns spectrum frames in decibels into screen points on a logarithmic frequency axis,
        with a peak hold that falls by a fixed step for every frame used and for every request
        that finds no new frame.

        Only every second bin becomes a point. Point lists are handed from addFrame to
        generatePoints through a FIFO of slots (one writer, one reader). */
    class AnalyzerPathGenerator
    {
    public:
        /** Decibels the held level of a bin falls per frame used or per empty update. */
        static constexpr float fallPerStep = 0.8f;

        explicit AnalyzerPathGenerator (int slotCount);
        virtual ~AnalyzerPathGenerator();

        /** Bottom and top of the display in dB. */
        void setDecibelRange (float minDb, float maxDb) noexcept;

        /** Left and right edge of the display in Hz. Refused (returns false, nothing changes)
            unless 0 < minHz < maxHz, both finite, with distinct logarithms. */
        bool setFrequencyRange (float minHz, float maxHz);

        /** Bins per frame; bins that existed keep their held level, new ones start at the
            bottom. A negative count counts as 0. */
        void setNumBins (int numBins);

        /** Hz per bin: the sample rate over the transform size. */
        void setBinWidth (float hz);

        /** Folds one frame into the held levels and queues the resulting points. Values past
            the frame's length are not read: those bins only fall. With every slot taken the
            frame is ignored entirely. */
        void addFrame (const float* frame, int length, float width, float height);

        /** The newest queued list (all queued lists are taken), or, with none queued, the
            held levels fallen by one step. */
        std::vector<juce::Point<float>> generatePoints (float width, float height);

        /** Moves the first point of every non-empty slot to (0, height). */
        void resetPoints (int height);

        /** log10 of the frequency range's ends. */
        juce::Range<float> getLogFrequencyRange() const noexcept { return { logMinHz, logMaxHz }; }

        int getNumBins() const noexcept { return binCount; }

    private:
        void buildBinPositions();
        void appendPointOfBin (std::vector<juce::Point<float>>& list, int bin, float width, float height) const;

        std::vector<std::vector<juce::Point<float>>> slots;
        std::vector<float> binPositions;
        std::vector<float> heldLevels;
        int binCount = 0;
        float binWidth = 1.0f;
        int binStep = 2;
        juce::AbstractFifo pointFifo;
        float minDb = -80.0f, maxDb = -20.0f;
        float minHz = 20.0f, maxHz = 20000.0f;
        float logMinHz, logMaxHz;

        JUCE_DECLARE_NON_COPYABLE (AnalyzerPathGenerator)
    };
}
