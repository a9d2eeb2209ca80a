#pragma once

#include "presets/PresetLibrary.h"
#include "presets/manager/PresetChangeObserver.h"
#include "presets/manager/PresetFileChooser.h"
#include "presets/manager/PresetManagerAppearance.h"
#include "presets/manager/PresetManagerView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace torvek
{
    /** Connects the preset-manager view to the preset library and to the plug-in's state: it
        loads, imports and exports preset files, hands state blocks to and takes them from its
        provider (the editor), forwards deletions to the library and receives preset-change
        messages. It owns the view. It never touches the processor. Message thread only. */
    class PresetManagerController : public PresetManagerView::Delegate
                                  , public PresetChangeObserver::Delegate
    {
    public:
        /** What the preset manager needs from the editor. */
        class PresetDataProvider
        {
        public:
            virtual ~PresetDataProvider() = default;

            /** The processor's state as a new state block in preset form. */
            virtual std::unique_ptr<juce::MemoryBlock> getPresetData() = 0;

            /** Reads a state block in preset form; the bytes are only borrowed for the call. */
            virtual void setPresetData (const void* data, int sizeInBytes) = 0;

            /** The component the overlay is shown in (the editor). */
            virtual juce::Component* getOverlayParent() = 0;

            /** After a preset of the library was loaded. */
            virtual void presetLoaded (int categoryHash, int presetHash);
        };

        /** Builds the view for the provider's overlay parent. Without a file chooser the
            platform's own is used. */
        PresetManagerController (PresetDataProvider& provider,
            PresetLibrary& library,
            const PresetManagerAppearance& appearance,
            std::unique_ptr<PresetFileChooser> fileChooser = nullptr);

        ~PresetManagerController() override;

        PresetManagerView& getView() noexcept { return view; }

        // PresetManagerView::Delegate
        bool loadPreset (int category, int index) override;
        std::unique_ptr<juce::MemoryBlock> getPresetData() override;
        void importPreset() override;
        void exportPreset() override;
        void deletePreset (int category, int index) override;

        // PresetChangeObserver::Delegate
        void presetChangeMessage (const char* message) override;

        /** The chooser's filter: "*." and the library's extension. */
        juce::String filePattern() const;

    private:
        void importFile (const juce::File& file);
        void exportTo (juce::File file, const juce::MemoryBlock& fileBytes);

        /** Hands a state block to the provider and marks the current preset as imported under
            the given name. */
        void takeImported (const juce::MemoryBlock& state, const juce::String& name);

        PresetDataProvider* const provider;
        PresetLibrary* const library;
        PresetManagerView view;
        std::unique_ptr<PresetFileChooser> chooser;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManagerController)
    };
}
