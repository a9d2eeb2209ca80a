#pragma once

#include "BackgroundRun.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>

namespace torvek::test
{
    /** An X display of the test's own: Xvfb on a free display number, by default with openbox
        as its window manager in openbox's own default configuration (as desktops that use it
        ship it: a click focuses the window it lands in), and the X tools that drive and grab it
        (xdotool, xwininfo, ImageMagick's import and convert). Every program runs bounded, with
        the given HOME and no XDG_* variables. Xvfb is stopped by the destructor, which takes
        every client still connected with it. */
    class VirtualDisplay
    {
    public:
        enum class WindowManager
        {
            openbox,
            none
        };

        /** Starts the display; scratch receives the logs, home serves as HOME. */
        VirtualDisplay (const juce::File& scratch, const juce::File& home, WindowManager manager = WindowManager::openbox);
        ~VirtualDisplay();

        /** Empty when the display and its window manager are up; otherwise what failed. */
        juce::String getError() const { return error; }

        /** ":N" */
        juce::String getName() const { return name; }

        /** DISPLAY and HOME for a client. */
        std::map<std::string, std::string> environment() const;

        /** A log file name not used before in the scratch folder. */
        juce::File nextLog (const juce::String& stem) const;

        /** Runs an X client to its end, at most timeoutSeconds. */
        BoundedRun run (const juce::StringArray& arguments, double timeoutSeconds = 20.0) const;

        /** Starts an X client that keeps running (a host, an application); extraEnvironment is
            set for it besides DISPLAY and HOME. */
        std::unique_ptr<BackgroundRun> start (const juce::StringArray& arguments, double timeoutSeconds,
                                              const std::map<std::string, std::string>& extraEnvironment = {}) const;

        /** The first visible window whose name matches the regular expression, waited for with
            xdotool's --sync and retried until the deadline; empty when none appeared. */
        juce::String findWindow (const juce::String& namePattern, double timeoutSeconds = 20.0) const;

        /** The window's area on the screen (xwininfo), empty when it cannot be read. */
        juce::Rectangle<int> getArea (const juce::String& window) const;

        /** Pointer and keys, in coordinates relative to the window's top left. */
        bool drag (const juce::String& window, juce::Point<int> from, juce::Point<int> to) const;
        bool click (const juce::String& window, juce::Point<int> at, int clicks = 1) const;
        bool typeText (const juce::String& window, const juce::String& text) const;
        bool movePointer (const juce::String& window, juce::Point<int> to) const;
        bool pressKey (const juce::String& window, const juce::String& key) const;

        /** Asks the window to close as a user would, through the window manager (Alt+F4). */
        bool closeWindow (const juce::String& window) const;

        /** Grabs the window's area of the screen into a PNG file (the screen, not the window
            alone: a plug-in's editor is a foreign window inside the host's). */
        bool grab (const juce::String& window, const juce::File& png) const;

        /** The number of distinct colours in an area of a PNG file (all of it when the area is
            empty); 0 when the file cannot be read. */
        int countColours (const juce::File& png, juce::Rectangle<int> area = {}) const;

        /** The number of pixels in the area at which two PNG files differ by more than a few
            percent in any channel; -1 when they cannot be compared. */
        int countChangedPixels (const juce::File& a, const juce::File& b, juce::Rectangle<int> area) const;

        /** Grabs the window into `png` until the area differs from the same area of `before` in
            at least minimumPixels pixels; false at the deadline. */
        bool waitForChange (const juce::String& window, const juce::File& before, juce::Rectangle<int> area,
                            const juce::File& png, int minimumPixels = 20, double timeoutSeconds = 20.0) const;

        /** Grabs the window into `png` until two grabs in a row are the same in the area (what
            was asked for has been painted and nothing moves there); false at the deadline. */
        bool waitForStill (const juce::String& window, juce::Rectangle<int> area, const juce::File& png, double timeoutSeconds = 20.0) const;

        /** Grabs the window into `png` once each quarter of it shows at least minimumColours
            colours and it holds still: painted whole, at rest. False at the deadline. */
        bool grabWhenPainted (const juce::String& window, const juce::File& png, int minimumColours, double timeoutSeconds = 20.0) const;

    private:
        void startServer (WindowManager manager);
        bool waitForServer (int display, double timeoutSeconds) const;
        void stopServer();
        bool waitForWindowManager (double timeoutSeconds) const;
        BoundedRun xdotool (const juce::String& window, const juce::StringArray& actions) const;

        /** xdotool's actions that move the pointer to a point of the window. */
        static juce::StringArray moveTo (const juce::String& window, juce::Point<int> to);

        juce::File folder, home;
        juce::String name, error;
        std::unique_ptr<BackgroundRun> server, windowManager;
        mutable int logs = 0;
    };
}
