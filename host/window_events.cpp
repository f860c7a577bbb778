// Threads: the display thread drains the events and writes the pointer snapshot; any thread
// reads copies of it; both under snapshotLock.

#include "host/window_events.h"

#include <mutex>

#include <SDL.h>

#include "host/host_display.h"
#include "host/process_exit.h"
#include "host/ui_wake.h"

namespace {

std::mutex snapshotLock;
HostPointerState snapshot;

}  // namespace

void sdl_poll_events() {
    HostPointerState next = host_pointerSnapshot();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            host_quit();
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_q) {
                host_quit();
            }
            if (event.key.keysym.sym == SDLK_f && window != nullptr) {
                // Switches between desktop full screen and windowed.
                SDL_SetWindowFullscreen(window, SDL_GetWindowFlags(window) ^ SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
            break;
        case SDL_WINDOWEVENT:
            // Without a compositor the window system does not keep the window's content.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                host_repaint();
            }
            break;
        case SDL_MOUSEMOTION:
            next.mouseX = float(event.motion.x);
            next.mouseY = float(event.motion.y);
            break;
        case SDL_FINGERDOWN:
            next.touchState = 1;
            next.touchX = event.tfinger.x;
            next.touchY = event.tfinger.y;
            break;
        case SDL_FINGERUP:
            next.touchState = 0;
            break;
        case SDL_FINGERMOTION:
            next.touchX = event.tfinger.x;
            next.touchY = event.tfinger.y;
            break;
        default:
            break;
        }
    }
    next.mouseButtons = SDL_GetMouseState(&next.mouseWindowX, &next.mouseWindowY);
    next.windowExists = window != nullptr;
    if (window != nullptr) {
        SDL_GetWindowSize(window, &next.windowWidth, &next.windowHeight);
    }
    bool moved = false;
    {
        std::lock_guard<std::mutex> guard(snapshotLock);
        moved = snapshot != next;
        snapshot = next;
    }
    if (moved) {
        host_wakeUi();  // the touch input reads the pointer on the UI thread's next turn
    }
}

HostPointerState host_pointerSnapshot() {
    std::lock_guard<std::mutex> guard(snapshotLock);
    return snapshot;
}
