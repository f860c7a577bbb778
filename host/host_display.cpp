#include "host/host_display.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <type_traits>

#include <SDL.h>

#include "gfx/image.h"
#include "host/frame_handoff.h"
#include "host/frame_presenter.h"
#include "host/gl_check.h"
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
std::optional<FramePresenter> presenter;
// The detached display thread runs until the process ends, also while static destructors run.
static_assert(std::is_trivially_destructible_v<std::optional<FramePresenter>>);

SDL_Renderer* createRenderer(const char* driver) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
}

// Without a window system SDL falls back to a driver that draws nowhere, and the mirror would run
// with no window and no word of it. A user who names a driver in SDL_VIDEODRIVER gets that driver.
void requireDisplay(bool initialised) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && *asked != '\0') {
        return;
    }
    const char* driver = initialised ? SDL_GetCurrentVideoDriver() : nullptr;
    if (driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) {
        return;
    }
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::fprintf(stderr, "cannot open the display: DISPLAY is not set\n");
    } else {
        std::fprintf(stderr, "cannot open the display '%s'\n", display);
    }
    std::fflush(stdout);
    std::_Exit(1);
}

void startDisplay() {
    requireDisplay(SDL_Init(SDL_INIT_VIDEO) == 0);
    const char* driver = host_renderDriverFor(std::getenv("KQ_RENDER_MODE"));
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "2");
    // The software renderer's window surface would otherwise be an OpenGL texture, which a
    // machine without a GPU renders on the processor, at the cost of a whole core.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    if (windowRenderer != nullptr && host_rendersOnTheProcessor(windowRenderer)) {
        // OpenGL without a GPU does the software renderer's work at many times its cost.
        std::printf("OpenGL renders on the processor (%s), using the software renderer\n",
                    host_glRendererName().c_str());
        SDL_DestroyRenderer(windowRenderer);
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
    image* shown = gfx_createImage(frameWidth, frameHeight);
    if (shown == nullptr) {
        std::printf("Cannot allocate the display's frame\n");
        std::fflush(stdout);
        std::_Exit(1);
    }
    presenter.emplace(windowRenderer, texture, shown);
    initialized.exchange(true);
}

[[noreturn]] void displayThread() {
    startDisplay();
    for (;;) {
        bool changed = false;
        {
            std::unique_lock<std::mutex> guard(mutex);
            if (buffer_to_publish == nullptr) {
                cond.wait_for(guard, std::chrono::milliseconds(10));
            }
            const image* frame = buffer_to_publish;
            if (frame == nullptr && !frameBuffersCreated.load()) {
                frame = screen;
            }
            // The UI thread may draw into this buffer again once it has published the next one,
            // so what is needed of it is copied before the lock is released.
            if (frame != nullptr) {
                changed = presenter->take(frame);
            }
            buffer_to_publish = nullptr;
        }
        if (changed) {
            presenter->present();
        }
        sdl_poll_events();
    }
}

}  // namespace

void host_repaint() {
    if (presenter) {
        presenter->repaint();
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
