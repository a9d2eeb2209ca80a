/*
 * Converts spectrum frames in decibels into point lists for a log-frequency display.
 * buildBinPositions maps each bin to a 0..1 position on the axis, and the range, bin-count and
 * bin-width setters rebuild those positions. addFrame lets every used bin's held level fall,
 * raises it to the new value, and writes the points into a slot reserved from the AbstractFifo.
 * generatePoints takes every queued list and returns the newest. With nothing queued, it lets the
 * held levels fall and computes points itself, so the curve keeps decaying between frames.
 */
#include "toolkit/AnalyzerPathGenerator.h"

#include <algorithm>
#include <cmath>

namespace torvek
{
    // jmax keeps a negative count from turning into a huge size_t. The log members read minHz and
    // maxHz, which works only because those are declared before logMinHz and logMaxHz.
    AnalyzerPathGenerator::AnalyzerPathGenerator (int numberOfSlots)
        : slots ((size_t) juce::jmax (0, numberOfSlots))
        , pointFifo (numberOfSlots)
        , logMinHz (std::log10 (minHz))
        , logMaxHz (std::log10 (maxHz))
    {
    }

    AnalyzerPathGenerator::~AnalyzerPathGenerator() = default;

    void AnalyzerPathGenerator::setDecibelRange (float newMinDb, float newMaxDb) noexcept
    {
        minDb = newMinDb;
        maxDb = newMaxDb;
    }

    bool AnalyzerPathGenerator::setFrequencyRange (float newMinHz, float newMaxHz)
    {
        // A minimum of 0 or below has no logarithm, and equal logarithms would make every
        // position a division by zero.
        if (! (newMinHz > 0.0f && newMinHz < newMaxHz && std::isfinite (newMaxHz)))
            return false;

        const float lo = std::log10 (newMinHz);
        // Together with the check below, this refuses ranges whose float logarithms come out
        // equal, even though newMinHz < newMaxHz.
        const float hi = std::max (std::log10 (newMaxHz), lo);

        if (! (hi > lo))
            return false;

        minHz = newMinHz;
        maxHz = newMaxHz;
        logMinHz = lo;
        logMaxHz = hi;
        buildBinPositions();
        return true;
    }

    void AnalyzerPathGenerator::setNumBins (int numBins)
    {
        const int n = std::max (0, numBins);
        // resize keeps the levels of existing bins, and new bins start at the current minDb.
        heldLevels.resize ((size_t) n, minDb);
        binCount = n;

        if (n > 0)
            buildBinPositions();
    }

    void AnalyzerPathGenerator::setBinWidth (float hz)
    {
        binWidth = hz;

        if (binCount >= 1)
            buildBinPositions();
    }

    void AnalyzerPathGenerator::buildBinPositions()
    {
        // Bin 0 keeps position 0, because log10 of 0 Hz is undefined, so it plots at the left
        // edge. A negative binWidth leaves every position at 0.
        binPositions.assign ((size_t) binCount, 0.0f);

        if (binWidth < 0.0f)
            return;

        const float span = logMaxHz - logMinHz;

        for (int i = 1; i < binCount; ++i)
            binPositions[(size_t) i] = (std::log10 ((float) i * binWidth) - logMinHz) / span;
    }

    void AnalyzerPathGenerator::appendPointOfBin (std::vector<juce::Point<float>>& list, int bin, float width, float height) const
    {
        // The floor snaps each point to a whole pixel column.
        const float x = std::floor (binPositions[(size_t) bin] * width);

        // Below the minimum frequency (or undefined): no point.
        if (! (x >= 0.0f))
            return;

        // Maps minDb to the bottom (height) and maxDb to the top (0). E.g. a range of -80..-20
        // with height 300 and a held level of -50 gives -30 * 300 / 60 + 300 = 150. Equal dB
        // limits make y non-finite, which the next check sends to the bottom.
        float y = (minDb - heldLevels[(size_t) bin]) * height / (maxDb - minDb) + height;

        if (! std::isfinite (y))
            y = height;

        list.emplace_back (x, y);
    }

    void AnalyzerPathGenerator::addFrame (const float* frame, int length, float width, float height)
    {
        if (binCount < 1)
            return;

        if (binPositions.size() != (size_t) binCount)
            buildBinPositions();

        // When no slot is free, blockSize1 is 0. The frame is then ignored and the held levels
        // stay untouched. The scope publishes the slot only when it is destroyed, at return, after
        // the list is filled.
        const auto scope = pointFifo.write (1);

        if (scope.blockSize1 < 1)
            return;

        // A short frame is read only as far as it goes.
        const int readable = frame == nullptr ? 0 : juce::jlimit (0, binCount, length);

        auto& list = slots[(size_t) scope.startIndex1];
        list.clear();

        // With binStep 2 only even bins are visited, so odd bins' held levels are never read or
        // changed.
        for (int i = 0; i < binCount; i += binStep)
        {
            float& held = heldLevels[(size_t) i];
            // The level falls first and is then raised, so a steady input holds steady. Once the
            // input drops, the level falls 0.8 dB per frame: from -20 to -80 takes 75 frames.
            held = std::max (held - fallPerStep, minDb);

            if (i < readable)
            {
                float v = frame[i];

                if (v < minDb)
                    v = minDb;
                else if (v > maxDb)
                    v = maxDb;

                if (held < v)
                    held = v;
            }

            appendPointOfBin (list, i, width, height);
        }
    }

    std::vector<juce::Point<float>> AnalyzerPathGenerator::generatePoints (float width, float height)
    {
        const int ready = pointFifo.getNumReady();

        if (ready > 0)
        {
            // Takes every ready list; only the newest is used. The return value is copied before
            // the scope releases the slots to the writer.
            const auto scope = pointFifo.read (ready);
            // If the ready region wraps, the newest list ends the second block. E.g. with 4 slots,
            // start 3 and 2 ready, the blocks are {3, 1} and {0, 1}, so newest is 0.
            const int newest = scope.blockSize2 > 0 ? scope.startIndex2 + scope.blockSize2 - 1
                                                    : scope.startIndex1 + scope.blockSize1 - 1;
            return slots[(size_t) newest];
        }

        if (binPositions.size() != (size_t) binCount)
            buildBinPositions();

        std::vector<juce::Point<float>> list;
        // Rounds up: 513 bins at step 2 gives 257 points.
        list.reserve ((size_t) (binCount + binStep - 1) / (size_t) binStep);

        for (int i = 0; i < binCount; i += binStep)
        {
            float& held = heldLevels[(size_t) i];
            // With no new frame the levels still fall, so the display decays.
            held = std::max (held - fallPerStep, minDb);
            appendPointOfBin (list, i, width, height);
        }

        return list;
    }

    void AnalyzerPathGenerator::resetPoints (int height)
    {
        // Empty slots are skipped, so only lists that already hold points are changed.
        for (auto& list : slots)
            if (! list.empty())
                list.front() = { 0.0f, (float) height };
    }
}
