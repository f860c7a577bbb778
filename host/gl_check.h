#pragma once
// Whether an OpenGL renderer runs on a GPU. Without one, Mesa renders OpenGL on the processor
// (llvmpipe, softpipe, swrast), which costs many times what the software renderer does for the
// same frames.
//
// The question is asked in a child process (the program itself, started again in a mode that
// only answers it), because OpenGL loads its libraries into the process that asks and they stay
// there: on a machine without a GPU that is a rasteriser and its compiler, some 60 MB resident,
// for a renderer that is not even used.
//
// Threads: the display thread asks; the child runs on its own. host_rendersOnTheProcessor and
// host_glRendererName read the OpenGL context current on the calling thread.

#include <string>

struct SDL_Renderer;

// True for an OpenGL renderer whose implementation rasterises on the processor.
bool host_rendersOnTheProcessor(SDL_Renderer* renderer);

// The current OpenGL context's renderer name (GL_RENDERER); empty without one.
std::string host_glRendererName();

// True when an OpenGL renderer name is that of a rasteriser that runs on the processor.
bool host_isProcessorGlName(const std::string& name);

// What the child found.
struct GlVerdict {
    enum Kind {
        unknown,      // the child could not be asked or gave no answer
        unavailable,  // no OpenGL renderer could be made; `detail` says why
        processor,    // OpenGL rasterises on the processor; `detail` names the rasteriser
        usable,       // an OpenGL renderer that is worth using
    };
    Kind kind = unknown;
    std::string detail;
};

// Asks a child process whether the OpenGL renderer is worth using, waiting at most a few
// seconds for its answer.
GlVerdict host_askOpenGl();

// The child's answer, one line, read back.
GlVerdict host_glVerdictOf(const std::string& answer);

// True in the child started by host_askOpenGl: main then runs host_glCheckMain alone.
bool host_isGlCheckChild();
// Makes an OpenGL renderer as the display would, prints the answer and ends the process.
[[noreturn]] void host_glCheckMain();
