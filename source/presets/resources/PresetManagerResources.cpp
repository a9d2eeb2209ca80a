/*
 * Maps each index from 0 to count - 1 to the bytes of one preset-manager image or font from the
 * generated binary-data symbols. The order is fixed, and callers address rows only by number. The
 * table is filled at static initialisation, and get bounds-checks the index and returns a copy of
 * the row. Each row's pointer and size refer to data built into the program, so they stay valid
 * for its whole run.
 */
#include "presets/resources/PresetManagerResources.h"

#include <PresetManagerBinaryData.h>

namespace torvek::PresetManagerResources
{
    namespace
    {
        namespace bin = PresetManagerBinaryData;

        // The row order is the index contract that callers rely on. Inserting or moving a row
        // shifts every later index. More than count rows fails to compile, while fewer leaves the
        // trailing rows zero-initialised as {nullptr, 0}.
        const Resource table[count] = {
            { bin::delete_normal_png, bin::delete_normal_pngSize },
            { bin::load_normal_png, bin::load_normal_pngSize },
            { bin::saveas_pressed_png, bin::saveas_pressed_pngSize },
            { bin::frame_top_left_png, bin::frame_top_left_pngSize },
            { bin::savecheck_disabled_png, bin::savecheck_disabled_pngSize },
            { bin::cancel_pressed_png, bin::cancel_pressed_pngSize },
            { bin::export_normal_png, bin::export_normal_pngSize },
            { bin::frame_top_right_png, bin::frame_top_right_pngSize },
            { bin::caption_preset_name_png, bin::caption_preset_name_pngSize },
            { bin::saveas_normal_png, bin::saveas_normal_pngSize },
            { bin::load_pressed_png, bin::load_pressed_pngSize },
            { bin::OverpassRegular_ttf, bin::OverpassRegular_ttfSize },
            { bin::trash_normal_png, bin::trash_normal_pngSize },
            { bin::cancel_normal_png, bin::cancel_normal_pngSize },
            { bin::frame_top_png, bin::frame_top_pngSize },
            { bin::save_disabled_png, bin::save_disabled_pngSize },
            { bin::export_pressed_png, bin::export_pressed_pngSize },
            { bin::savecheck_pressed_png, bin::savecheck_pressed_pngSize },
            { bin::header_category_png, bin::header_category_pngSize },
            { bin::frame_centre_png, bin::frame_centre_pngSize },
            { bin::frame_bottom_left_png, bin::frame_bottom_left_pngSize },
            { bin::frame_left_png, bin::frame_left_pngSize },
            { bin::frame_bottom_png, bin::frame_bottom_pngSize },
            { bin::frame_bottom_right_png, bin::frame_bottom_right_pngSize },
            { bin::frame_right_png, bin::frame_right_pngSize },
            { bin::OverpassSemiBold_ttf, bin::OverpassSemiBold_ttfSize },
            { bin::trash_pressed_png, bin::trash_pressed_pngSize },
            { bin::header_preset_png, bin::header_preset_pngSize },
            { bin::save_pressed_png, bin::save_pressed_pngSize },
            { bin::overwrite_pressed_png, bin::overwrite_pressed_pngSize },
            { bin::save_normal_png, bin::save_normal_pngSize },
            { bin::delete_pressed_png, bin::delete_pressed_pngSize },
            { bin::overwrite_normal_png, bin::overwrite_normal_pngSize },
            { bin::savecheck_normal_png, bin::savecheck_normal_pngSize },
        };
    }

    Resource get (int index) noexcept
    {
        // E.g. get (-1) and get (34) both fall here.
        if (index < 0 || index >= count)
            return { nullptr, 0 };

        // Returned by value; the pointer inside still refers to the static data.
        return table[index];
    }
}
