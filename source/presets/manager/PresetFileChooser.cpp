/*
 * Opens one asynchronous native file chooser at a time and hands the chosen file to the caller's
 * callback. A request made while one is open is dropped without calling its callback.
 */
#include "presets/manager/PresetFileChooser.h"

namespace torvek
{
    NativePresetFileChooser::~NativePresetFileChooser() = default;

    void NativePresetFileChooser::chooseFileToOpen (const juce::String& title, const juce::String& filePatterns, Callback callback)
    {
        launch (title, filePatterns, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles, std::move (callback));
    }

    void NativePresetFileChooser::chooseFileToSave (const juce::String& title, const juce::String& filePatterns, Callback callback)
    {
        // Save mode has the dialogue warn before an existing file is picked.
        launch (title,
            filePatterns,
            juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles | juce::FileBrowserComponent::warnAboutOverwriting,
            std::move (callback));
    }

    void NativePresetFileChooser::launch (const juce::String& title, const juce::String& filePatterns, int flags, Callback callback)
    {
        if (open)
            return;

        // The finished chooser of an earlier request is only destroyed here, never inside its
        // own callback.
        chooser = std::make_unique<juce::FileChooser> (title, juce::File(), filePatterns, true, false, nullptr);
        open = true;

        // The chooser stays in the member so it outlives launchAsync. The callback receives the
        // chosen file, which is an empty File when the user cancels.
        chooser->launchAsync (flags, [this, done = std::move (callback)] (const juce::FileChooser& finished) {
            open = false;

            if (done)
                done (finished.getResult());
        });
    }
}
