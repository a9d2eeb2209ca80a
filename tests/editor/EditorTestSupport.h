#pragma once

#include "TestProcessor.h"
#include "editor/TorvekAudioProcessorEditor.h"
#include "toolkit/ToolkitTestSupport.h"

#include <map>
#include <memory>
#include <string>

namespace torvek::test
{
    /** A temporary folder standing in for the product's shared application-data folder, with an
        asset archive at "appdata/Assets.qva" built from PNG-encoded images. Removed at the end. */
    class TemporaryAssetFolder
    {
    public:
        TemporaryAssetFolder();
        ~TemporaryAssetFolder();

        /** Packs the images (name to image) into the archive, replacing any earlier one. */
        void writeArchive (const std::map<std::string, juce::Image>& images);

        /** Copies an existing archive into place. */
        void copyArchive (const juce::File& archive);

        const juce::File folder;
    };

    /** A processor on temporary preset folders and its editor, headless. */
    class EditorTest : public GuiTest
    {
    protected:
        // What one test's editor saw of the renderer must not decide how the next one draws.
        EditorTest() { OpenGLRendererCheck::forgetSoftwareRendererSeenInProcess(); }

        ~EditorTest() override
        {
            editor.reset();
            OpenGLRendererCheck::forgetSoftwareRendererSeenInProcess();
        }

        /** Opens the editor with no asset archive at all, or over the given product folder. */
        TorvekAudioProcessorEditor& openEditor (const juce::File& assetProductFolder = noAssetFolder());

        /** A product folder that does not exist. */
        static juce::File noAssetFolder();

        /** Runs one tick of the editor's timer. */
        void tick() { editor->timerCallback(); }

        /** The whole editor painted into an image of its size, software renderer. */
        juce::Image render() { return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f); }

        juce::AudioProcessorParameter& parameter (int index) { return processor.parameterAt (index); }

        TestProcessor processor;
        std::unique_ptr<TorvekAudioProcessorEditor> editor;
    };

    /** Records what a host sees of one parameter: value changes and gesture begins and ends. */
    class HostParameterRecorder : public juce::AudioProcessorParameter::Listener
    {
    public:
        enum class Kind
        {
            value,
            begin,
            end
        };

        struct Event
        {
            Kind kind;
            float value;
        };

        explicit HostParameterRecorder (juce::AudioProcessorParameter& p);
        ~HostParameterRecorder() override;

        void parameterValueChanged (int, float newValue) override { events.push_back ({ Kind::value, newValue }); }
        void parameterGestureChanged (int, bool starting) override { events.push_back ({ starting ? Kind::begin : Kind::end, 0.0f }); }

        std::vector<Kind> kinds() const;

        juce::AudioProcessorParameter& parameter;
        std::vector<Event> events;
    };
}
