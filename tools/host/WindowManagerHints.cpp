#include "WindowManagerHints.h"

// Xlib only here: its macros (None, Bool, Status...) clash with JUCE's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <vector>

namespace torvek
{
    WindowManagerHints::WindowManagerHints()
    {
        auto* connection = XOpenDisplay (nullptr);

        if (connection == nullptr)
            return;

        // The names JUCE's XWindowSystem looks up without creating them and then sets or reads as
        // window properties or puts into WM_PROTOCOLS.
        std::array<const char*, 6> names { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE" };
        std::array<Atom, names.size()> atoms {};
        XInternAtoms (connection, const_cast<char**> (names.data()), (int) names.size(), False, atoms.data());
        XSync (connection, False);
        display = connection;
    }

    WindowManagerHints::~WindowManagerHints()
    {
        if (display != nullptr)
            XCloseDisplay (static_cast<Display*> (display));
    }

    void WindowManagerHints::declineTakeFocus (juce::uint64 window) const
    {
        if (display == nullptr || window == 0)
            return;

        auto* connection = static_cast<Display*> (display);
        const auto takeFocus = XInternAtom (connection, "WM_TAKE_FOCUS", False);
        Atom* protocols = nullptr;
        int count = 0;

        if (XGetWMProtocols (connection, (Window) window, &protocols, &count) == 0)
            return;

        std::vector<Atom> kept;

        for (int i = 0; i < count; ++i)
            if (protocols[i] != takeFocus)
                kept.push_back (protocols[i]);

        XFree (protocols);
        XSetWMProtocols (connection, (Window) window, kept.data(), (int) kept.size());
        XSync (connection, False);
    }
}
