#include "host/frame_presenter.h"

#include <algorithm>

#include "gfx/image.h"
#include "host/pixel_convert.h"

FramePresenter::FramePresenter(SDL_Renderer* renderer, SDL_Texture* texture, image* shown)
    : renderer_(renderer), texture_(texture), shown_(shown) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        keepsTarget_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    Uint32 format = SDL_PIXELFORMAT_RGB565;
    if (SDL_QueryTexture(texture_, &format, nullptr, nullptr, nullptr) == 0) {
        convertsPixels_ = format != SDL_PIXELFORMAT_RGB565;
    }
}

bool FramePresenter::take(const image* frame) {
    HostRowBand band;
    if (shownValid_) {
        band = host_changedRows(frame, shown_);
    } else {
        band.first = 0;
        band.last = frame->height - 1;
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
    const int width = shown_->width;
    const SDL_Rect rows{0, pending_.first, width, pending_.rows()};
    const uint16_t* first = gfx_imagePixels(shown_) + size_t(pending_.first) * size_t(width);
    void* pixels = nullptr;
    int pitch = 0;
    if (!convertsPixels_) {
        SDL_UpdateTexture(texture_, &rows, first, width * int(sizeof(uint16_t)));
    } else if (SDL_LockTexture(texture_, &rows, &pixels, &pitch) == 0) {
        for (int r = 0; r < rows.h; ++r) {
            host_rgb565ToXrgb8888(first + size_t(r) * size_t(width),
                                  reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + size_t(r) * size_t(pitch)),
                                  size_t(width));
        }
        SDL_UnlockTexture(texture_);
    }
    show(&rows);
    pending_ = HostRowBand{};
}

void FramePresenter::repaint() {
    if (shownValid_) {
        show(nullptr);
    }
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
