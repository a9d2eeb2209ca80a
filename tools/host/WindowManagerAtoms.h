#pragma once

#include <juce_core/juce_core.h>

namespace torvek
{
    /** Creates, on the X display named by $DISPLAY, the ICCCM atoms that a window manager
        creates when it starts (WM_PROTOCOLS, WM_STATE and the protocols JUCE announces), and
        keeps its connection open for its own life so that the server, left with no client, does
        not reset and forget them. JUCE 7.0.5 looks these atoms up only if they exist and then
        uses them unchecked: on a display with no window manager it sets each window's
        WM_PROTOCOLS property with atom 0, which Xlib's default error handler (in force in a host
        that is not a JUCE application) answers by ending the process. Must be made before JUCE or
        a plug-in opens the display. Does nothing when the display cannot be opened. */
    class WindowManagerAtoms
    {
    public:
        WindowManagerAtoms();
        ~WindowManagerAtoms();

    private:
        void* display = nullptr;

        JUCE_DECLARE_NON_COPYABLE (WindowManagerAtoms)
    };
}
