/*
 * Checks that host_changedRows finds the band from the first to the last row where a frame differs
 * from the image shown, and that host_copyRows of that band makes the two equal again. Both images
 * start identical; each case changes pixels of the frame, and the copy at its end makes the pair
 * equal again for the next case.
 */
#include "host/frame_diff.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gfx/image.h"

namespace {

struct Frames : testing::Test {
    void SetUp() override {
        frame = gfx_createImage(1280, 960);
        shown = gfx_createImage(1280, 960);
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(shown, nullptr);
        // Both images get the same pattern, so nothing differs until change is called; i * 7 is
        // cut to its low 16 bits.
        for (int i = 0; i < 1280 * 960; ++i) {
            gfx_imagePixels(frame)[i] = uint16_t(i * 7);
            gfx_imagePixels(shown)[i] = uint16_t(i * 7);
        }
    }
    void TearDown() override {
        gfx_destroyImage(frame);
        gfx_destroyImage(shown);
    }
    // Flipping the lowest bit makes the pixel differ from the shown one, whatever its value.
    void change(int x, int y) { gfx_imagePixels(frame)[y * 1280 + x] ^= 1; }

    image* frame = nullptr;
    image* shown = nullptr;
};

TEST_F(Frames, IdenticalFramesHaveNothingToShow) {
    EXPECT_TRUE(host_changedRows(frame, shown).empty());
}

TEST_F(Frames, TheBandRunsFromTheFirstToTheLastChangedRow) {
    const struct {
        std::vector<std::pair<int, int>> pixels;  // x, y
        int first;
        int last;
    } cases[] = {
        {{{0, 0}}, 0, 0},
        {{{1279, 959}}, 959, 959},
        {{{1279, 0}}, 0, 0},
        {{{0, 959}}, 959, 959},
        {{{640, 480}}, 480, 480},
        {{{5, 100}, {1000, 700}}, 100, 700},
        {{{0, 0}, {1279, 959}}, 0, 959},
    };
    for (const auto& c : cases) {
        for (const auto& [x, y] : c.pixels) {
            // The changes stay in the frame only until the copy below, so one case's rows never
            // add to the next one's band.
            change(x, y);
        }
        const HostRowBand band = host_changedRows(frame, shown);
        EXPECT_EQ(band.first, c.first);
        EXPECT_EQ(band.last, c.last);
        // Once the band is copied, the frame is what is shown.
        host_copyRows(frame, shown, band);
        EXPECT_TRUE(host_changedRows(frame, shown).empty());
    }
}

}  // namespace
