// The device's keyboard in the real window: the simulator sends its keyboard record and screen
// code 21; the window shows the 32 keys in their colours, the text box with the device's text,
// the title in capitals while the box is empty, a password entry as asterisks only, and the red
// flash of a wrong entry, which ends in the grey box again.

#include <gtest/gtest.h>

#include <string>

#include "gfx/fill.h"
#include "gfx/fonts.h"
#include "gfx/image.h"
#include "gfx/text.h"
#include "tests/e2e/harness/colours.h"
#include "tests/e2e/harness/device_run.h"

namespace {

using namespace e2e;

constexpr uint16_t BOX = 0x6B4D;
constexpr int TEXT_X = 204;  // the text box's x + 48
constexpr int TEXT_Y = 40;

// The keys in the fill colours of their kinds, the box's outline and fill.
bool showsKeys(const Screenshot& shot, uint16_t shiftColour) {
    const struct {
        int x, y;
        uint16_t colour;
    } samples[] = {
        {120, 280, 0x8410},         // "a"
        {600, 870, 0x8410},         // space
        {1200, 280, 0x8CB3},        // "Delete"
        {200, 750, 0x8CB3},         // "123"
        {1200, 750, shiftColour},   // "Shift"
        {250, 900, 0xCA72},         // "Clear"
        {1200, 900, 0xDB79},        // "Ok"
        {70, 161, 0xC618},          // a key's outline
        {157, 70, 0xC618},          // the box's outline
        {148, 200, 0x2104},         // the background between the keys
    };
    for (const auto& s : samples) {
        if (shot.rgb565At(s.x, s.y) != s.colour) {
            return false;
        }
    }
    return true;
}

// The box holds exactly `text` in `colour` from the text's start up to where the cursor may be.
bool boxShows(const Screenshot& shot, const char* text, uint16_t colour, uint16_t fill = BOX) {
    int width = 0;
    gfx_sizeText(font_segoe_17, &width, nullptr, text);
    image* expected = gfx_createImage(1280, 140);
    gfx_fillColorA(expected, 0, 0, 1279, 139, fill, 255);
    gfx_drawTextA(expected, colour, 255, font_segoe_17, TEXT_X, TEXT_Y, text);
    bool same = true;
    for (int y = 4; y < 136 && same; ++y) {
        for (int x = 160; x < TEXT_X + width && same; ++x) {
            same = shot.rgb565At(x, y) == gfx_imagePixels(expected)[y * 1280 + x];
        }
    }
    gfx_destroyImage(expected);
    return same;
}

// Nothing in the box right of `text` and its cursor.
bool boxEmptyAfter(const Screenshot& shot, const char* text) {
    int width = 0;
    gfx_sizeText(font_segoe_17, &width, nullptr, text);
    const int from = TEXT_X + width + 8;
    return shot.count565(from, 4, 1072 - from, 132, BOX) == (1072 - from) * 132;
}

// The device types a name, empties the box, enters a password, gets it wrong (red) and last
// turns shift on; each step is played once the window shows the one before.
TEST(KeyboardScreen, TheDevicesKeyboardInTheRealWindow) {
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_4_zmq", {}, true);
    MirrorRun& mirror = run.mirror();
    Process& program = mirror.process();

    // The name being typed, in white.
    ASSERT_TRUE(run.play("keyboard 0x6B4D 0 Mirror 1 | Device name")) << run.device().output();
    ASSERT_TRUE(run.play("screen 21")) << run.device().output();
    ASSERT_TRUE(waitForScreen(
        mirror, [](const Screenshot& shot) { return showsKeys(shot, 0x8CB3) && boxShows(shot, "Mirror 1", 0xFFFF); },
        15s))
        << program.output() << run.device().output();

    // An empty box: the title in capitals, grey.
    ASSERT_TRUE(run.play("keyboard 0x6B4D 0 | Enter password")) << run.device().output();
    ASSERT_TRUE(waitForScreen(
        mirror, [](const Screenshot& shot) { return boxShows(shot, "ENTER PASSWORD", 0x8410); }, 10s))
        << program.output();

    // The password as the device shows it: asterisks, and nothing in clear after them.
    ASSERT_TRUE(run.play("keyboard 0x6B4D 0 ***** | Enter password")) << run.device().output();
    ASSERT_TRUE(waitForScreen(
        mirror,
        [](const Screenshot& shot) {
            return boxShows(shot, "*****", 0xFFFF) && boxEmptyAfter(shot, "*****");
        },
        10s))
        << program.output();

    // The wrong entry: red, then grey again; the keys stay. The red lasts half a second, shorter
    // than a screenshot may take on a busy machine: the device sends it again until one shows it.
    ASSERT_TRUE(waitUntil(
        [&] {
            return run.play("keyboard 0xF800 0 ***** | Enter password") &&
                   waitForScreen(
                       mirror,
                       [](const Screenshot& shot) { return boxShows(shot, "*****", 0xFFFF, RED) && showsKeys(shot, 0x8CB3); },
                       1s);
        },
        15s, 0ms))
        << program.output();
    ASSERT_TRUE(waitForScreen(mirror, [](const Screenshot& shot) { return boxShows(shot, "*****", 0xFFFF); }, 10s))
        << program.output();

    // The device's shift.
    ASSERT_TRUE(run.play("keyboard 0x6B4D 1 | Enter password")) << run.device().output();
    ASSERT_TRUE(waitForScreen(mirror, [](const Screenshot& shot) { return showsKeys(shot, 0x4AAB); }, 10s))
        << program.output();
    EXPECT_TRUE(program.running());
}

}  // namespace
