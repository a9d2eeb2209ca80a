#pragma once

#include <juce_opengl/juce_opengl.h>

namespace torvek
{
    /** True when an OpenGL renderer's name says it rasterises on the CPU (Mesa's llvmpipe,
        softpipe and swrast, and the other software renderers that call themselves so). Drawing
        the editor through such a renderer costs far more than JUCE's own software renderer. */
    bool isSoftwareOpenGLRenderer (const juce::String& rendererName);

    /** Reads the renderer's name once the editor's OpenGL context exists. It draws nothing: the
        editor's components are painted by the context as usual. */
    class OpenGLRendererCheck : public juce::OpenGLRenderer
    {
    public:
        /** True once any editor of this process has met a software renderer; safe from any
            thread. The renderer does not change while the process runs, so every open editor
            lets go of its context, and later editors need not create one only to learn that
            again (which compiles shaders and paints a frame under the message lock). */
        static bool softwareRendererSeenInProcess() noexcept;

        /** Forgets what the process has seen, so that tests start from a new process's state. */
        static void forgetSoftwareRendererSeenInProcess() noexcept;

        /** Judges a renderer's name; the OpenGL thread calls it with its context's. */
        void noteRenderer (const juce::String& rendererName);

        void newOpenGLContextCreated() override;
        void renderOpenGL() override {}
        void openGLContextClosing() override {}
    };
}
