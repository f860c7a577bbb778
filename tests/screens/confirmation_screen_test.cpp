// The factory reset confirmation: the request's bytes; the device's countdown and completion;
// the hold on the test's clock (30 ticks of 60 ms arm it, letting go early only starts over);
// the reset's steps in order, once; Done and back.

#include "screens/system/confirmation_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "i18n/i18n.h"
#include "protocol/device_state.h"
#include "protocol/gf_variables.h"
#include "recorded_screen_fixture.h"
#include "screens/system/factory_reset.h"
#include "tests/rgb565_colours.h"

namespace {


// The whole fourteen-byte array is compared, so any change in length, payload or checksum fails
// here.
TEST(FactoryResetRequest, TenPayloadBytesFramedWithTheirCrc) {
    const std::array<uint8_t, 14> expected = {0xF8, 0x0A, 0x70, 0xC8, 0x01, 0xC8, 0x01,
                                              0xFF, 0xFF, 0x00, 0x00, 0x00, 0xD2, 0xE0};
    EXPECT_EQ(factoryReset_frame(), expected);
}

TEST(FactoryResetCountdown, TenthsOfASecond) {
    // The argument is tenths of a second: the part before the point is tenths divided by ten, the
    // digit after it the remainder, so 17 gives "1.7 s" and 255 gives "25.5 s".
    EXPECT_EQ(ConfirmationScreen::countdownText(17), "1.7 s");
    EXPECT_EQ(ConfirmationScreen::countdownText(0), "0.0 s");
    EXPECT_EQ(ConfirmationScreen::countdownText(30), "3.0 s");
    EXPECT_EQ(ConfirmationScreen::countdownText(255), "25.5 s");
}

// Screen codes 14 and 8 for "main" and "aboutscreen" match the history {14, 8} used by the back
// and Done test, and both are plain DornaScreens so a return can be checked by name.
class ConfirmationTest : public RecordedScreenTest<> {
protected:
    void SetUp() override {
        RecordedScreenTest<>::SetUp();
        i18n_loadTranslationData("FactoryConfirm Reset\ndone Done\nFactoryDefaults Factory Defaults\n");
        model.registerScreenWith<DornaScreen, DornaManager&, unsigned char>("main", model, 14);
        model.registerScreenWith<DornaScreen, DornaManager&, unsigned char>("aboutscreen", model, 8);
    }

    // Switching to "aboutscreen" first gives back a screen to return to. Clearing the recorded
    // calls afterwards leaves only the calls made after the confirmation screen came in.
    std::shared_ptr<ConfirmationScreen> show() {
        model.switchScreen("aboutscreen");
        auto screen = std::dynamic_pointer_cast<ConfirmationScreen>(model.pushScreen("confirmationscreen"));
        EXPECT_NE(screen, nullptr);
        model.calls.clear();
        return screen;
    }

    // `ticks` ticks of the hold.
    void hold(int ticks) {
        // Each tick moves the test clock by HOLD_TICK_MS and runs the timers then due, so 30 ticks
        // at 60 ms reach 1800 ms.
        for (int i = 0; i < ticks; ++i) {
            after(ConfirmationScreen::HOLD_TICK_MS);
        }
    }

    // The weak pointer is locked without a check, so the item must still be owned by the screen.
    static bool hidden(const std::weak_ptr<ecpp::Item>& item) { return item.lock()->isHidden(); }

};

TEST_F(ConfirmationTest, ShowsTheDevicesCountdownAndCompletion) {
    model.screenParams[3] = 1;  // left by an earlier reset
    auto screen = show();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->screenId, 33);
    // Coming in clears the completion flag, so a flag left by an earlier reset does not swap the
    // tiles at once.
    EXPECT_EQ(model.screenParams[3], 0);
    EXPECT_FALSE(hidden(screen->resetTile));
    EXPECT_FALSE(hidden(screen->countdown));
    EXPECT_TRUE(hidden(screen->doneTile));

    // screenParams[0] is the device's count in tenths; drawing copies it into countdownTenths.
    model.screenParams[0] = 17;
    clear();
    screen->draw();
    EXPECT_EQ(screen->countdownTenths, 17);
    // "1.7 s" centred on x 960 from y 720, in white.
    const rect ink = inkBox(640, 700, 640, 140, kBg);
    EXPECT_GT(count(640, 700, 640, 140, kWhite), 100);
    EXPECT_NEAR(ink.x + ink.w / 2.0, 960, 6);
    EXPECT_GE(ink.y, 720);

    model.screenParams[3] = 1;
    // The completion flag takes effect only at 200 ms: at 199 ms Done is still hidden, and at 200
    // ms the reset tile and countdown give way to it.
    after(199);
    EXPECT_TRUE(hidden(screen->doneTile));
    after(1);
    EXPECT_TRUE(hidden(screen->resetTile));
    EXPECT_TRUE(hidden(screen->countdown));
    EXPECT_FALSE(hidden(screen->doneTile));
    EXPECT_TRUE(model.calls.empty());
}

TEST_F(ConfirmationTest, HoldArmsOnItsThirtiethTick) {
    auto screen = show();
    auto reset = screen->resetTile.lock();
    reset->triggerStartedPressing();
    // Running the deferred work starts the hold's timer; without it the ticks below would count
    // nothing.
    screen->runAllDeferred();
    hold(29);
    // The count starts at 30 and each tick takes one off, so after 29 ticks 30 - 29 = 1 remains
    // and the next tick arms.
    EXPECT_EQ(screen->countdownTenths, 1);
    EXPECT_FALSE(screen->armed);
    EXPECT_FALSE(hidden(screen->countdown));
    hold(1);  // 1800 ms
    EXPECT_TRUE(screen->armed);
    EXPECT_TRUE(hidden(screen->countdown));
    EXPECT_FALSE(hidden(screen->doneTile));
    EXPECT_TRUE(model.calls.empty());  // nothing happens before letting go
}

TEST_F(ConfirmationTest, LettingGoEarlyOnlyStartsOver) {
    auto screen = show();
    press(*screen, 300, 800);  // the reset tile, 32..639 x 672..927
    screen->runAllDeferred();
    hold(29);
    EXPECT_EQ(screen->countdownTenths, 1);
    release(*screen);
    screen->runAllDeferred();
    EXPECT_EQ(screen->countdownTenths, 30);
    EXPECT_FALSE(screen->armed);
    // Five more ticks leave the count at 30, which shows the release stopped the hold's timer
    // instead of only resetting the count.
    hold(5);
    EXPECT_EQ(screen->countdownTenths, 30);  // the hold's ticks are gone
    EXPECT_FALSE(hidden(screen->resetTile));
    EXPECT_TRUE(model.calls.empty());
}

TEST_F(ConfirmationTest, ACountFromTheDeviceArmsOnTheNextTick) {
    auto screen = show();
    press(*screen, 300, 800);
    screen->runAllDeferred();
    model.screenParams[0] = 1;
    screen->draw();  // each frame takes the device's count
    // The draw took the device's count of 1, so one tick brings it to 0 and arms.
    hold(1);
    EXPECT_TRUE(screen->armed);
}

TEST_F(ConfirmationTest, ReleaseAfterAFullHoldResetsOnceInOrder) {
    // Nonzero template values make the reset visible: the points and the spare field go to 0 while
    // count stays 20.
    model.templates[4].count = 20;
    model.templates[4].points[3] = 77;
    model.templates[4].spare = 5;
    model.promptsMuted = true;
    auto screen = show();
    press(*screen, 300, 800);
    screen->runAllDeferred();
    hold(30);
    release(*screen);
    screen->runAllDeferred();
    EXPECT_TRUE(hidden(screen->resetTile));

    std::vector<std::string> expected = {"setCustomProgram emg 15 1", "setCustomProgram ets 16 1"};
    // The built-in programme i of modes 1, 5, 6 and 7, whose first indices are 69, 49, 59 and 69.
    const std::pair<int, int> modes[] = {{1, 69}, {5, 49}, {6, 59}, {7, 69}};
    // The programme index is the outer loop, so the calls run through all four modes for index 0,
    // then for index 1, and so on, 40 calls in all.
    for (int i = 0; i < 10; ++i) {
        for (auto [mode, first] : modes) {
            std::ostringstream call;
            call << "setCustomProgram " << SystemCallRecorder::programName(dorna_program(first + i)) << ' ' << i << ' '
                 << mode;
            expected.push_back(call.str());
        }
    }
    for (int i = 1; i <= 21; ++i) {
        std::ostringstream call;
        call << "setTemplateCustomPattern " << i << " 0";
        expected.push_back(call.str());
    }
    for (int t = 0; t < 5; ++t) {
        std::ostringstream call;
        call << "setTemplateSettings " << t << " 54";
        expected.push_back(call.str());
    }
    for (const char* call : {"setEMGSettings 174", "setVolume 80", "setBeepVolume 8 0", "setBrightness 50",
                             "setMaLimit 90", "autoOffFeed", "clickSoundToggle 1", "setLastUsed 0", "eraseGameData 1",
                             "sendActionPacket 17 0", "setPset 191", "mbacklightFeed", "start"}) {
        expected.push_back(call);
    }
    // 2 + 40 + 21 + 5 + 13 = 81 calls, compared in order.
    EXPECT_EQ(model.calls, expected);

    // The defaults in the mirror's own copies.
    EXPECT_EQ(std::memcmp(&kqdev.programs[35], &dorna_emg_custom, sizeof(kqdevice_program)), 0);
    EXPECT_EQ(std::memcmp(&kqdev.programs[36], &dorna_ets_custom, sizeof(kqdevice_program)), 0);
    // Slot 12 holds built-in programme 59 + 2, the index-2 programme of mode 6.
    EXPECT_EQ(std::memcmp(&kqdev.programs[12], dorna_program(59 + 2), sizeof(kqdevice_program)), 0);
    EXPECT_EQ(model.templates[4].count, 20);
    EXPECT_EQ(model.templates[4].points[3], 0);
    EXPECT_EQ(model.templates[4].spare, 0);
    EXPECT_FALSE(model.promptsMuted);
    const bool flags[8] = {true, true, true, true, true, true, false, true};
    EXPECT_TRUE(std::equal(std::begin(flags), std::end(flags), model.psetFlags));

    // Once: another release does nothing more.
    model.calls.clear();
    // A second stop of pressing records no calls, so the reset runs only once.
    screen->resetTile.lock()->triggerStoppedPressing();
    screen->runAllDeferred();
    EXPECT_TRUE(model.calls.empty());
}

TEST_F(ConfirmationTest, DoneGoesHomeAndBackReturns) {
    model.screenCodeHistory = {14, 8};
    auto screen = show();
    // Back pops to "aboutscreen" and drops the last code, 8, from the history.
    press(*screen, 60, 60);  // the header's back arrow
    release(*screen);
    screen->runAllDeferred();
    EXPECT_EQ(model.currentScreen()->name, "aboutscreen");
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14}));

    screen = show();
    model.screenParams[3] = 1;
    after(200);
    press(*screen, 900, 800);  // the Done tile, 640..1247 x 672..927
    release(*screen);
    // After a second release the stack still holds only "main" and the history still holds {14}.
    release(*screen);
    screen->runAllDeferred();
    EXPECT_EQ(model.currentScreen()->name, "main");
    EXPECT_EQ(model.stack.size(), 1u);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14}));
}

}  // namespace
