#pragma once

// source/presets/resources/PresetManagerResources.h
namespace torvek::PresetManagerResources
{
    struct Resource { const void* data; int size; };
    constexpr int count = 34;
    /** Entry `index` of the table in its fixed order (0 .. 33); {nullptr, 0} outside. */
    Resource get (int index) noexcept;
}

/*  The table, row by row (images are PNG at twice their display size; pixels w x h):

     0 "Delete" on green (96 x 48)                 17 "Save" with a check mark, darker (106 x 48)
     1 "Load..", import arrow, blue (120 x 48)     18 "CATEGORY" header (82 x 14)
     2 "Save as...", plus, dark (144 x 48)         19 frame, centre (32 x 32)
     3 frame, top-left corner (32 x 32)            20 frame, bottom-left corner
     4 "Save" with a check mark, greyed (106 x 48) 21 frame, left edge
     5 "Cancel", dark red (96 x 48)                22 frame, bottom edge
     6 "Export...", export arrow, red (136 x 48)   23 frame, bottom-right corner
     7 frame, top-right corner (32 x 32)           24 frame, right edge
     8 "PRESET NAME" caption (106 x 14)            25 Overpass SemiBold (TrueType)
     9 "Save as...", plus, green (144 x 48)        26 trash can, bright red (36 x 36)
    10 "Load...", pressed shade (120 x 48)         27 "PRESET" header (60 x 14)
    11 Overpass Regular (TrueType)                 28 "Save", dark (112 x 48)
    12 trash can, dim red (36 x 36)                29 "Overwrite", grey (112 x 48)
    13 "Cancel", red (96 x 48)                     30 "Save" on green (112 x 48)
    14 frame, top edge (32 x 32)                   31 "Delete", dark grey (96 x 48)
    15 "Save", greyed (112 x 48)                   32 "Overwrite" on yellow (112 x 48)
    16 "Export...", darker red (136 x 48)          33 "Save" with a check mark, dark green (106 x 48)
*/
