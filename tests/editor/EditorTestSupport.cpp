/*
 * Provides the fixtures for the editor tests. A temporary folder gets an "appdata" subfolder on
 * construction and is deleted with everything in it on destruction. An asset archive is placed in
 * that folder either by packing PNG-encoded images or by copying an existing file. Opening an
 * editor destroys any earlier one before building the next over the test's processor. A parameter
 * listener registers on construction, unregisters on destruction, and reports the kinds of the
 * events it recorded, in order.
 */
#include "EditorTestSupport.h"

#include "qva-pack/AssetArchiveWriter.h"

namespace torvek::test
{
    // createTempFile only picks an unused path in the temp directory; nothing exists on disk until
    // the "appdata" child is created below, and createDirectory also brings the parent folder into
    // being.
    TemporaryAssetFolder::TemporaryAssetFolder()
        : folder (juce::File::createTempFile ("torvek-assets"))
    {
        folder.getChildFile ("appdata").createDirectory();
    }

    TemporaryAssetFolder::~TemporaryAssetFolder()
    {
        // Removes the whole tree, including any archive that was written or copied into it.
        folder.deleteRecursively();
    }

    void TemporaryAssetFolder::writeArchive (const std::map<std::string, juce::Image>& images)
    {
        AssetArchiveWriter writer;
        std::string error;

        // std::map iterates in key order, so the entries are added sorted by name, whatever order
        // the caller built the map in.
        for (const auto& [name, image] : images)
        {
            juce::MemoryOutputStream png;
            // Each image is encoded to PNG in memory, and the encoded bytes are copied into a
            // vector for the entry.
            juce::PNGImageFormat().writeImageToStream (image, png);
            const auto* bytes = static_cast<const std::uint8_t*> (png.getData());
            writer.addEntry (name, std::vector<std::uint8_t> (bytes, bytes + png.getDataSize()), error);
        }

        std::vector<std::uint8_t> archive;
        writer.build (archive, error);
        // This is the same fixed path that copyArchive uses, so whichever of the two runs last
        // decides the archive.
        folder.getChildFile ("appdata/Assets.qva").replaceWithData (archive.data(), archive.size());
    }

    void TemporaryAssetFolder::copyArchive (const juce::File& archive)
    {
        archive.copyFileTo (folder.getChildFile ("appdata/Assets.qva"));
    }

    TorvekAudioProcessorEditor& EditorTest::openEditor (const juce::File& assetProductFolder)
    {
        // Resetting first destroys the old editor before the new one is constructed; assigning
        // alone would build the new editor while the old one still existed over the same
        // processor.
        editor.reset();
        editor = std::make_unique<TorvekAudioProcessorEditor> (processor, assetProductFolder);
        return *editor;
    }

    juce::File EditorTest::noAssetFolder()
    {
        return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("torvek-no-such-asset-folder");
    }

    HostParameterRecorder::HostParameterRecorder (juce::AudioProcessorParameter& p)
        : parameter (p)
    {
        // Registration here is matched by removal in the destructor, so the recorder must not
        // outlive the parameter.
        parameter.addListener (this);
    }

    HostParameterRecorder::~HostParameterRecorder()
    {
        parameter.removeListener (this);
    }

    // Keeps only the kinds, in arrival order, so a test can compare the sequence without the
    // values.
    std::vector<HostParameterRecorder::Kind> HostParameterRecorder::kinds() const
    {
        std::vector<Kind> result;

        for (const auto& event : events)
            result.push_back (event.kind);

        return result;
    }
}
