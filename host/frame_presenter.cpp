#include "host/frame_presenter.h"

#include <algorithm>

#include "gfx/image.h"
#include "host/pixel_convert.h"

namespace {

HostRowBand allRows(const image* frame) {
    return HostRowBand{0, frame->height - 1};
}

// The rows of `band` of `frame` converted into 32-bit rows `pitch` bytes apart from `to`.
void convertRows(const image* frame, HostRowBand band, void* to, int pitch) {
    const size_t width = size_t(frame->width);
    const uint16_t* from = gfx_imagePixels(frame) + size_t(band.first) * width;
    for (int r = 0; r < band.rows(); ++r) {
        host_rgb565ToXrgb8888(from + size_t(r) * width,
                              reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to) + size_t(r) * size_t(pitch)), width);
    }
}

}  // namespace

FramePresenter::FramePresenter(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, image* shown)
    : window_(window), renderer_(renderer), texture_(texture), shown_(shown) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        keepsTarget_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    if (SDL_QueryTexture(texture_, &textureFormat_, nullptr, nullptr, nullptr) == 0) {
        convertsPixels_ = textureFormat_ != SDL_PIXELFORMAT_RGB565;
    }
}

bool FramePresenter::take(const image* frame) {
    HostRowBand band;
    if (shownValid_) {
        band = host_changedRows(frame, shown_);
    } else {
        band = allRows(frame);
    }
    if (band.empty()) {
        return false;
    }
    host_copyRows(frame, shown_, band);
    shownValid_ = true;
    if (pending_.empty()) {
        pending_ = band;
    } else {
        pending_.first = std::min(pending_.first, band.first);
        pending_.last = std::max(pending_.last, band.last);
    }
    return true;
}

void FramePresenter::present() {
    if (pending_.empty()) {
        return;
    }
    if (SDL_Surface* surface = directSurface()) {
        showDirect(surface, directValid_ ? pending_ : allRows(shown_));
    } else {
        directValid_ = false;
        if (textureStale_) {
            pending_ = allRows(shown_);
            textureStale_ = false;
        }
        upload(pending_);
        const SDL_Rect rows{0, pending_.first, shown_->width, pending_.rows()};
        show(&rows);
    }
    pending_ = HostRowBand{};
}

void FramePresenter::repaint() {
    if (!shownValid_) {
        return;
    }
    // The window may have new pixels (a resize), or lost what it showed: the whole frame again.
    if (SDL_Surface* surface = directSurface()) {
        showDirect(surface, allRows(shown_));
        return;
    }
    directValid_ = false;
    if (textureStale_) {
        upload(allRows(shown_));
        textureStale_ = false;
    }
    show(nullptr);
}

void FramePresenter::upload(HostRowBand band) {
    const int width = shown_->width;
    const SDL_Rect rows{0, band.first, width, band.rows()};
    const uint16_t* first = gfx_imagePixels(shown_) + size_t(band.first) * size_t(width);
    void* pixels = nullptr;
    int pitch = 0;
    if (!convertsPixels_) {
        SDL_UpdateTexture(texture_, &rows, first, width * int(sizeof(uint16_t)));
    } else if (SDL_LockTexture(texture_, &rows, &pixels, &pitch) == 0) {
        convertRows(shown_, band, pixels, pitch);
        SDL_UnlockTexture(texture_);
    }
}

SDL_Surface* FramePresenter::directSurface() const {
    if (!keepsTarget_ || !convertsPixels_ || window_ == nullptr) {
        return nullptr;
    }
    // The software renderer draws into this same surface; SDL makes it anew after a resize.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || surface->w != shown_->width || surface->h != shown_->height ||
        surface->format->format != textureFormat_) {
        return nullptr;
    }
    return surface;
}

void FramePresenter::showDirect(SDL_Surface* surface, HostRowBand band) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        directValid_ = false;
        return;
    }
    convertRows(shown_, band, static_cast<uint8_t*>(surface->pixels) + size_t(band.first) * size_t(surface->pitch),
                surface->pitch);
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    const SDL_Rect rows{0, band.first, shown_->width, band.rows()};
    SDL_UpdateWindowSurfaceRects(window_, &rows, 1);
    directValid_ = true;
    textureStale_ = true;
    clearedWidth_ = -1;  // the renderer, when it draws again, paints the whole window
}

void FramePresenter::show(const SDL_Rect* changed) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // The texture covers everything but the black bars around it, which need painting only when
    // their shape changed or the window system lost the window's content; a target that keeps
    // nothing from one present to the next is painted whole every time.
    const bool whole = changed == nullptr || !keepsTarget_ || width != clearedWidth_ || height != clearedHeight_;
    if (whole) {
        SDL_RenderClear(renderer_);
        clearedWidth_ = width;
        clearedHeight_ = height;
    }
    // A target that keeps its pixels needs only the changed rows drawn again, where they land on
    // whole window rows (the window is the frame's size).
    if (!whole && width == shown_->width && height == shown_->height) {
        SDL_RenderCopy(renderer_, texture_, changed, changed);
    } else {
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}
