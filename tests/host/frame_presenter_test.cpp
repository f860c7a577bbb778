// The presenter sends the window only the rows that changed; whatever path a frame takes (straight
// into the window's pixels, or through the texture after a resize), the window must show the
// whole of the newest frame, never rows left over from an earlier one.

#include "host/frame_presenter.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>

#include "gfx/image.h"
#include "tests/rgb565_colours.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 960;
// The window's pixels of those colours (green has 6 bits: 63 becomes 254).
constexpr uint32_t kWindowWhite = 0xFFFEFF;
constexpr uint32_t kWindowRed = 0xFF0000;

struct Band {
    int first;
    int last;
};

class FramePresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("presenter", 0, 0, kWidth, kHeight, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        const Uint32 format = SDL_GetWindowPixelFormat(window);
        ASSERT_EQ(format, Uint32(SDL_PIXELFORMAT_RGB888));
        texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
        ASSERT_NE(texture, nullptr) << SDL_GetError();
        SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
        frame = gfx_createImage(kWidth, kHeight);
        shown = gfx_createImage(kWidth, kHeight);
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

    // A white frame with red rows in each band.
    void paint(std::initializer_list<Band> red) {
        uint16_t* pixels = gfx_imagePixels(frame);
        for (int y = 0; y < kHeight; ++y) {
            uint16_t colour = kWhite;
            for (const Band& b : red) {
                if (b.first <= y && y <= b.last) {
                    colour = kRed;
                }
            }
            for (int x = 0; x < kWidth; ++x) {
                pixels[size_t(y) * kWidth + size_t(x)] = colour;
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
    void expectWindow(std::initializer_list<Band> red, int scale = 1) {
        for (int y = 0; y < kHeight; ++y) {
            bool inside = false;
            for (const Band& b : red) {
                inside = inside || (b.first <= y && y <= b.last);
            }
            const uint32_t expected = inside ? kWindowRed : kWindowWhite;
            for (const int x : {0, 7, kWidth / 2, kWidth - 1}) {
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
    paint({{0, 0}, {500, 599}, {kHeight - 1, kHeight - 1}});
    show(presenter);
    expectWindow({{0, 0}, {500, 599}, {kHeight - 1, kHeight - 1}});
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
    SDL_SetWindowSize(window, 2 * kWidth, 2 * kHeight);
    paint({{500, 599}, {800, 809}});
    show(presenter);
    expectWindow({{500, 599}, {800, 809}}, 2);
    presenter.repaint();
    expectWindow({{500, 599}, {800, 809}}, 2);
    // Back to the frame's size: the new window pixels get the whole frame, then its changes.
    SDL_SetWindowSize(window, kWidth, kHeight);
    presenter.repaint();
    expectWindow({{500, 599}, {800, 809}});
    paint({{800, 809}});
    show(presenter);
    expectWindow({{800, 809}});
}

}  // namespace
