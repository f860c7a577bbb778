// The EMG template screens in the real window, shown one after another by the simulated device
// with the records of the shared screen script: the template choice with its five tiles in
// their colours, the template settings with the device's values (7 trials, 30 %), and the
// custom shape editor with the device's template record drawn as a red step curve at the
// places the shape's points give.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/fill.h"
#include "gfx/fonts.h"
#include "gfx/image.h"
#include "gfx/text.h"
#include "tests/e2e/expected_drawing.h"
#include "tests/e2e/harness/colours.h"
#include "tests/e2e/harness/device_run.h"
#include "tests/e2e/harness/mirror.h"
#include "tests/e2e/harness/screen_samples.h"

namespace {

using namespace e2e;


// The rectangle (x, y, w, h) of the window holds exactly the white texts `texts` (each at its
// top-left corner, in the big font) on the background.
bool showsTexts(const Screenshot& shot, int x, int y, int w, int h, const std::vector<std::pair<Sample, std::string>>& texts) {
    return showsDrawing(shot, x, y, w, h, [&texts](image* expected) {
        for (const auto& [at, text] : texts) {
            gfx_drawTextA(expected, 0xFFFF, 255, font_segoe_17, at.x, at.y, text.c_str());
        }
    });
}

// 25: four template tiles (inset 16 in their grid cells) and the custom shape's tile.
bool showsTemplateChoice(const Screenshot& shot) {
    return showsSamples(shot, {{40, 400, 0xCA72},
                               {17, 300, 0xEB76},
                               {680, 400, 0x8CB3},
                               {40, 650, 0xDB79},
                               {680, 650, 0x8A57},
                               {320, 740, 0x247D},
                               {640, 300, BACKGROUND},
                               {200, 180, BACKGROUND}});
}

TEST(TemplateScreens, ChoiceSettingsAndCustomShapeInTheRealWindow) {
    XDisplay display;
    DeviceRun run(display, "mirror_vyn_4_zmq", {}, true);

    ASSERT_TRUE(run.device().send("show 25\n"));
    EXPECT_TRUE(run.waitForScreen(showsTemplateChoice, 20s)) << run.mirror().process().output()
                                                              << run.device().output();

    // 27: the steppers, Done, and the device's values drawn where the values stand.
    ASSERT_TRUE(run.device().send("show 27\n"));
    EXPECT_TRUE(run.waitForScreen(
        [](const Screenshot& shot) {
            return showsSamples(shot, {{500, 336, 0xCA72},
                                       {1044, 336, 0xCA72},
                                       {500, 592, 0xCA72},
                                       {1044, 592, 0xCA72},
                                       {890, 80, 0xCA0A}}) &&
                   showsTexts(shot, 660, 260, 340, 120, {{{800, 280, 0}, "7"}}) &&
                   showsTexts(shot, 660, 540, 340, 120, {{{720, 560, 0}, "30 %"}});
        },
        20s))
        << run.mirror().process().output() << run.device().output();

    // 28: the shape of the device's template record. Point 1 lies on the baseline (720 rows
    // down), point 5 (60) at 4 x 148 from x 280, point 9 (230) at 4 x 54 from x 520; the wipe
    // and Use tiles below it.
    ASSERT_TRUE(run.device().send("show 28\n"));
    EXPECT_TRUE(run.waitForScreen(
        [](const Screenshot& shot) {
            return showsSamples(shot, {{60, 711, RED},
                                       {60, 726, RED},
                                       {60, 700, BACKGROUND},
                                       {310, 592, RED},
                                       {310, 570, BACKGROUND},
                                       {550, 207, RED},
                                       {550, 222, RED},
                                       {550, 200, BACKGROUND},
                                       {1200, 720, RED},
                                       {50, 900, 0xCA72},
                                       {540, 900, 0xCA72}});
        },
        20s))
        << run.mirror().process().output() << run.device().output();
}

// The device shows the template choice the moment it has answered the start-up's
// synchronisation, before the mirror counts it connected: the relay reports the device a second
// later. The mirror drops the record, as a turn without the device does, and then synchronises
// with the device it has met; the device names the screen it shows in its answer, and the window
// shows it.
TEST(TemplateScreens, TheChoiceShownAtTheStartUpsAnswerIsShown) {
    XDisplay display;
    Process device(programPath("tools/devsim/devsim"),
                   {"--relay", "--port", "0", "--state-period", "1000", "--script", screenScriptPath(), "--control"},
                   {}, "", true);
    const std::string banner = "devsim: relay publishing on tcp://127.0.0.1:";
    ASSERT_TRUE(device.waitForOutput(banner, 10s)) << device.output();
    const std::string out = device.output();
    const std::string port = std::to_string(std::stoi(out.substr(out.find(banner) + banner.size())));
    MirrorRun mirror(display, "mirror_vyn_4_zmq", {"--zmq-port", port});
    ASSERT_TRUE(device.waitForOutput("devsim: SYNC answered", 30s)) << mirror.process().output() << device.output();
    ASSERT_TRUE(device.send("show 25\n"));
    ASSERT_TRUE(mirror.waitForWindow(30s).has_value()) << mirror.process().output();
    EXPECT_TRUE(mirror.waitForScreen(showsTemplateChoice, 20s).has_value()) << mirror.process().output()
                                                                            << device.output();
    // The record went out before the turn asked for its synchronisation.
    const std::string played = device.output();
    EXPECT_LT(played.find("devsim: played show 25"), played.find("devsim: SYNC request 2"))
        << mirror.process().output() << played;
}

}  // namespace
