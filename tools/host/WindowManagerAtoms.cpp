#include "WindowManagerAtoms.h"

// Xlib only here: its macros (None, Bool, Status...) clash with JUCE's names.
#include <X11/Xlib.h>

#include <array>

namespace torvek
{
    WindowManagerAtoms::WindowManagerAtoms()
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

    WindowManagerAtoms::~WindowManagerAtoms()
    {
        if (display != nullptr)
            XCloseDisplay (static_cast<Display*> (display));
    }
}
