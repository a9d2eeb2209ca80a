/*
 * Resolves the per-user and system-wide preset folders under a company folder and the product
 * name, creating only the per-user levels.
 */
#include "presets/PresetFolders.h"

namespace torvek
{
    PresetFolders::Roots PresetFolders::Roots::system()
    {
        return { juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory),
                 juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory) };
    }

    PresetFolders::PresetFolders (const juce::String& product, const char* groupId, const Roots& folderRoots)
        : appGroupId (groupId)
        , productName (product)
        , roots (folderRoots)
    {
        locate();
    }

    void PresetFolders::locate()
    {
        // A failure to create shows later as a save that fails; nothing to report here.
        userFolder = roots.userApplicationData.getChildFile (companyFolderName);

        if (! userFolder.exists())
            userFolder.createDirectory();

        userFolder = userFolder.getChildFile (productName);

        if (! userFolder.exists())
            userFolder.createDirectory();

        // The common folder is never created. When its company level is missing, commonFolder
        // stays at that level, and nothing is appended beneath it.
        commonFolder = roots.commonApplicationData.getChildFile (companyFolderName);

        if (commonFolder.exists())
            commonFolder = commonFolder.getChildFile (productName);
    }
}
