#include "editor/OpenGLRendererCheck.h"

#include <atomic>

namespace torvek
{
    namespace
    {
        std::atomic<bool> processSawSoftwareRenderer { false };
    }

    bool isSoftwareOpenGLRenderer (const juce::String& rendererName)
    {
        // Mesa's own names, "Software Rasterizer" of older Mesa, Apple's software renderer,
        // Windows' "GDI Generic" and Direct3D's WARP device as OpenGL drivers report it. A GPU
        // driver built with LLVM names LLVM too, so only the pipe drivers' names count.
        static const char* const names[] = { "llvmpipe", "softpipe", "swrast", "software", "gdi generic", "basic render driver" };

        for (const auto* name : names)
            if (rendererName.containsIgnoreCase (name))
                return true;

        return false;
    }

    void OpenGLRendererCheck::noteRenderer (const juce::String& rendererName)
    {
        if (isSoftwareOpenGLRenderer (rendererName))
            processSawSoftwareRenderer.store (true);
    }

    bool OpenGLRendererCheck::softwareRendererSeenInProcess() noexcept
    {
        return processSawSoftwareRenderer.load();
    }

    void OpenGLRendererCheck::forgetSoftwareRendererSeenInProcess() noexcept
    {
        processSawSoftwareRenderer.store (false);
    }

    void OpenGLRendererCheck::newOpenGLContextCreated()
    {
        const auto* name = juce::gl::glGetString (juce::gl::GL_RENDERER);
        noteRenderer (name != nullptr ? juce::String (reinterpret_cast<const char*> (name)) : juce::String());
    }
}
