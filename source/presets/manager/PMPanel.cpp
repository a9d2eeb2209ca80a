/*
 * Lays out the preset manager's four action buttons in one row and forwards a click on any of them
 * to the matching delegate call. The panel is each button's delegate and tells the buttons apart
 * by address.
 */
#include "presets/manager/PMPanel.h"

#include "presets/manager/PMResources.h"

namespace torvek
{
    PMPanel::PMPanel (Delegate* panelDelegate)
        : delegate (panelDelegate)
    {
        using namespace PMResources;

        // Save as, Load and Export pass their normal image as the disabled one; only Save gets a
        // distinct disabled look.
        const auto saveAsImage = image (saveAsNormal);
        saveAsButton.setUp (saveAsImage, image (saveAsPressed), saveAsImage, 72.0f, 24.0f, this);
        saveButton.setUp (image (panelSaveNormal), image (panelSavePressed), image (panelSaveDisabled), 53.0f, 24.0f, this);
        const auto loadImage = image (loadNormal);
        loadButton.setUp (loadImage, image (loadPressed), loadImage, 60.0f, 24.0f, this);
        const auto exportImage = image (exportNormal);
        exportButton.setUp (exportImage, image (exportPressed), exportImage, 68.0f, 24.0f, this);

        addAndMakeVisible (saveAsButton);
        addAndMakeVisible (saveButton);
        addAndMakeVisible (loadButton);
        addAndMakeVisible (exportButton);
    }

    void PMPanel::resized()
    {
        const auto w = getWidth();
        const auto h = getHeight();

        // Save and Save as sit at the left with an 8-pixel gap, and Export and Load are counted
        // back from the right edge: at a width of 400, Export starts at 332 and Load at 264.
        saveButton.setBounds (0, 0, 53, h);
        saveAsButton.setBounds (53 + 8, 0, 72, h);
        exportButton.setBounds ((int) ((float) w - 68), 0, 68, h);
        loadButton.setBounds ((int) ((float) w - 68 - 60 - 8), 0, 60, h);
    }

    void PMPanel::simpleButtonClicked (PMSimpleButton* button)
    {
        // With no delegate, clicks are dropped.
        if (delegate == nullptr)
            return;

        if (button == &saveAsButton)
            delegate->saveAsClicked();
        else if (button == &saveButton)
            delegate->saveClicked();
        else if (button == &loadButton)
            delegate->loadClicked();
        else if (button == &exportButton)
            delegate->exportClicked();
    }
}
