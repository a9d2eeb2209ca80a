/*
 * Checks how the editor chooses between OpenGL and JUCE's own painting. A classifier tells
 * software renderer names from GPU names. The editor detaches its context at the next tick after a
 * software renderer is noted. A process-wide memory makes later editors skip OpenGL until it is
 * forgotten.
 */
#include "EditorTestSupport.h"

#include "editor/OpenGLRendererCheck.h"

using namespace torvek;
using namespace torvek::test;

TEST (OpenGLRenderers, SoftwareOnesAreToldFromGpus)
{
    struct Row
    {
        const char* renderer;
        bool software;
    };

    // Software names match regardless of case and also when wrapped inside another renderer's
    // string. A name that merely mentions LLVM does not count, and an empty string is not
    // software.
    const Row rows[] = {
        { "llvmpipe (LLVM 15.0.6, 256 bits)", true },
        { "softpipe", true },
        { "Software Rasterizer", true },
        { "Mesa DRI swrast", true },
        { "zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", true },
        { "Apple Software Renderer", true },
        { "GDI Generic", true },
        { "D3D12 (Microsoft Basic Render Driver)", true },
        { "LLVMPIPE (LLVM 13.0.1, 128 bits)", true },
        { "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false },
        { "AMD Radeon RX 6800 (navi21, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false },
        { "NVIDIA GeForce RTX 3060/PCIe/SSE2", false },
        { "virgl (Intel(R) Iris(R) Xe Graphics)", false },
        { "SVGA3D; build: RELEASE;  LLVM;", false },
        { "Apple M1", false },
        { "", false },
    };

    for (const auto& row : rows)
        EXPECT_EQ (isSoftwareOpenGLRenderer (row.renderer), row.software) << row.renderer;
}

using EditorRendering = EditorTest;

TEST_F (EditorRendering, ASoftwareRendererIsLetGoOfAtTheNextTick)
{
    auto& e = openEditor();
    // The context starts attached to the editor, so the null after the tick is the tick's doing.
    ASSERT_NE (e.getOpenGLContext().getTargetComponent(), nullptr);

    e.getOpenGLRendererCheck().noteRenderer ("llvmpipe (LLVM 15.0.6, 256 bits)");
    tick();

    EXPECT_EQ (e.getOpenGLContext().getTargetComponent(), nullptr);
    EXPECT_FALSE (e.getOpenGLContext().isAttached());

    // A second tick with nothing attached must leave things as they are.
    tick(); // nothing left to detach
    EXPECT_EQ (e.getOpenGLContext().getTargetComponent(), nullptr);
}

TEST_F (EditorRendering, AGpuKeepsTheOpenGLContext)
{
    auto& e = openEditor();
    e.getOpenGLRendererCheck().noteRenderer ("Mesa Intel(R) UHD Graphics 620 (KBL GT2)");
    tick();
    EXPECT_EQ (e.getOpenGLContext().getTargetComponent(), &e);
}

TEST_F (EditorRendering, OnceASoftwareRendererWasSeenLaterEditorsAttachNoOpenGL)
{
    // No tick runs between noting the renderer and destroying this editor, so the note alone is
    // enough to affect the next editor.
    openEditor().getOpenGLRendererCheck().noteRenderer ("llvmpipe (LLVM 15.0.6, 256 bits)");
    editor.reset();

    auto& again = openEditor();
    EXPECT_EQ (again.getOpenGLContext().getTargetComponent(), nullptr);
    EXPECT_FALSE (again.getOpenGLContext().isAttached());

    // It still paints, through JUCE's own renderer, and its timer runs.
    tick();
    // render() paints through a component snapshot, so it works with no OpenGL context attached.
    const auto image = render();
    EXPECT_EQ (image.getWidth(), again.getWidth());
    EXPECT_EQ (again.getOpenGLContext().getTargetComponent(), nullptr);

    // A GPU seen by an editor before never counted.
    editor.reset();
    // Clearing the memory here lets the GPU case start clean, independent of the software note
    // above.
    OpenGLRendererCheck::forgetSoftwareRendererSeenInProcess();
    openEditor().getOpenGLRendererCheck().noteRenderer ("NVIDIA GeForce RTX 3060/PCIe/SSE2");
    editor.reset();
    auto& afterGpu = openEditor();
    EXPECT_EQ (afterGpu.getOpenGLContext().getTargetComponent(), &afterGpu);
}
