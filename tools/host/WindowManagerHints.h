#pragma once

#include <juce_core/juce_core.h>

namespace torvek
{
    /** torvek-host's own dealings with the X window manager, below JUCE (Xlib only here).

        On construction it creates, on the display named by $DISPLAY, the ICCCM atoms that a
        window manager creates when it starts (WM_PROTOCOLS, WM_STATE and the protocols JUCE
        announces), and keeps its connection open for its own life so that the server, left with
        no client, does not reset and forget them. JUCE 7.0.5 looks these atoms up only if they
        exist and then uses them unchecked: on a display with no window manager it sets each
        window's WM_PROTOCOLS property with atom 0, which Xlib's default error handler (in force in
        a host that is not a JUCE application) answers by ending the process. Must be made before
        JUCE or a plug-in opens the display. Does nothing when the display cannot be opened. */
    class WindowManagerHints
    {
    public:
        WindowManagerHints();
        ~WindowManagerHints();

        /** Takes WM_TAKE_FOCUS out of the window's WM_PROTOCOLS, before the window is shown: a
            window manager then sets the input focus on the window itself (ICCCM's passive input)
            instead of asking the application to. JUCE answers that request with a key window
            of its own and the time of the click that caused it; with click-to-focus the answer
            can reach the server after a plug-in embedded in the window has taken the focus for
            that same click, and when both carry the same millisecond the answer wins and the
            keys typed into the plug-in go to the host. */
        void declineTakeFocus (juce::uint64 window) const;

    private:
        void* display = nullptr;

        JUCE_DECLARE_NON_COPYABLE (WindowManagerHints)
    };
}
