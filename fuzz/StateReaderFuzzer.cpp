// Host projects and preset files hand the state reader bytes from outside. Whatever they hold,
// a read must leave every parameter finite and within 0..1, never touch the solo switch, and
// change nothing at all for a block that is not ours.

#include "FuzzSupport.h"
#include "engine/ParameterSpecs.h"
#include "engine/TorvekAudioProcessor.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

using namespace torvek;
using torvek::fuzz::check;
using torvek::fuzz::processor;

namespace
{
    void readOnce (const std::uint8_t* data, size_t size, bool forPreset, bool lockBefore)
    {
        auto& p = processor();

        for (int row = 0; row < numParameters; ++row)
            p.parameterAt (row).setValueNotifyingHost (row == Param::trigSolo ? 1.0f : 0.37f);

        p.trigLock = lockBefore;

        float before[numParameters];

        for (int row = 0; row < numParameters; ++row)
            before[row] = p.parameterAt (row).getValue();

        p.readState (data, (int) size, forPreset);

        const bool ours = size >= 8 && data[0] == 0 && data[1] == 0 && data[2] == 1 && data[3] == 0;

        for (int row = 0; row < numParameters; ++row)
        {
            const float v = p.parameterAt (row).getValue();
            check (std::isfinite (v) && v >= 0.0f && v <= 1.0f);

            if (! ours || row == Param::trigSolo || (lockBefore && row < Param::trigSolo))
                check (v == before[row]);
        }

        if (forPreset || size < 81 || ! ours)
            check (p.trigLock.load() == lockBefore);
        else
            check (p.trigLock.load() == (data[80] != 0));
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;

    for (const bool forPreset : { false, true })
        for (const bool lockBefore : { false, true })
            readOnce (data, size, forPreset, lockBefore);

    return 0;
}
