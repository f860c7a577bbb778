#pragma once
// Shows frames in the window at the least cost: only the rows that changed since the frame on
// the window are uploaded (and, with the software renderer, drawn), a frame identical to it is
// neither uploaded nor presented, and the window is cleared only when its letterbox changes or
// its content was lost. A texture in another format than the frames' RGB565 (the window's own,
// with the software renderer) receives the rows converted. With the software renderer and a window
// of the frame's size the converted rows go straight into the window's own pixels, which is what
// the renderer would have copied there from the texture, and only they are sent to the window
// system.
//
// Threads: display thread only. take() reads the published frame and must run while the caller
// holds the hand-off lock; present() and repaint() read only the presenter's own copy and run
// outside it, so a publish never waits for a present.

#include <SDL.h>

#include "host/frame_diff.h"

struct image;

class FramePresenter {
public:
    // `shown` is the presenter's copy of the frame on the window, a raw RGB565 image of the
    // texture's size. Like the renderer and the texture it lives as long as the process: the
    // presenter frees nothing, so that the display thread can never meet a freed one while the
    // process ends.
    FramePresenter(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, image* shown);
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // Takes what differs in `frame` from the frame on the window; true when anything does.
    // The first frame always counts as changed.
    bool take(const image* frame);
    // Uploads what take() found and presents it; nothing when nothing changed.
    void present();
    // Shows the frame on the window again (after the window system dropped its content).
    void repaint();

private:
    // Draws the texture to the window, at least the rows of `changed` (all of it without), and
    // presents.
    void show(const SDL_Rect* changed);
    // The window's own pixels when the frame can go there unscaled in the texture's format, else
    // null.
    SDL_Surface* directSurface() const;
    // Converts the rows of `band` into the window's pixels and sends them to the window system.
    void showDirect(SDL_Surface* surface, HostRowBand band);
    // Converts the rows of `band` into the texture.
    void upload(HostRowBand band);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    image* shown_;
    bool shownValid_ = false;
    HostRowBand pending_;
    // The software renderer draws into the window's own surface, which keeps its pixels from
    // one present to the next; other renderers' back buffers do not.
    bool keepsTarget_ = false;
    // The texture has the window's 32-bit pixels: the presenter converts the rows it uploads,
    // faster than the renderer would while drawing them.
    bool convertsPixels_ = false;
    Uint32 textureFormat_ = SDL_PIXELFORMAT_RGB565;
    // The window's pixels hold the whole frame on the window: the last frame went there directly
    // and the window has not been resized or exposed since.
    bool directValid_ = false;
    // The texture misses rows that went to the window directly.
    bool textureStale_ = false;
    int clearedWidth_ = -1;
    int clearedHeight_ = -1;
};
