// The presenter sends the window only the rows that changed; whatever path a frame takes (straight
// into the window's pixels, or through the texture after a resize), the window must show the
// whole of the newest frame, never rows left over from an earlier one.

#include "host/frame_presenter.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>

#include "gfx/image.h"
#include "host/frame_diff.h"
#include "host/frame_size.h"
#include "tests/rgb565_colours.h"

namespace {

// The window's pixels of those colours (green has 6 bits: 63 becomes 254).
constexpr uint32_t kWindowWhite = 0xFFFEFF;
constexpr uint32_t kWindowRed = 0xFF0000;

class FramePresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("presenter", 0, 0, frameWidth, frameHeight, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        const Uint32 format = SDL_GetWindowPixelFormat(window);
        ASSERT_EQ(format, Uint32(SDL_PIXELFORMAT_RGB888));
        texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, frameWidth, frameHeight);
        ASSERT_NE(texture, nullptr) << SDL_GetError();
        SDL_RenderSetLogicalSize(renderer, frameWidth, frameHeight);
        frame = gfx_createImage(frameWidth, frameHeight);
        shown = gfx_createImage(frameWidth, frameHeight);
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(shown, nullptr);
    }

    void TearDown() override {
        gfx_destroyImage(frame);
        gfx_destroyImage(shown);
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }

    static bool inside(std::initializer_list<HostRowBand> bands, int y) {
        for (const HostRowBand& b : bands) {
            if (b.first <= y && y <= b.last) {
                return true;
            }
        }
        return false;
    }

    // A white frame with red rows in each band.
    void paint(std::initializer_list<HostRowBand> red) {
        uint16_t* pixels = gfx_imagePixels(frame);
        for (int y = 0; y < frameHeight; ++y) {
            const uint16_t colour = inside(red, y) ? kRed : kWhite;
            for (int x = 0; x < frameWidth; ++x) {
                pixels[size_t(y) * frameWidth + size_t(x)] = colour;
            }
        }
    }

    // The window's pixel at frame point (x, y), the window being `scale` times the frame.
    uint32_t windowPixel(int x, int y, int scale = 1) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + size_t(y * scale) * size_t(surface->pitch);
        return reinterpret_cast<const uint32_t*>(row)[x * scale] & 0xFFFFFF;
    }

    // Every row of the window shows red inside the bands and white elsewhere; the first wrong
    // row is reported.
    void expectWindow(std::initializer_list<HostRowBand> red, int scale = 1) {
        for (int y = 0; y < frameHeight; ++y) {
            const uint32_t expected = inside(red, y) ? kWindowRed : kWindowWhite;
            for (const int x : {0, 7, frameWidth / 2, frameWidth - 1}) {
                const uint32_t pixel = windowPixel(x, y, scale);
                if (pixel != expected) {
                    ADD_FAILURE() << "row " << y << " column " << x << ": " << std::hex << pixel << " instead of "
                                  << expected;
                    return;
                }
            }
        }
    }

    void show(FramePresenter& presenter) {
        if (presenter.take(frame)) {
            presenter.present();
        }
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    image* frame = nullptr;
    image* shown = nullptr;
};

TEST_F(FramePresenterTest, AChangedRegionLeavesNoRowsOfTheFrameBefore) {
    FramePresenter presenter(window, renderer, texture, shown);
    paint({{100, 199}});
    show(presenter);
    expectWindow({{100, 199}});
    // The band moves: its old rows must turn white again, its new ones red.
    paint({{500, 599}});
    show(presenter);
    expectWindow({{500, 599}});
    // A change of a single row at each edge of the frame.
    paint({{0, 0}, {500, 599}, {frameHeight - 1, frameHeight - 1}});
    show(presenter);
    expectWindow({{0, 0}, {500, 599}, {frameHeight - 1, frameHeight - 1}});
    // The same frame again changes nothing.
    EXPECT_FALSE(presenter.take(frame));
}

TEST_F(FramePresenterTest, TheWholeFrameShowsAfterTheWindowWasResizedAndBack) {
    FramePresenter presenter(window, renderer, texture, shown);
    paint({{100, 199}});
    show(presenter);
    paint({{500, 599}});
    show(presenter);
    // Twice the frame's size: the frame is drawn through the texture, scaled, and that must hold
    // the rows that went to the window directly before. A frame may come before the window's
    // event does (which repaints).
    SDL_SetWindowSize(window, 2 * frameWidth, 2 * frameHeight);
    paint({{500, 599}, {800, 809}});
    show(presenter);
    expectWindow({{500, 599}, {800, 809}}, 2);
    presenter.repaint();
    expectWindow({{500, 599}, {800, 809}}, 2);
    // Back to the frame's size: the new window pixels get the whole frame, then its changes.
    SDL_SetWindowSize(window, frameWidth, frameHeight);
    presenter.repaint();
    expectWindow({{500, 599}, {800, 809}});
    paint({{800, 809}});
    show(presenter);
    expectWindow({{800, 809}});
}

}  // namespace
