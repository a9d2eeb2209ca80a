/*
 * Runs the editor subcommand: it parses the options, then hosts the plug-in's editor in a window
 * on the message thread until it is told to stop. Two threads feed the message thread. A stdin
 * reader queues command lines, and the real-time player loops audio through processBlock.
 * Parameter listeners may fire on any thread and push into a fixed-size event buffer. A 10 ms
 * timer on the message thread prints those events, announces the window once it shows, reads new
 * command-file lines, runs queued commands and enforces the time limit. Every exit path goes
 * through finish, which records the first reason and stops the dispatch loop.
 */
#include "EditorCommand.h"

#include "AudioFiles.h"
#include "PluginSession.h"
#include "WindowManagerHints.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <iostream>
#include <poll.h>
#include <unistd.h>

namespace torvek
{
    // The stdout lines and commands listed here match what printLine and runCommandLine below
    // produce and accept.
    const char* const editorUsage =
        R"(  torvek-host editor PLUGIN [--play FILE.wav] [--seconds S] [--commands FILE] [--title TEXT]

editor opens the plug-in's editor in a window on the X display ($DISPLAY) and runs until the window
is closed, "quit" is read or S seconds have passed (default 300). --play loops the file through the
plug-in in real time (else it processes silence). Printed on stdout, one line each:
  ready WINDOW-ID WIDTH HEIGHT      the window is on screen; its X id (decimal) and editor size
  gesture-begin ID | gesture-end ID  a gesture the host was told of
  value ID NORMALISED TEXT           a parameter value the host was told of
  exit REASON                        the last line (quit, window-closed or time-limit)
Commands, one a line, on stdin or appended to the --commands file:
  parameters          prints "parameter ID NORMALISED TEXT" for each, then "parameters-end"
  get ID              prints "parameter ID NORMALISED TEXT"
  set ID VALUE        sets a normalised value;  set-text ID TEXT  sets a value in the unit
  state               prints "state BASE64" (the plug-in's state)
  size                prints "size WIDTH HEIGHT" (the editor's)
  quit
)";

    namespace
    {
        // The sample rate used when --play is not given; a played file brings its own rate.
        constexpr double defaultSampleRate = 48000.0;
        constexpr int playBlockSize = 512;
        constexpr int pollIntervalMs = 10;

        void printLine (const juce::String& line)
        {
            // endl flushes, so a script reading the pipe sees each line as soon as it is printed.
            std::cout << line << std::endl;
        }

        //==============================================================================
        /** Lines of text from a thread or a file, handed to the message thread. */
        class CommandQueue
        {
        public:
            // Called from the stdin thread and, through the command file reader, from the message
            // thread, so every access takes the lock.
            void add (const juce::String& line)
            {
                const juce::ScopedLock sl (lock);
                lines.add (line);
            }

            juce::StringArray take()
            {
                const juce::ScopedLock sl (lock);
                // Hands over all pending lines in arrival order and leaves the queue empty, so
                // each line is run once.
                auto result = lines;
                lines.clear();
                return result;
            }

        private:
            juce::CriticalSection lock;
            juce::StringArray lines;
        };

        /** Splits text into lines as it arrives, keeping an unfinished last line for later. */
        class LineSplitter
        {
        public:
            explicit LineSplitter (CommandQueue& target) : queue (target) {}

            void append (const char* data, size_t size)
            {
                // Chunks can end mid-line. After "get gain\nse", "get gain" is queued and "se"
                // waits in pending for the rest of its line.
                pending += juce::String::fromUTF8 (data, (int) size);

                for (int end = pending.indexOfChar ('\n'); end >= 0; end = pending.indexOfChar ('\n'))
                {
                    // Lines are trimmed, so a trailing "\r" or extra spaces are dropped; lines
                    // left blank are not queued.
                    const auto line = pending.substring (0, end).trim();
                    pending = pending.substring (end + 1);

                    if (line.isNotEmpty())
                        queue.add (line);
                }
            }

        private:
            CommandQueue& queue;
            juce::String pending;
        };

        /** Reads stdin without blocking its own end; stops reading at end of file. */
        class StdinReader : public juce::Thread
        {
        public:
            explicit StdinReader (CommandQueue& target) : juce::Thread ("stdin commands"), splitter (target) {}

            // The 100 ms poll timeout below lets the thread see the stop request well within these
            // 2 seconds.
            ~StdinReader() override { stopThread (2000); }

            void run() override
            {
                std::array<char, 1024> buffer {};

                while (! threadShouldExit())
                {
                    pollfd input { STDIN_FILENO, POLLIN, 0 };
                    // Waits at most 100 ms, so threadShouldExit is checked even while no input
                    // arrives; a plain blocking read could never be interrupted.
                    const int ready = ::poll (&input, 1, 100);

                    // A signal cut the wait short; this is not an error, so it waits again.
                    if (ready < 0 && errno == EINTR)
                        continue;

                    if (ready < 0)
                        return;

                    if (ready == 0)
                        continue;

                    const auto count = ::read (STDIN_FILENO, buffer.data(), buffer.size());

                    // 0 means end of input and a negative count is a read error. Either way the
                    // thread ends but the window keeps running; quit can still come from the
                    // command file or the close button.
                    if (count <= 0)
                        return; // no more commands; the window stays

                    splitter.append (buffer.data(), (size_t) count);
                }
            }

        private:
            LineSplitter splitter;
        };

        /** A file that a test or a script appends command lines to. */
        class CommandFileReader
        {
        public:
            CommandFileReader (const juce::File& fileToRead, CommandQueue& target) : file (fileToRead), splitter (target) {}

            void poll()
            {
                // An empty File means no --commands was given. Reading only when the size has
                // grown past offset means nothing is reread, and a file that shrinks is ignored
                // until it grows past the old offset.
                if (file == juce::File() || file.getSize() <= offset)
                    return;

                juce::FileInputStream stream (file);

                if (! stream.openedOk() || ! stream.setPosition (offset))
                    return;

                juce::MemoryBlock data;
                stream.readIntoMemoryBlock (data);
                // offset counts bytes taken, so the next poll starts right after them; a
                // half-written last line waits in the splitter.
                offset += (juce::int64) data.getSize();
                splitter.append (static_cast<const char*> (data.getData()), data.getSize());
            }

        private:
            juce::File file;
            juce::int64 offset = 0;
            LineSplitter splitter;
        };

        //==============================================================================
        /** Feeds the plug-in block by block at the pace of real time, looping the source. */
        class Player : public juce::Thread
        {
        public:
            Player (juce::AudioPluginInstance& pluginToPlay, juce::AudioBuffer<float> sourceSamples, double rate)
                : juce::Thread ("real-time player")
                , plugin (pluginToPlay)
                , source (std::move (sourceSamples))
                , sampleRate (rate)
                , block (juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()), playBlockSize)
            {
            }

            ~Player() override { stopThread (5000); }

            void run() override
            {
                // The length of one block in milliseconds; at 48000 Hz it is 1000 * 512 / 48000,
                // about 10.67 ms.
                const double blockMs = 1000.0 * playBlockSize / sampleRate;
                // due is the time the next block should start. It advances by exactly one block
                // each loop, so rounding in the waits does not build up drift.
                double due = juce::Time::getMillisecondCounterHiRes();
                juce::MidiBuffer midi;

                while (! threadShouldExit())
                {
                    fillBlock();
                    midi.clear();
                    plugin.processBlock (block, midi);

                    due += blockMs;
                    const double now = juce::Time::getMillisecondCounterHiRes();

                    // After a long stall, carry on from now rather than catch up in a burst.
                    if (now - due > 1000.0)
                        due = now;

                    // Sleeps only when at least 1 ms ahead. When it is behind, the next block is
                    // processed at once until the schedule is caught up.
                    if (due - now >= 1.0)
                        wait ((int) (due - now));
                }
            }

        private:
            void fillBlock()
            {
                // A cleared block means silence when there is no source or no inputs, and also
                // clears output channels left over from the last processBlock.
                block.clear();
                const int length = source.getNumSamples();
                const int inputs = plugin.getMainBusNumInputChannels();

                if (length == 0 || source.getNumChannels() == 0 || inputs == 0)
                    return;

                for (int done = 0; done < playBlockSize;)
                {
                    // Copies up to the end of the source, then wraps. With a 1000-sample source at
                    // position 900, a block takes 100 samples, then 412 from the start.
                    const int count = juce::jmin (playBlockSize - done, length - position);

                    // A mono file feeds every input channel.
                    for (int channel = 0; channel < inputs; ++channel)
                        block.copyFrom (channel, done, source, juce::jmin (channel, source.getNumChannels() - 1), position, count);

                    done += count;
                    position = (position + count) % length;
                }
            }

            juce::AudioPluginInstance& plugin;
            juce::AudioBuffer<float> source;
            double sampleRate;
            juce::AudioBuffer<float> block;
            int position = 0;
        };

        //==============================================================================
        /** The host's own listener on every parameter. Callbacks may come on any thread (the
            plug-in may report from its audio thread): they only queue, with no allocation; the
            message thread prints. */
        class ParameterReporter : private juce::AudioProcessorParameter::Listener
        {
        public:
            explicit ParameterReporter (PluginSession& sessionToWatch) : session (sessionToWatch)
            {
                // Registered once for the session's lifetime; the destructor removes the same set,
                // which watched() rebuilds the same way.
                for (auto* parameter : watched())
                    parameter->addListener (this);
            }

            ~ParameterReporter() override
            {
                for (auto* parameter : watched())
                    parameter->removeListener (this);
            }

            /** Every parameter but the format's own bypass switch, which the plug-in does not declare. */
            juce::Array<juce::AudioProcessorParameter*> watched() const
            {
                auto& instance = session.getInstance();
                juce::Array<juce::AudioProcessorParameter*> result;

                for (auto* parameter : instance.getParameters())
                    if (parameter != instance.getBypassParameter())
                        result.add (parameter);

                return result;
            }

            // A linear search by the session's parameter ID; returns null for unknown IDs and for
            // the bypass parameter.
            juce::AudioProcessorParameter* find (const juce::String& id) const
            {
                for (auto* parameter : watched())
                    if (session.getParameterId (*parameter) == id)
                        return parameter;

                return nullptr;
            }

            juce::String describe (juce::AudioProcessorParameter& parameter, float value) const
            {
                // The value with six decimals, then the plug-in's own text for it, allowing up to
                // 1024 characters.
                return session.getParameterId (parameter) + " " + juce::String (value, 6) + " " + parameter.getText (value, 1024);
            }

            /** Prints what has been queued, in order. */
            void flush()
            {
                // Events are copied out under the spin lock and printed after it is released, so a
                // listener on the audio thread never waits on stdout.
                std::array<Event, capacity> taken;
                size_t count = 0;
                int lost = 0;

                {
                    const juce::SpinLock::ScopedLockType sl (lock);
                    count = queued;
                    std::copy (events.begin(), events.begin() + (std::ptrdiff_t) count, taken.begin());
                    queued = 0;
                    lost = dropped;
                    dropped = 0;
                }

                auto parameters = session.getInstance().getParameters();

                for (size_t i = 0; i < count; ++i)
                {
                    const auto& event = taken[i];
                    // Events carry the index that was reported; an index outside the array gives
                    // null and the event is skipped.
                    auto* parameter = parameters[event.index];

                    if (parameter == nullptr)
                        continue;

                    if (event.kind == Event::Kind::value)
                        printLine ("value " + describe (*parameter, event.value));
                    else
                        printLine ((event.kind == Event::Kind::gestureBegin ? "gesture-begin " : "gesture-end ") + session.getParameterId (*parameter));
                }

                // Lost events are only counted, so a reader learns that its stream has gaps.
                if (lost > 0)
                    printLine ("dropped " + juce::String (lost) + " events");
            }

        private:
            struct Event
            {
                enum class Kind
                {
                    value,
                    gestureBegin,
                    gestureEnd
                };

                Kind kind = Kind::value;
                int index = 0;
                float value = 0.0f;
            };

            // A fixed array holds at most 4096 events between two flushes, one timer tick apart;
            // push never allocates.
            static constexpr size_t capacity = 4096;

            void parameterValueChanged (int index, float value) override { push ({ Event::Kind::value, index, value }); }

            void parameterGestureChanged (int index, bool starting) override
            {
                push ({ starting ? Event::Kind::gestureBegin : Event::Kind::gestureEnd, index, 0.0f });
            }

            void push (const Event& event)
            {
                const juce::SpinLock::ScopedLockType sl (lock);

                // When the buffer is full, new events are counted and discarded instead of growing
                // the array, keeping the audio thread free of allocation.
                if (queued < capacity)
                    events[queued++] = event;
                else
                    ++dropped;
            }

            PluginSession& session;
            juce::SpinLock lock;
            std::array<Event, capacity> events {};
            size_t queued = 0;
            int dropped = 0;
        };

        //==============================================================================
        class EditorWindow : public juce::DocumentWindow
        {
        public:
            EditorWindow (const juce::String& title, std::function<void()> onCloseButton)
                : juce::DocumentWindow (title, juce::Colours::black, juce::DocumentWindow::closeButton)
                , onClose (std::move (onCloseButton))
            {
                setUsingNativeTitleBar (true);
                setResizable (false, false);
            }

            // Closing only reports the request; the window is destroyed later by EditorHost, after
            // the player thread has stopped.
            void closeButtonPressed() override { onClose(); }

        private:
            std::function<void()> onClose;
        };

        //==============================================================================
        /** Everything of one run, on the message thread. */
        class EditorHost : private juce::Timer
        {
        public:
            EditorHost (PluginSession& sessionToHost, const EditorCommand& commandToRun, const WindowManagerHints& hints)
                : session (sessionToHost)
                , command (commandToRun)
                , windowManagerHints (hints)
                , reporter (sessionToHost)
                , commandFile (command.commandFile.isNotEmpty() ? juce::File::getCurrentWorkingDirectory().getChildFile (command.commandFile) : juce::File(), commands)
                , stdinReader (commands)
            {
            }

            ~EditorHost() override
            {
                // The timer is stopped first, so no callback runs against a half-destroyed host.
                stopTimer();
                stdinReader.stopThread (2000);

                // The player goes before the editor and the editor before the plug-in.
                if (player != nullptr)
                    player->stopThread (5000);

                // The player is reset before the window and the window before releaseResources, so
                // processBlock has stopped before the editor goes, and the editor is gone before
                // the plug-in releases its resources.
                player.reset();
                window.reset();
                session.getInstance().releaseResources();
            }

            /** Prepares the plug-in, opens the window and starts playing; returns an error message. */
            juce::String open()
            {
                auto& instance = session.getInstance();
                juce::AudioBuffer<float> source;
                double sampleRate = defaultSampleRate;

                if (command.playFile.isNotEmpty())
                {
                    AudioFileData data;
                    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (command.playFile);

                    if (const auto error = readAudioFile (file, data); error.isNotEmpty())
                        return error;

                    // One- and two-channel files are accepted; the player feeds a mono file to
                    // both stereo inputs.
                    if (data.samples.getNumChannels() > 2)
                        return file.getFullPathName() + " has " + juce::String (data.samples.getNumChannels()) + " channels; the plug-in takes 1 or 2";

                    source = std::move (data.samples);
                    sampleRate = data.sampleRate;
                }

                // Checked before any window is made, so a missing display gives a message instead
                // of a failure deeper in the windowing code.
                if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
                    return "no display to open the editor on (is DISPLAY set?)";

                // Stereo in and out, the layout every format of the plug-in has; a mono file
                // feeds both inputs.
                if (const auto error = session.setLayout (PluginSession::Layout::stereo); error.isNotEmpty())
                    return error;

                // prepareToPlay must come before the editor is created and before the player
                // starts calling processBlock.
                instance.setNonRealtime (false);
                instance.prepareToPlay (sampleRate, playBlockSize);

                // The instance can return null when it has no editor; the window owns the editor
                // once setContentOwned runs.
                auto* editor = instance.createEditorIfNeeded();

                if (editor == nullptr)
                    return "the " + session.getFormatName() + " plug-in has no editor";

                const auto title = command.title.isNotEmpty() ? command.title
                                                              : session.getPluginName() + " (" + session.getFormatName() + ") - torvek-host";

                // The close button goes through finish, like quit and the time limit, so the exit
                // line names the reason.
                window = std::make_unique<EditorWindow> (title, [this] { finish ("window-closed"); });

                // Before it is shown: the window manager reads the protocols when it takes the
                // window on. Keys typed into the plug-in's editor after a click must stay there.
                if (auto* peer = window->getPeer())
                    windowManagerHints.declineTakeFocus ((juce::uint64) reinterpret_cast<juce::pointer_sized_uint> (peer->getNativeHandle()));

                // The window takes ownership of the editor and resizes itself to the editor's
                // size.
                window->setContentOwned (editor, true);
                window->setTopLeftPosition (40, 40);
                window->setVisible (true);
                window->toFront (true);

                if (command.playFile.isNotEmpty())
                    printLine ("playing " + command.playFile + " (" + juce::String (source.getNumChannels()) + " ch, "
                               + juce::String (sampleRate, 0) + " Hz) in a loop");

                // The player starts even without --play: an empty source makes fillBlock hand the
                // plug-in cleared blocks, so it processes silence.
                player = std::make_unique<Player> (instance, std::move (source), sampleRate);
                player->startThread (juce::Thread::Priority::high);
                stdinReader.startThread();

                // The time limit is measured from here, once the window and threads are up.
                startedAt = juce::Time::getMillisecondCounterHiRes();
                startTimer (pollIntervalMs);
                return {};
            }

            juce::String getExitReason() const { return exitReason; }

        private:
            void timerCallback() override
            {
                // Events are printed first, so changes made since the last tick come out before
                // the output of any command run in this tick.
                reporter.flush();

                if (! announced)
                    announceWhenShowing();

                commandFile.poll();

                // Once finish has run, the remaining lines are skipped; stopDispatchLoop does not
                // end this callback at once.
                for (const auto& line : commands.take())
                    if (exitReason.isEmpty())
                        runCommandLine (line);

                if (exitReason.isEmpty() && juce::Time::getMillisecondCounterHiRes() - startedAt > command.timeLimitSeconds * 1000.0)
                    finish ("time-limit");
            }

            /** "ready" once the window is mapped, so a reader can look for it at once. */
            void announceWhenShowing()
            {
                auto* peer = window->getPeer();
                auto* content = window->getContentComponent();

                // Polled each tick until the window is mapped and has content, so "ready" is
                // printed once and only when the window can be found on screen.
                if (peer == nullptr || content == nullptr || ! window->isShowing())
                    return;

                announced = true;
                // The native handle is the X window id, printed in decimal as the usage text
                // promises.
                const auto id = (juce::uint64) reinterpret_cast<juce::pointer_sized_uint> (peer->getNativeHandle());
                printLine ("ready " + juce::String (id) + " " + juce::String (content->getWidth()) + " " + juce::String (content->getHeight()));
            }

            void runCommandLine (const juce::String& line)
            {
                auto words = juce::StringArray::fromTokens (line, " \t", "");
                words.removeEmptyStrings();
                // StringArray returns an empty string for a missing index, so a one-word line
                // gives an empty id instead of failing.
                const auto verb = words[0];
                const auto id = words[1];
                // rest is the text after the verb and the id, with its inner spaces kept:
                // "set-text gain -6 dB" gives "-6 dB".
                const auto rest = line.fromFirstOccurrenceOf (verb, false, false).trim().fromFirstOccurrenceOf (id, false, false).trim();

                if (verb == "quit")
                    finish ("quit");
                else if (verb == "parameters")
                {
                    for (auto* parameter : reporter.watched())
                        printLine ("parameter " + reporter.describe (*parameter, parameter->getValue()));

                    printLine ("parameters-end");
                }
                else if (verb == "get" || verb == "set" || verb == "set-text")
                    runParameterCommand (verb, id, rest);
                else if (verb == "state")
                {
                    juce::MemoryBlock state;
                    session.getInstance().getStateInformation (state);
                    printLine ("state " + state.toBase64Encoding());
                }
                else if (verb == "size")
                {
                    auto* content = window->getContentComponent();
                    printLine ("size " + juce::String (content->getWidth()) + " " + juce::String (content->getHeight()));
                }
                else
                    printLine ("error unknown command \"" + line + "\"");
            }

            void runParameterCommand (const juce::String& verb, const juce::String& id, const juce::String& value)
            {
                auto* parameter = reporter.find (id);

                if (parameter == nullptr)
                {
                    printLine ("error unknown parameter ID \"" + id + "\"");
                    return;
                }

                if (verb == "set-text")
                    parameter->setValueNotifyingHost (parameter->getValueForText (value));
                else if (verb == "set")
                {
                    const auto normalised = value.getDoubleValue();

                    // Only digits and dots pass, so "-0.1" and "1e-3" are refused, as is "1.5" by
                    // the upper bound; "0.25" is accepted.
                    if (value.isEmpty() || ! value.containsOnly ("0123456789.") || ! std::isfinite (normalised) || normalised > 1.0)
                    {
                        printLine ("error the value for " + id + " must be a normalised number from 0 to 1");
                        return;
                    }

                    parameter->setValueNotifyingHost ((float) normalised);
                }

                // What the change itself reported comes first.
                reporter.flush();
                printLine ("parameter " + reporter.describe (*parameter, parameter->getValue()));
            }

            void finish (const juce::String& reason)
            {
                // The first reason wins: a close and a quit in the same tick still give one exit
                // line.
                if (exitReason.isNotEmpty())
                    return;

                exitReason = reason;
                // Ends runDispatchLoop in runEditorCommand, which then reads the exit reason.
                juce::MessageManager::getInstance()->stopDispatchLoop();
            }

            PluginSession& session;
            const EditorCommand& command;
            const WindowManagerHints& windowManagerHints;
            ParameterReporter reporter;
            CommandQueue commands;
            CommandFileReader commandFile;
            StdinReader stdinReader;
            std::unique_ptr<Player> player;
            std::unique_ptr<EditorWindow> window;
            double startedAt = 0.0;
            bool announced = false;
            juce::String exitReason;
        };

        int fail (const juce::String& message)
        {
            std::cerr << "torvek-host: error: " << message << std::endl;
            return 1;
        }
    }

    //==============================================================================
    juce::String parseEditorCommand (const juce::StringArray& arguments, EditorCommand& command)
    {
        // Options come in pairs, so the index moves by two: "--vst3 a.vst3 --seconds 60" is read
        // as two option and value pairs.
        for (int i = 0; i < arguments.size(); i += 2)
        {
            const auto option = arguments[i];

            if (! option.startsWith ("--"))
                return "unexpected argument \"" + option + "\"";

            if (i + 1 >= arguments.size())
                return option + " needs a value";

            const auto value = arguments[i + 1];

            if (option == "--vst3" || option == "--lv2")
            {
                // A second --vst3 or --lv2 is refused rather than replacing the first.
                if (command.pluginLocation.isNotEmpty())
                    return "give one plug-in only";

                if (value.isEmpty())
                    return option + " needs a " + (option == "--vst3" ? "path" : "URI");

                command.vst3 = option == "--vst3";
                command.pluginLocation = value;
            }
            else if (option == "--play")
                command.playFile = value;
            else if (option == "--commands")
                command.commandFile = value;
            else if (option == "--title")
                command.title = value;
            else if (option == "--seconds")
            {
                const auto seconds = value.getDoubleValue();

                // Digits and dots only, so "1e3" and "-5" are refused. The bound also rejects 0
                // and anything over a day.
                if (! value.containsOnly ("0123456789.") || ! (seconds > 0.0 && seconds <= 86400.0))
                    return "--seconds must be a number of seconds above 0, at most 86400";

                command.timeLimitSeconds = seconds;
            }
            else
                return "unknown option " + option + " for editor";
        }

        // Every other option has a default, but the plug-in must be given.
        if (command.pluginLocation.isEmpty())
            return "give the plug-in with --vst3 PATH or --lv2 URI";

        return {};
    }

    int runEditorCommand (const EditorCommand& command)
    {
        // Before the plug-in's JUCE and this tool's open the display: with no window manager
        // running, the first window would otherwise end the process with BadAtom.
        const WindowManagerHints windowManagerHints;

        // The window and the hosted plug-in live on the message thread: this thread becomes it.
        juce::ScopedJuceInitialiser_GUI messageThread;

        juce::String error;
        // The session is declared outside the inner block, so it outlives the host, whose
        // destructor still calls into the plug-in instance.
        auto session = PluginSession::load (command.vst3 ? PluginSession::Format::vst3 : PluginSession::Format::lv2,
                                            command.pluginLocation, error);

        if (session == nullptr)
            return fail (error);

        juce::String reason;

        {
            // The host lives in its own scope, so its destructor has stopped the threads and
            // closed the window before "exit" is printed.
            EditorHost host (*session, command, windowManagerHints);

            if (const auto openError = host.open(); openError.isNotEmpty())
                return fail (openError);

            // Blocks on this thread until finish calls stopDispatchLoop.
            juce::MessageManager::getInstance()->runDispatchLoop();
            reason = host.getExitReason();
        }

        // Always the last line written to stdout, after everything the host printed during the
        // run.
        printLine ("exit " + reason);
        return 0;
    }
}
