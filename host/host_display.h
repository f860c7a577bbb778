#pragma once
// The host display: a 1280x960 window that shows the frames the UI thread publishes.
//
// Threads: the display thread owns the window, renderer, texture and presenter (its copy of the
// frame on the window) and makes every SDL call.
// `screen` is created by tft_init on the UI thread before the display thread starts, filled
// by the start-up, and only read by the display thread until the frame buffers exist.

struct SDL_Window;
struct image;

extern image* screen;
extern SDL_Window* window;

// Starts the display thread once and waits until it is ready; later calls return at once.
void tft_init();

// Shows the last presented frame again, after the window system lost the window's content
// (exposure, resize). Display thread only.
void host_repaint();

// The render driver that KQ_RENDER_MODE selects: "software" when the variable begins with
// "software", otherwise "opengl".
const char* host_renderDriverFor(const char* renderMode);

// The window title.
extern const char* const host_windowTitle;
