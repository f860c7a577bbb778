#include "host/host_display.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <SDL.h>

#include "gfx/image.h"
#include "host/frame_handoff.h"
#include "host/window_events.h"

image* screen = nullptr;
SDL_Window* window = nullptr;
const char* const host_windowTitle = "\"Halvorin\u00ae Vuvezu Duziva - v1.9.0\"";

namespace {

constexpr int frameWidth = 1280;
constexpr int frameHeight = 960;

std::atomic<bool> initialized{false};
SDL_Renderer* windowRenderer = nullptr;
SDL_Texture* texture = nullptr;
bool presentedOnce = false;

SDL_Renderer* createRenderer(const char* driver) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
}

void startDisplay() {
    SDL_Init(SDL_INIT_VIDEO);
    const char* driver = host_renderDriverFor(std::getenv("KQ_RENDER_MODE"));
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "2");
    window = SDL_CreateWindow(host_windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, frameWidth,
                              frameHeight, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        std::printf("Cannot create the window: %s\n", SDL_GetError());
        std::fflush(stdout);
        std::_Exit(1);
    }
    windowRenderer = createRenderer(driver);
    if (windowRenderer == nullptr && std::strcmp(driver, "software") != 0) {
        // A machine without OpenGL must still show the frames.
        std::printf("OpenGL renderer unavailable (%s), using the software renderer\n", SDL_GetError());
        windowRenderer = createRenderer("software");
    }
    if (windowRenderer == nullptr) {
        std::printf("Cannot create a renderer: %s\n", SDL_GetError());
        std::fflush(stdout);
        std::_Exit(1);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(windowRenderer, &info);
    std::printf("SDL RENDERER %s %d\n", info.name, int(info.num_texture_formats));
    texture = SDL_CreateTexture(windowRenderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, frameWidth,
                                frameHeight);
    SDL_RenderSetLogicalSize(windowRenderer, frameWidth, frameHeight);
    SDL_SetRenderDrawColor(windowRenderer, 0, 0, 0, 255);
    SDL_RenderClear(windowRenderer);
    initialized.exchange(true);
}

void showTexture() {
    SDL_RenderCopy(windowRenderer, texture, nullptr, nullptr);
    SDL_RenderPresent(windowRenderer);
    SDL_RenderClear(windowRenderer);
}

void present(const image* frame) {
    SDL_UpdateTexture(texture, nullptr, gfx_imagePixels(frame), frame->width * 2);
    showTexture();
    presentedOnce = true;
}

[[noreturn]] void displayThread() {
    startDisplay();
    for (;;) {
        {
            std::unique_lock<std::mutex> guard(mutex);
            if (buffer_to_publish == nullptr) {
                cond.wait_for(guard, std::chrono::milliseconds(10));
            }
            const image* frame = buffer_to_publish;
            if (frame == nullptr && !frameBuffersCreated.load()) {
                frame = screen;
            }
            if (frame != nullptr) {
                present(frame);
            }
            buffer_to_publish = nullptr;
        }
        sdl_poll_events();
    }
}

}  // namespace

void host_repaint() {
    if (presentedOnce) {
        showTexture();
    }
}

const char* host_renderDriverFor(const char* renderMode) {
    if (renderMode != nullptr && std::strncmp(renderMode, "software", 8) == 0) {
        return "software";
    }
    return "opengl";
}

void tft_init() {
    if (initialized.load()) {
        return;
    }
    screen = gfx_createImage(frameWidth, frameHeight);
    std::thread(displayThread).detach();
    while (!initialized.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::printf("Initialized\n");
    std::fflush(stdout);
}
