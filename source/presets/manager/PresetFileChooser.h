#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace torvek
{
    /** Asks the user for a preset file to import or a place to export to, without blocking: the
        answer comes later through the callback, on the message thread. Tests replace it. */
    class PresetFileChooser
    {
    public:
        /** The chosen file, or a default juce::File when the user cancelled. */
        using Callback = std::function<void (const juce::File&)>;

        virtual ~PresetFileChooser() = default;

        virtual void chooseFileToOpen (const juce::String& title, const juce::String& filePatterns, Callback callback) = 0;

        /** The chooser itself warns before an existing file is chosen. */
        virtual void chooseFileToSave (const juce::String& title, const juce::String& filePatterns, Callback callback) = 0;
    };

    /** The platform's file chooser through juce::FileChooser::launchAsync. While one dialogue is
        open, further requests are ignored; destroying this cancels a pending callback. */
    class NativePresetFileChooser final : public PresetFileChooser
    {
    public:
        NativePresetFileChooser() = default;
        ~NativePresetFileChooser() override;

        void chooseFileToOpen (const juce::String& title, const juce::String& filePatterns, Callback callback) override;
        void chooseFileToSave (const juce::String& title, const juce::String& filePatterns, Callback callback) override;

    private:
        void launch (const juce::String& title, const juce::String& filePatterns, int flags, Callback callback);

        std::unique_ptr<juce::FileChooser> chooser;
        bool open = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NativePresetFileChooser)
    };
}
