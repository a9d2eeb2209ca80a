/*
 * Synthesises a fixed two-channel or mono drum loop entirely in code. patternFor lays out the hits
 * for each bar in beats, and addHit renders each hit into two double-precision sample vectors by
 * adding to what is already there. All hits share one xorshift noise source, so the samples depend
 * on the seed and on the order of the hits. makeDrumLoop sizes the vectors from the tempo, mixes
 * to mono if asked, and scales the result to the requested peak before copying it into a float
 * AudioBuffer.
 */
#include "DrumLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace torvek
{
    namespace
    {
        constexpr double twoPi = 6.283185307179586;

        /** xorshift32: the same numbers everywhere, unlike std's distributions. */
        class NoiseSource
        {
        public:
            // A zero state would stay zero forever under xorshift, so a zero seed is replaced by
            // 1.
            explicit NoiseSource (std::uint32_t seed) noexcept : state (seed != 0 ? seed : 1u) {}

            /** Uniform in -1..1. */
            double next() noexcept
            {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                // The state is never zero, so the result runs from just above -1 to just below 1.
                return (double) state / 2147483648.0 - 1.0;
            }

        private:
            std::uint32_t state;
        };

        struct Hit
        {
            enum class Kind
            {
                kick,
                snare,
                closedHat,
                openHat
            };

            Kind kind;
            double beat; // from the start of the loop
            double velocity;
        };

        /** Adds one hit into left and right, each sample scaled by the channel gains. */
        void addHit (const Hit& hit, double rate, NoiseSource& noise, std::vector<double>& left, std::vector<double>& right, double beatSamples)
        {
            // At 120 bpm and 44100 Hz, beatSamples is 22050, so a hit at beat 2.5 starts at sample
            // 55125.
            const auto start = (std::size_t) std::llround (hit.beat * beatSamples);
            const auto total = left.size();

            double seconds = 0.0, panLeft = 1.0, panRight = 1.0;

            switch (hit.kind)
            {
                case Hit::Kind::kick: seconds = 0.45; break;
                // Snare and hats are attenuated in the left channel only; the pan values stay at
                // 1.0 and have no effect on the mono mix.
                case Hit::Kind::snare: seconds = 0.3; panLeft = 0.9; panRight = 1.0; break;
                case Hit::Kind::closedHat: seconds = 0.06; panLeft = 0.75; panRight = 1.0; break;
                case Hit::Kind::openHat: seconds = 0.3; panLeft = 0.75; panRight = 1.0; break;
            }

            // The hit's length in samples, truncated. The loop below also stops at the end of the
            // buffer, so hits never wrap into the loop's start.
            const auto length = (std::size_t) (seconds * rate);
            double phase = 0.0, lowState = 0.0, highState = 0.0, previousNoise = 0.0;

            // One-pole smoothing coefficient for a cut-off frequency, at this rate.
            const auto onePole = [rate] (double hz) { return 1.0 - std::exp (-twoPi * hz / rate); };
            const double snareLow = onePole (5000.0), hatHigh = onePole (7000.0);

            // Each i is one sample, and t is that sample's time in seconds from the hit's start,
            // used by every decay envelope.
            for (std::size_t i = 0; i < length && start + i < total; ++i)
            {
                const double t = (double) i / rate;
                double v = 0.0;

                switch (hit.kind)
                {
                    case Hit::Kind::kick:
                    {
                        // A sine whose pitch falls quickly from 160 Hz towards 48 Hz, with a click.
                        const double frequency = 48.0 + 112.0 * std::exp (-t / 0.03);
                        // The phase is accumulated sample by sample rather than computed as sin(2
                        // pi f t), so the falling pitch sweeps smoothly without jumps.
                        phase += twoPi * frequency / rate;
                        const double body = std::sin (phase) * std::exp (-t / 0.16);
                        const double click = noise.next() * std::exp (-t / 0.002) * 0.3;
                        v = body + click;
                        break;
                    }
                    case Hit::Kind::snare:
                    {
                        // A 185 Hz body under band-limited noise.
                        phase += twoPi * 185.0 / rate;
                        const double body = std::sin (phase) * std::exp (-t / 0.05) * 0.6;
                        // Low-pass filtered noise: lowState moves towards each new noise value by
                        // the 5000 Hz coefficient.
                        lowState += snareLow * (noise.next() - lowState);
                        v = body + lowState * std::exp (-t / 0.07) * 1.6;
                        break;
                    }
                    case Hit::Kind::closedHat:
                    case Hit::Kind::openHat:
                    {
                        // Noise with its lows taken out: the difference from its own smoothed copy.
                        const double n = noise.next();
                        // highState is a low-passed copy of the noise, so n - highState keeps what
                        // lies above roughly 7000 Hz.
                        highState += hatHigh * (n - highState);
                        // The same sound with two decay times: the closed hat fades about six
                        // times faster than the open one.
                        const double decay = hit.kind == Hit::Kind::closedHat ? 0.015 : 0.09;
                        v = (n - highState - previousNoise * 0.2) * std::exp (-t / decay) * 0.7;
                        previousNoise = n;
                        break;
                    }
                }

                // A short fade-in keeps the onsets free of clicks the synthesis did not ask for.
                const double fadeIn = std::min (1.0, (double) i / (0.0005 * rate));
                left[start + i] += v * hit.velocity * panLeft * fadeIn;
                right[start + i] += v * hit.velocity * panRight * fadeIn;
            }
        }

        // Each bar has three kicks, two snares and eight hats on the eighth notes. The last bar
        // moves the third kick from beat 2.5 to 2.75, adds a soft snare at 3.75, and keeps its
        // last hat closed. Two bars therefore give 13 + 14 = 27 hits.
        std::vector<Hit> patternFor (int bars)
        {
            using Kind = Hit::Kind;
            std::vector<Hit> hits;

            for (int bar = 0; bar < bars; ++bar)
            {
                const double b = bar * 4.0;
                const bool last = bar == bars - 1;

                hits.push_back ({ Kind::kick, b + 0.0, 1.0 });
                hits.push_back ({ Kind::kick, b + 2.0, 0.95 });
                hits.push_back ({ Kind::kick, b + (last ? 2.75 : 2.5), 0.7 });
                hits.push_back ({ Kind::snare, b + 1.0, 0.9 });
                hits.push_back ({ Kind::snare, b + 3.0, 0.95 });

                if (last)
                    hits.push_back ({ Kind::snare, b + 3.75, 0.45 });

                for (int eighth = 0; eighth < 8; ++eighth)
                {
                    const bool open = eighth == 7 && ! last;
                    // Hats on the beat are louder (0.8) than those between beats (0.5).
                    const double velocity = (eighth % 2 == 0) ? 0.8 : 0.5;
                    hits.push_back ({ open ? Kind::openHat : Kind::closedHat, b + eighth * 0.5, velocity });
                }
            }

            return hits;
        }
    }

    juce::AudioBuffer<float> makeDrumLoop (const DrumLoopSettings& settings)
    {
        const double beatSamples = settings.sampleRate * 60.0 / settings.beatsPerMinute;
        // 120 bpm at 44100 Hz over 2 bars gives 22050 * 8 = 176400 samples.
        const auto total = (std::size_t) std::llround (beatSamples * 4.0 * settings.bars);

        std::vector<double> left (total, 0.0), right (total, 0.0);
        NoiseSource noise (0x7f4a7c15u);

        for (const auto& hit : patternFor (settings.bars))
            addHit (hit, settings.sampleRate, noise, left, right, beatSamples);

        if (settings.channels == 1)
        {
            // Mixes down by averaging, then copies the result to the right channel so the peak
            // search below sees the mono signal in both.
            for (std::size_t i = 0; i < total; ++i)
                left[i] = (left[i] + right[i]) * 0.5;

            right = left;
        }

        double peak = 0.0;

        for (std::size_t i = 0; i < total; ++i)
            peak = std::max ({ peak, std::abs (left[i]), std::abs (right[i]) });

        // The loudest sample of either channel is scaled to peakGain, so 0.5 gives a peak of
        // exactly 0.5. A silent loop gets a scale of 0 rather than a division by zero.
        const double scale = peak > 0.0 ? (double) settings.peakGain / peak : 0.0;

        juce::AudioBuffer<float> loop (settings.channels, (int) total);

        for (std::size_t i = 0; i < total; ++i)
        {
            // Channel 0 is always written, and channel 1 only when there are two or more channels;
            // a mono loop takes its samples from the averaged left vector.
            loop.setSample (0, (int) i, (float) (left[i] * scale));

            if (settings.channels > 1)
                loop.setSample (1, (int) i, (float) (right[i] * scale));
        }

        return loop;
    }
}
