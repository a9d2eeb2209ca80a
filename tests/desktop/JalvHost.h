#pragma once

#include "HostHarness.h"
#include "VirtualDisplay.h"

namespace torvek::test
{
    /** The built LV2 plug-in in jalv (jalv.gtk3, a GTK LV2 host) on a virtual display, with a
        JACK server of its own: jackd on its dummy backend under a name no other test uses, so
        that tests in parallel never share one. jalv finds the plug-in through LV2_PATH (the built
        bundle only) and shows its editor under the window's menu bar. */
    class JalvHost
    {
    public:
        explicit JalvHost (const VirtualDisplay& display);

        /** Ends jalv, then the JACK server (asked to quit, so that it clears its shared memory). */
        ~JalvHost();

        /** Waits for the JACK server, starts jalv and waits for its window to hold the editor at
            full size; empty on success, otherwise what went wrong (with the programs' output). */
        juce::String waitUntilShowing (double timeoutSeconds = 40.0);

        juce::String getWindow() const { return window; }

        /** The editor's top left in the window: below jalv's menu bar. */
        juce::Point<int> getEditorOrigin() const { return editorOrigin; }

        juce::String describeOutput() const;

    private:
        bool waitForJack (double timeoutSeconds) const;

        const VirtualDisplay& display;
        const juce::String serverName;
        std::unique_ptr<BackgroundRun> jack, jalv;
        juce::String window;
        juce::Point<int> editorOrigin;
    };
}
