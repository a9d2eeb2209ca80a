#pragma once

#include <juce_core/juce_core.h>

namespace torvek
{
    /** `torvek-host editor`: opens the hosted plug-in's editor in a window of its own on the X
        display, optionally loops a WAV file through the plug-in in real time, reports on stdout
        every gesture and value change the host sees, and takes commands on stdin and from a
        file. It always ends: on "quit", when the window is closed, or at its time limit. */
    struct EditorCommand
    {
        bool vst3 = true;
        juce::String pluginLocation;
        juce::String playFile;     // empty: the plug-in processes silence
        juce::String commandFile;  // read as it grows, like stdin
        juce::String title;        // empty: "<plug-in name> (<format>) - torvek-host"
        double timeLimitSeconds = 300.0;
    };

    /** Fills command from the arguments that follow "editor"; returns an error message, empty on
        success. */
    juce::String parseEditorCommand (const juce::StringArray& arguments, EditorCommand& command);

    /** Runs the command to its end; returns the process's exit code. */
    int runEditorCommand (const EditorCommand& command);

    extern const char* const editorUsage;
}
