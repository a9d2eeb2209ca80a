/*
 * Checks how QVBackground renders a component tree into one image at twice the size it is given.
 * The image is built in layers: the fill colour, then an optional base image stretched over
 * everything, then a delegate's drawing, then the background art of each visible widget at double
 * its position in the container. Each test builds widgets inside the fixture's 400 by 300
 * container, calls render and reads pixels back from the stored image. That image stays null until
 * a render with a usable size succeeds. Layers draw themselves but not their children, and draw
 * paints the stored image back at half size.
 */
#include "ToolkitTestSupport.h"

#include "toolkit/QVBackground.h"
#include "toolkit/QVImageKnob.h"
#include "toolkit/TorvekKnob.h"
#include "toolkit/TorvekSlider.h"
#include "toolkit/TrigLockButton.h"

using namespace torvek;
using namespace torvek::test;

namespace
{
    // fill is the colour the tests expect wherever nothing covers the background and no fill
    // colour has been set. art is a distinct colour for widget images, so a pixel shows at once
    // which of the two reached it.
    const juce::Colour fill (0xff7f7f7f);
    const juce::Colour art (0xff20c040);

    class BackgroundTest : public GuiTest
    {
    protected:
        BackgroundTest()
        {
            // A 400 by 300 container yields an 800 by 600 rendered image, because every render
            // doubles the size it is given.
            container.setSize (400, 300);
        }

        juce::Colour pixel (int x, int y) const
        {
            // Returns a default-constructed colour when nothing has been rendered yet. A
            // comparison then fails instead of reading through a null image.
            const auto* image = background.getRenderedImage();
            return image != nullptr ? image->getPixelAt (x, y) : juce::Colour();
        }

        void render()
        {
            // Passes the container's own size as the surface size, so each test sees the container
            // at exactly double scale.
            background.renderBackgroundImage (container, (float) container.getWidth(), (float) container.getHeight());
        }

        juce::Component container;
        QVBackground background;
    };

    // Mixing in QVBackgroundLayer marks the panel as a layer. The background then draws the panel
    // itself but none of its children.
    class LayerPanel : public juce::Component
                     , public QVBackgroundLayer
    {
    };

    class LayerKnob : public QVImageKnob
                    , public QVBackgroundLayer
    {
    };

    // Records every size the background asks it to draw at, and paints a red 10 by 10 square at
    // (5, 5). The order test uses this to see where the delegate's drawing lands between the base
    // image and the elements.
    class PaintingDelegate : public QVBackground::Delegate
    {
    public:
        void drawBackground (juce::Graphics& g, float width, float height) override
        {
            sizes.push_back ({ width, height });
            g.setColour (juce::Colours::red);
            g.fillRect (5, 5, 10, 10);
        }

        std::vector<juce::Point<float>> sizes;
    };
}

// The knob sits at (10, 20) inside a panel at (100, 50), which puts it at (110, 70) in the
// container and (220, 140) once doubled. Its 84-pixel art then ends at 220 + 83 = 303 and 140 + 83
// = 223, and the fill shows one pixel outside on each side.
TEST_F (BackgroundTest, ElementsAreDrawnAtTwiceTheirPositionAtAnyDepth)
{
    juce::Component panel;
    QVImageKnob knob;
    knob.setBackgroundImage (solidImage (84, 84, art));
    container.addAndMakeVisible (panel);
    panel.setBounds (100, 50, 200, 200);
    panel.addAndMakeVisible (knob);
    knob.setBounds (10, 20, 42, 42);

    render();

    const auto* image = background.getRenderedImage();
    ASSERT_NE (image, nullptr);
    EXPECT_EQ (image->getWidth(), 800);
    EXPECT_EQ (image->getHeight(), 600);

    EXPECT_EQ (pixel (220, 140), art);
    EXPECT_EQ (pixel (303, 223), art);
    EXPECT_EQ (pixel (219, 140), fill);
    EXPECT_EQ (pixel (220, 139), fill);
    EXPECT_EQ (pixel (304, 223), fill);
}

TEST_F (BackgroundTest, InvisibleWidgetsAndEverythingInInvisibleContainersDrawNothing)
{
    juce::Component panel;
    QVImageKnob inPanel, direct;

    for (auto* knob : { &inPanel, &direct })
        knob->setBackgroundImage (solidImage (84, 84, art));

    container.addAndMakeVisible (panel);
    panel.setBounds (100, 50, 200, 200);
    panel.addAndMakeVisible (inPanel);
    inPanel.setBounds (10, 20, 42, 42);
    container.addAndMakeVisible (direct);
    direct.setBounds (0, 0, 42, 42);

    direct.setVisible (false);
    panel.setVisible (false);
    render();

    // (240, 160) falls inside inPanel's doubled area, 220 to 303 by 140 to 223, and (40, 40) falls
    // inside direct's area, 0 to 83. Both stay fill because one widget is hidden and the other's
    // parent is hidden.
    EXPECT_EQ (pixel (240, 160), fill);
    EXPECT_EQ (pixel (40, 40), fill);
}

TEST_F (BackgroundTest, LayersAreDrawnButTheirChildrenAreNot)
{
    LayerPanel panel;
    QVImageKnob insidePanel;
    LayerKnob layerKnob;
    QVImageKnob insideKnob;

    container.addAndMakeVisible (panel);
    panel.setBounds (0, 0, 100, 100);
    panel.addAndMakeVisible (insidePanel);
    insidePanel.setBounds (0, 0, 42, 42);
    insidePanel.setBackgroundImage (solidImage (84, 84, art));

    container.addAndMakeVisible (layerKnob);
    layerKnob.setBounds (200, 0, 42, 42);
    layerKnob.setBackgroundImage (solidImage (84, 84, juce::Colours::blue));
    layerKnob.addAndMakeVisible (insideKnob);
    insideKnob.setBounds (0, 0, 42, 42);
    insideKnob.setBackgroundImage (solidImage (40, 40, art));

    render();

    // insidePanel's art would cover (40, 40), but its parent is a layer, so the art is skipped.
    // layerKnob's blue art starts at the doubled x of 400.
    EXPECT_EQ (pixel (40, 40), fill);
    EXPECT_EQ (pixel (440, 40), juce::Colours::blue);
    // A 40-pixel image centred on the 84-pixel doubled knob would begin at 400 + 22 = 422 and
    // cover (442, 42). Blue here shows that the layer's child was not drawn.
    EXPECT_EQ (pixel (442, 42), juce::Colours::blue); // the child's centred art would be here
}

TEST_F (BackgroundTest, ArtIsCentredOnTheDoubledWidgetAndMovedByItsOffset)
{
    QVImageKnob knob;
    container.addAndMakeVisible (knob);
    knob.setBounds (0, 0, 42, 42);
    knob.setBackgroundImage (solidImage (40, 40, art));
    knob.setImageOffset ({ 3.0f, -2.0f });

    render();

    // (84 - 40) / 2 = 22, then the offset.
    EXPECT_EQ (pixel (25, 20), art);
    // The last art pixel is 22 + 39 + 3 = 64 across and 22 + 39 - 2 = 59 down.
    EXPECT_EQ (pixel (64, 59), art);
    EXPECT_EQ (pixel (24, 20), fill);
    EXPECT_EQ (pixel (25, 19), fill);
    EXPECT_EQ (pixel (65, 59), fill);
}

TEST_F (BackgroundTest, TorvekKnobSideArtHangsFromItsCorner)
{
    container.setSize (1024, 335);
    TorvekKnob knob;
    container.addAndMakeVisible (knob);
    knob.setBounds (349, 184, 42, 42);
    knob.setBackgroundImage (solidImage (84, 84, art));
    knob.setImageOffset ({ -8.0f, 18.0f });

    render();

    // The bounds (349, 184) double to (698, 368). Adding the offset (-8, 18) gives the art's
    // top-left at (690, 386), and the 84-pixel art ends at 773 and 469.
    EXPECT_EQ (pixel (690, 386), art);
    EXPECT_EQ (pixel (773, 469), art);
    EXPECT_EQ (pixel (689, 386), fill);
    EXPECT_EQ (pixel (690, 385), fill);
    EXPECT_EQ (pixel (774, 469), fill);
}

TEST_F (BackgroundTest, TorvekSliderTrackHangsFromTheTopAndDimsWithTheSlider)
{
    container.setSize (1024, 335);
    TorvekSlider slider;
    container.addAndMakeVisible (slider);
    slider.setBounds (405, 27, 98, 145);
    slider.setBackgroundImage (solidImage (20, 290, juce::Colours::black));

    render();

    // Centred across the doubled 196 pixels, from the doubled top.
    EXPECT_EQ (pixel (898, 54), juce::Colours::black);
    EXPECT_EQ (pixel (917, 343), juce::Colours::black);
    EXPECT_EQ (pixel (897, 54), fill);
    EXPECT_EQ (pixel (898, 53), fill);
    EXPECT_EQ (pixel (918, 54), fill);

    slider.setDimmed (true);
    render();

    // 0.6 of the black track over the fill.
    EXPECT_NEAR (pixel (898, 54).getRed(), 0x7f * 0.4, 2.0);
    // Dimming changes only the track's pixels. The fill just outside the track keeps its colour.
    EXPECT_EQ (pixel (897, 54), fill);
}

TEST_F (BackgroundTest, LockButtonLabelStartsAtItsLeftEdgeCentredVertically)
{
    container.setSize (1024, 335);
    TrigLockButton button;
    container.addAndMakeVisible (button);
    button.setBounds (858, 111, 95, 18);
    button.setBackgroundImage (solidImage (100, 20, art));

    render();

    // The bounds (858, 111, 95, 18) double to (1716, 222, 190, 36). The 100 by 20 label starts at
    // the left edge, 1716, and is centred vertically at 222 + (36 - 20) / 2 = 230. It ends at 1815
    // and 249.
    EXPECT_EQ (pixel (1716, 230), art);
    EXPECT_EQ (pixel (1815, 249), art);
    EXPECT_EQ (pixel (1715, 230), fill);
    EXPECT_EQ (pixel (1716, 229), fill);
    EXPECT_EQ (pixel (1716, 250), fill);
}

TEST_F (BackgroundTest, FillThenBaseImageThenDelegateThenElements)
{
    PaintingDelegate delegate;
    background.setDelegate (&delegate);
    background.setFillColour (juce::Colours::white);
    background.setBaseImage (solidImage (2, 2, juce::Colours::blue));

    QVImageKnob knob;
    container.addAndMakeVisible (knob);
    knob.setBounds (10, 10, 10, 10);
    knob.setBackgroundImage (solidImage (20, 20, art));

    render();

    ASSERT_EQ (delegate.sizes.size(), 1u);
    // The delegate receives the undoubled 400 by 300 size, while its drawing is scaled into the
    // doubled image.
    EXPECT_EQ (delegate.sizes[0], juce::Point<float> (400.0f, 300.0f));

    // The base image covers the fill everywhere (its edges resampled).
    EXPECT_LT (colourDistance (pixel (0, 0), juce::Colours::blue), 4);
    EXPECT_LT (colourDistance (pixel (799, 599), juce::Colours::blue), 4);
    EXPECT_EQ (pixel (400, 300), juce::Colours::blue);

    // The delegate draws in display coordinates, scaled by 2: (5, 5, 10, 10) becomes (10, 10, 20, 20),
    // except where the element's art (20 to 40) covers it.
    EXPECT_EQ (pixel (10, 10), juce::Colours::red);
    EXPECT_EQ (pixel (19, 19), juce::Colours::red);
    EXPECT_EQ (pixel (9, 9), juce::Colours::blue);
    EXPECT_EQ (pixel (20, 20), art);
    EXPECT_EQ (pixel (29, 29), art);
    // (30, 15) lies right of the red square, which ends at 29, and above the art, which starts at
    // 20. Only the base image's blue shows there.
    EXPECT_EQ (pixel (30, 15), juce::Colours::blue);
}

TEST_F (BackgroundTest, EveryRenderReplacesTheImageAndEmptySizesAreSkipped)
{
    background.renderBackgroundImage (container, 0.0f, 0.0f);
    // Before any successful render, a zero size and a width of 0.4 both leave the rendered image
    // null.
    EXPECT_EQ (background.getRenderedImage(), nullptr);
    background.renderBackgroundImage (container, 0.4f, 100.0f);
    EXPECT_EQ (background.getRenderedImage(), nullptr);

    render();
    EXPECT_EQ (pixel (5, 5), fill);

    background.setFillColour (juce::Colours::orange);
    background.renderBackgroundImage (container, 50.0f, 60.0f);
    ASSERT_NE (background.getRenderedImage(), nullptr);
    // A 50 by 60 surface gives a 100-pixel-wide image, which replaces the earlier 800-pixel one.
    EXPECT_EQ (background.getRenderedImage()->getWidth(), 100);
    EXPECT_EQ (pixel (5, 5), juce::Colours::orange);

    // A zero-sized surface keeps the last picture.
    background.renderBackgroundImage (container, 0.0f, 335.0f);
    ASSERT_NE (background.getRenderedImage(), nullptr);
    EXPECT_EQ (background.getRenderedImage()->getWidth(), 100);
}

TEST_F (BackgroundTest, OwnerPaintsTheImageAtHalfSize)
{
    background.setFillColour (juce::Colours::orange);
    render();

    juce::Image window (juce::Image::ARGB, 400, 300, true);
    {
        juce::Graphics g (window);
        // draw scales the 800 by 600 image into the 400 by 300 window. Resampling softens the
        // corner pixels, so those checks allow a small colour distance, while the centre must
        // match exactly.
        background.draw (g, window.getBounds().toFloat());
    }

    EXPECT_LT (colourDistance (window.getPixelAt (0, 0), juce::Colours::orange), 4);
    EXPECT_LT (colourDistance (window.getPixelAt (399, 299), juce::Colours::orange), 4);
    EXPECT_EQ (window.getPixelAt (200, 150), juce::Colours::orange);

    // Before any render there is nothing (the placeholder is empty).
    QVBackground fresh;
    juce::Image other (juce::Image::ARGB, 10, 10, true);
    {
        juce::Graphics g (other);
        fresh.draw (g, other.getBounds().toFloat());
    }
    EXPECT_EQ (other.getPixelAt (5, 5).getAlpha(), 0);
}

TEST_F (BackgroundTest, LabelBoxFollowsItsPlacementCode)
{
    QVImageKnob knob;
    QVBackgroundElement::LabelStyle style;
    style.labelOffset = { 4.0f, -6.0f };
    const juce::Rectangle<float> bounds (0.0f, 0.0f, 84.0f, 84.0f);
    const juce::Point<float> position (100.0f, 100.0f);

    // Before setLabel the box is empty, whatever the bounds and position.
    EXPECT_TRUE (knob.getLabelPosition (bounds, position).isEmpty());

    knob.setLabel ({}, "Gain", style);
    const auto textWidth = style.font.getStringWidthFloat ("Gain");
    const auto boxHeight = 23.0f;

    struct Case
    {
        int code;
        float x;
        float y;
    };

    // The box is the text width wide and 23 high, and the 84-pixel bounds sit at (100, 100). Code
    // 0 centres the box above, 1 puts it right and vertically centred, 2 centres it below, 3 puts
    // it left, 7 puts it below and right-aligned, and 8 centres it on the bounds. Codes 9 and -1
    // land on the origin. The offset (4, -6) is added in every case.
    for (const auto& c : { Case { 0, 100.0f + (84.0f - textWidth) / 2.0f, 100.0f - boxHeight },
             Case { 1, 184.0f, 100.0f + (84.0f - boxHeight) / 2.0f },
             Case { 2, 100.0f + (84.0f - textWidth) / 2.0f, 184.0f },
             Case { 3, 100.0f - textWidth, 100.0f + (84.0f - boxHeight) / 2.0f },
             Case { 7, 184.0f - textWidth, 184.0f },
             Case { 8, 100.0f + (84.0f - textWidth) / 2.0f, 100.0f + (84.0f - boxHeight) / 2.0f },
             Case { 9, 0.0f, 0.0f },
             Case { -1, 0.0f, 0.0f } })
    {
        style.labelPosition = c.code;
        knob.setLabel ({}, "Gain", style);
        const auto box = knob.getLabelPosition (bounds, position);
        EXPECT_FLOAT_EQ (box.getX(), c.x + 4.0f) << "code " << c.code;
        EXPECT_FLOAT_EQ (box.getY(), c.y - 6.0f) << "code " << c.code;
        EXPECT_FLOAT_EQ (box.getWidth(), textWidth);
        EXPECT_FLOAT_EQ (box.getHeight(), boxHeight);
    }
}

TEST_F (BackgroundTest, LabelTextIsDrawnBelowTheWidget)
{
    background.setFillColour (juce::Colours::white);
    QVImageKnob knob;
    container.addAndMakeVisible (knob);
    knob.setBounds (50, 50, 42, 42);
    knob.setLabel ({}, "Level", {});

    render();

    // Box below the doubled widget: y 184 to 207 in the image.
    int darkBelow = 0, darkElsewhere = 0;

    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (pixel (x, y).getBrightness() < 0.5f)
                ++(y >= 184 && y < 207 ? darkBelow : darkElsewhere);

    EXPECT_GT (darkBelow, 20);
    EXPECT_EQ (darkElsewhere, 0);
}
