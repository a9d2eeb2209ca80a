#pragma once

#include <atomic>

namespace torvek
{
    /** Peaks handed from the audio thread to the editor. The audio thread raises a slot to the
        largest value since it was last taken; the editor takes it by exchanging it with 0, so a
        peak raised at any moment is either in the value taken or still in the slot. */
    class MeterSlot
    {
    public:
        MeterSlot() noexcept = default;

        /** Audio thread: keeps v when it is greater than the slot's value. A NaN never gets in. */
        void raise (float v) noexcept
        {
            if (v > slot.load())
                slot.store (v);
        }

        /** Message thread: the peak since the last take; the slot starts again from 0. */
        float take() noexcept { return slot.exchange (0.0f); }

        void clear() noexcept { slot.store (0.0f); }

    private:
        std::atomic<float> slot { 0.0f };
    };

    /** The six meter slots, in the order the editor addresses them. */
    struct MeterSlots
    {
        MeterSlot inputPeak;
        MeterSlot triggerPeak;
        MeterSlot oscillatorPeak;
        MeterSlot noisePeak;
        MeterSlot outputPower;
        MeterSlot scopeOscillatorPeak;

        void clearAll() noexcept
        {
            inputPeak.clear();
            triggerPeak.clear();
            oscillatorPeak.clear();
            noisePeak.clear();
            outputPower.clear();
            scopeOscillatorPeak.clear();
        }
    };
}
