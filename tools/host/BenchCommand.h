#pragma once

#include "HostCommand.h"

namespace torvek
{
    /** torvek-host bench: processes an audio file through a loaded plug-in over and over, for a
        given number of seconds of audio, and prints the real-time factor: seconds of audio
        processed per second of CPU time spent in the plug-in's process calls. */
    int runBench (PluginSession& session, const HostCommand& command);
}
