#include "host/gl_check.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <SDL.h>
#include <SDL_opengl.h>

namespace {

using GetString = const GLubyte*(APIENTRY*)(GLenum);

}  // namespace

std::string host_glRendererName() {
    if (SDL_GL_GetCurrentContext() == nullptr) {
        return {};
    }
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) {
        return {};
    }
    const GLubyte* name = getString(GL_RENDERER);
    return name == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(name));
}

bool host_isProcessorGlName(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (lower.find(rasteriser) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool host_rendersOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
        std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    return host_isProcessorGlName(host_glRendererName());
}
