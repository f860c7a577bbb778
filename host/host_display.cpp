#include "host/host_display.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>

#include <poll.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include "gfx/image.h"
#include "host/frame_handoff.h"
#include "host/frame_presenter.h"
#include "host/frame_size.h"
#include "host/gl_check.h"
#include "host/pixel_convert.h"
#include "host/process_exit.h"
#include "host/video_drivers.h"
#include "host/window_events.h"

image* screen = nullptr;
SDL_Window* window = nullptr;
const char* const host_windowTitle = "\"Halvorin\u00ae Vuvezu Duziva - v1.9.0\"";

namespace {

// The display thread looks at least this often, whatever it waits for. SDL turns SIGINT and
// SIGTERM into a quit event in its own queue, which does not wake the wait on the window
// system's connection: this bound is how soon Ctrl-C or a kill ends the program.
constexpr int kLongestWaitMs = 100;

std::atomic<bool> initialized{false};
SDL_Renderer* windowRenderer = nullptr;
SDL_Texture* texture = nullptr;
std::optional<FramePresenter> presenter;
// The detached display thread runs until the process ends, also while static destructors run.
static_assert(std::is_trivially_destructible_v<std::optional<FramePresenter>>);

// Why SDL's last call failed, as it says; some failures (a window of a visual the X server
// refuses) come without a word, and a line that ends in a colon would leave the user guessing.
const char* sdlReason() {
    const char* reason = SDL_GetError();
    return reason != nullptr && *reason != '\0' ? reason : "the window system gave no reason";
}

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
    host_exit(1);
}

void startDisplay() {
    const std::string drivers = host_videoDriversToTry();
    if (!drivers.empty()) {
        // An empty SDL_VIDEODRIVER in the environment would outrank an ordinary hint.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    }
    requireDisplay(SDL_Init(SDL_INIT_VIDEO) == 0);
    const char* driver = host_renderDriverFor(std::getenv("KQ_RENDER_MODE"));
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "2");
    // The software renderer's window surface would otherwise be an OpenGL texture, which a
    // machine without a GPU renders on the processor, at the cost of a whole core.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window = SDL_CreateWindow(host_windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, frameWidth,
                              frameHeight, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        std::fprintf(stderr, "Cannot create the window: %s\n", sdlReason());
        host_exit(1);
    }
    if (std::strcmp(driver, "software") != 0) {
        // Asked in a child process, so that OpenGL's libraries are loaded here only when used.
        const GlVerdict verdict = host_askOpenGl();
        if (verdict.kind == GlVerdict::unavailable) {
            std::printf("OpenGL renderer unavailable (%s), using the software renderer\n", verdict.detail.c_str());
            driver = "software";
        } else if (verdict.kind == GlVerdict::processor) {
            std::printf("OpenGL renders on the processor (%s), using the software renderer\n", verdict.detail.c_str());
            driver = "software";
        }
    }
    windowRenderer = createRenderer(driver);
    if (windowRenderer == nullptr && std::strcmp(driver, "software") != 0) {
        // A machine without OpenGL must still show the frames.
        std::printf("OpenGL renderer unavailable (%s), using the software renderer\n", sdlReason());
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
        std::fprintf(stderr, "Cannot create a renderer: %s\n", sdlReason());
        host_exit(1);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(windowRenderer, &info);
    std::printf("SDL RENDERER %s %d\n", info.name, int(info.num_texture_formats));
    // The software renderer draws the texture into the window's own pixels; a texture that has
    // them already is only copied there, the conversion done once per uploaded row instead.
    Uint32 textureFormat = SDL_PIXELFORMAT_RGB565;
    const Uint32 windowFormat = SDL_GetWindowPixelFormat(window);
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 && host_convertsLikeSdl(windowFormat)) {
        textureFormat = windowFormat;
    }
    texture = SDL_CreateTexture(windowRenderer, textureFormat, SDL_TEXTUREACCESS_STREAMING, frameWidth, frameHeight);
    SDL_RenderSetLogicalSize(windowRenderer, frameWidth, frameHeight);
    SDL_SetRenderDrawColor(windowRenderer, 0, 0, 0, 255);
    SDL_RenderClear(windowRenderer);
    image* shown = gfx_createImage(frameWidth, frameHeight);
    if (shown == nullptr) {
        std::fprintf(stderr, "Cannot allocate the display's frame\n");
        host_exit(1);
    }
    presenter.emplace(window, windowRenderer, texture, shown);
    initialized.exchange(true);
}

// The connection to the window system, readable when it has events for the window; -1 when
// the video driver offers none to wait on.
int windowEventSource() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) {
        return -1;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        return ConnectionNumber(info.info.x11.display);
    }
#endif
    return -1;
}

// Waits for work: a published frame or an event of the window. Until the frame buffers exist,
// and where there is no window system connection to wait on, it waits for a frame at most
// 10 ms, so that the start-up picture and the window's events are seen as before.
void waitForFrameOrEvent(int windowEvents) {
    const int frames = host_frameSignal();
    if (windowEvents < 0 || frames < 0 || !frameBuffersCreated.load()) {
        std::unique_lock<std::mutex> guard(mutex);
        if (buffer_to_publish == nullptr) {
            cond.wait_for(guard, std::chrono::milliseconds(10));
        }
        return;
    }
    pollfd sources[2] = {{windowEvents, POLLIN, 0}, {frames, POLLIN, 0}};
    if (poll(sources, 2, kLongestWaitMs) > 0 && (sources[1].revents & POLLIN) != 0) {
        host_takeFrameSignal();
    }
}

[[noreturn]] void displayThread() {
    startDisplay();
    const int windowEvents = windowEventSource();
    for (;;) {
        waitForFrameOrEvent(windowEvents);
        bool changed = false;
        {
            std::lock_guard<std::mutex> guard(mutex);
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
        // Last, so that the events the present read from the window system are drained before
        // the next wait.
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
