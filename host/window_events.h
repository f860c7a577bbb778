#pragma once
// Window events: quit and the key q end the process, f toggles full screen, and the pointer
// (mouse or finger) state is kept for the touch input.
//
// Threads: only the display thread calls SDL, so only it runs sdl_poll_events. It writes the
// pointer snapshot under the snapshot's own mutex; the UI thread reads copies of it through
// host_pointerSnapshot (in ti_getEvent and the device list's hover).

#include <cstdint>

struct HostPointerState {
    // Last mouse-motion position, in the renderer's logical 1280x960 space.
    float mouseX = 0;
    float mouseY = 0;
    // Pointer position in window pixels and the button mask, read after the last drain.
    int mouseWindowX = 0;
    int mouseWindowY = 0;
    uint32_t mouseButtons = 0;
    // Finger: 1 while down; position of the last finger-down or finger-motion as fractions 0..1.
    int touchState = 0;
    float touchX = 0;
    float touchY = 0;
    // Window size in window pixels; windowExists is false until the window is created.
    bool windowExists = false;
    int windowWidth = 0;
    int windowHeight = 0;

    bool operator==(const HostPointerState&) const = default;
};

// Drains all pending window events; may end the process (status 1). Display thread only.
void sdl_poll_events();

// A consistent copy of the pointer state. Any thread.
HostPointerState host_pointerSnapshot();
