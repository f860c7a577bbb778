#pragma once
// Whether an OpenGL renderer runs on a GPU. Without one, Mesa renders OpenGL on the processor
// (llvmpipe, softpipe, swrast), which costs many times what the software renderer does for the
// same frames.
//
// Threads: display thread only (it reads the OpenGL context current on that thread).

#include <string>

struct SDL_Renderer;

// True for an OpenGL renderer whose implementation rasterises on the processor.
bool host_rendersOnTheProcessor(SDL_Renderer* renderer);

// The current OpenGL context's renderer name (GL_RENDERER); empty without one.
std::string host_glRendererName();

// True when an OpenGL renderer name is that of a rasteriser that runs on the processor.
bool host_isProcessorGlName(const std::string& name);
