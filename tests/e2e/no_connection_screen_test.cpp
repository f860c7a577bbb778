// The no-connection screen in the real window: the light-grey rounded panel in the middle of
// the frame and the English message centred in the box 20 pixels below it, pixel for pixel.

#include <gtest/gtest.h>

#include "gfx/fill.h"
#include "gfx/fonts.h"
#include "gfx/image.h"
#include "gfx/rounded_rect.h"
#include "gfx/text_area.h"
#include "tests/e2e/harness/mirror.h"
#include "tests/e2e/harness/ports.h"

namespace {

using namespace e2e;

constexpr const char* kMessage =
    "The RO Ridadi is currently trying to establish a connection with your device. Please wait.";

// The frame the screen should show on the given background.
image* expectedFrame(uint16_t background) {
    image* expected = gfx_createImage(1280, 960);
    gfx_fillColorA(expected, 0, 0, 1279, 959, background, 255);
    gfx_drawRoundedRect(expected, 0xEF7D, rect{180, 208, 940, 380}, 40, 15, 255);
    textArea_params measure{};
    measure.align = TEXT_ALIGN_CENTER;
    gfx_drawTextArea(nullptr, 0x0000, font_segoe_17, rect{180, 228, 940, 380}, &measure, kMessage);
    textArea_params draw{};
    draw.align = TEXT_ALIGN_CENTER;
    const int top = 228 + (380 - measure.textHeight) / 2;
    gfx_drawTextArea(expected, 0x0000, font_segoe_17, rect{180, int16_t(top), 940, 380}, &draw, kMessage);
    return expected;
}

int differingPixels(const Screenshot& shot, const image* expected) {
    int n = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 1280; ++x) {
            n += shot.rgb565At(x, y) != gfx_imagePixels(expected)[y * 1280 + x];
        }
    }
    return n;
}

TEST(NoConnectionScreen, PanelAndCentredMessageInTheRealWindow) {
    XDisplay display;
    // No relay answers: after its start-up wait the relay program shows the no-connection screen.
    MirrorRun mirror(display, "mirror_vyn_4_zmq", {"-p", std::to_string(freeRelayPort())});
    Process& program = mirror.process();
    ASSERT_TRUE(program.waitForOutput("Initialized\n", 30s)) << program.output();
    auto window = mirror.waitForWindow(10s);
    ASSERT_TRUE(window.has_value());

    // The elements fade in when the screen comes in; wait for the settled frame.
    Screenshot shot;
    image* expected = nullptr;
    int differing = -1;
    waitUntil(
        [&] {
            shot = display.screenshot(window->id);
            if (shot.empty() || shot.rgb565At(640, 400) != 0xEF7D) {
                return false;
            }
            if (expected == nullptr) {
                expected = expectedFrame(shot.rgb565At(5, 5));
            }
            differing = differingPixels(shot, expected);
            return differing == 0;
        },
        15s, 100ms);
    ASSERT_NE(expected, nullptr) << "the panel never appeared\n" << program.output();
    gfx_destroyImage(expected);
    EXPECT_EQ(differing, 0);

    EXPECT_EQ(shot.rgb565At(5, 5), 0x2104);
    EXPECT_EQ(shot.rgb565At(181, 209), 0x2104);  // a rounded corner
    EXPECT_EQ(shot.rgb565At(179, 400), 0x2104);  // left of the panel
    EXPECT_EQ(shot.count565(220, 208, 860, 10, 0xEF7D), 860 * 10);  // above the message
    EXPECT_EQ(shot.count565(220, 578, 860, 10, 0xEF7D), 860 * 10);  // below it
    // The message: black ink inside the panel, centred across it.
    int left = 1280, right = -1;
    for (int y = 228; y < 588; ++y) {
        for (int x = 180; x < 1120; ++x) {
            if (shot.rgb565At(x, y) == 0x0000) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, left);
    EXPECT_NEAR((left + right) / 2.0, 650, 20);
    EXPECT_TRUE(program.running());
}

}  // namespace
