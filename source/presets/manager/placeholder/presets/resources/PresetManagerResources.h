#pragma once

namespace torvek::PresetManagerResources
{
    struct Resource
    {
        const void* data;
        int size;
    };

    constexpr int count = 34;

    /** Entry `index` of the table in its fixed order (0 .. 33); {nullptr, 0} outside. */
    Resource get (int index) noexcept;
}
