// The on-screen keyboard: which key a press hits (edges included), layers and the one-shot
// shift, the length limit, delete and clear, masked passwords, the placeholder, the red flash
// on the test's clock and the blinking cursor.

#include "screens/system/keyboard_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "gfx/fonts.h"
#include "gfx/text.h"
#include "i18n/i18n.h"
#include "tests/rgb565_colours.h"
#include "touch_driver.h"

namespace {

constexpr uint16_t kKeyGrey = 0x6B4D;
constexpr int kTextX = 204;  // the text box's x + 48
constexpr int kTextY = 40;

class Keyboard : public TouchFrameTest {
protected:
    void SetUp() override {
        TouchFrameTest::SetUp();
        i18n_loadTranslationData("enterPassword Enter password\nconfirmPassword Confirm password\n");
    }

    std::shared_ptr<KeyboardScreen> make(bool password = false) {
        auto screen = ecpp::makeShared<KeyboardScreen>(model, model.keyboardTitle, model.keyboardShift,
                                                       model.keyboardNumbers, model.keyboardInput,
                                                       model.keyboardShown, password, false);
        screen->onOK([this](std::string text) { delivered.push_back(text); });
        return screen;
    }

    // The key a press at (x, y) acted on, found from what it changed; -1 for none.
    int actedKey(KeyboardScreen& screen, int x, int y) {
        model.keyboardInput = model.keyboardShown = "zz";
        model.keyboardShift = model.keyboardNumbers = false;
        delivered.clear();
        screen.parser(x, y);
        screen.runDeferred();
        if (!delivered.empty()) {
            return KEYBOARD_KEY_OK;
        }
        if (model.keyboardNumbers) {
            return KEYBOARD_KEY_LAYER;
        }
        if (model.keyboardShift) {
            return KEYBOARD_KEY_SHIFT;
        }
        if (model.keyboardInput == "z") {
            return KEYBOARD_KEY_DELETE;
        }
        if (model.keyboardInput.empty()) {
            return KEYBOARD_KEY_CLEAR;
        }
        for (int k = 0; k < KEYBOARD_KEY_COUNT; ++k) {
            if (model.keyboardInput == std::string("zz") + keyboard_keys[size_t(k)].labels[0]) {
                return k;
            }
        }
        return -1;
    }

    // Types keys by number.
    static void type(KeyboardScreen& screen, const std::vector<int>& keys) {
        for (int k : keys) {
            const rect& r = screen.keyRects[size_t(k)];
            screen.parser(r.x + r.w / 2, r.y + r.h / 2);
        }
    }

    int textWidth(const std::string& text) const {
        int w = 0;
        gfx_sizeText(font_segoe_17, &w, nullptr, text.c_str());
        return w;
    }

    DornaManager model;
    std::vector<std::string> delivered;
};

TEST_F(Keyboard, EveryKeyTakesItsCornersAndEdgesAndNothingBetween) {
    auto screen = make();
    for (int k = 0; k < KEYBOARD_KEY_COUNT; ++k) {
        const KeyboardKey& key = keyboard_keys[size_t(k)];
        const int right = key.x + key.width;
        const int bottom = key.y + KEYBOARD_KEY_HEIGHT;
        for (auto [x, y] : {std::pair{int(key.x), int(key.y)}, std::pair{right, int(key.y)}, std::pair{int(key.x), bottom},
                            std::pair{right, bottom}, std::pair{key.x + key.width / 2, key.y + 70}}) {
            EXPECT_EQ(actedKey(*screen, x, y), k) << "key " << k << " at " << x << "," << y;
        }
    }
    const std::pair<int, int> between[] = {
        {141, 200}, {155, 230}, {70, 150}, {70, 301}, {70, 315}, {1233, 200},
        {1240, 400}, {70, 925}, {600, 70}, {297, 700}, {921, 850},
    };
    for (auto [x, y] : between) {
        EXPECT_EQ(actedKey(*screen, x, y), -1) << x << "," << y;
    }
}

TEST_F(Keyboard, APressReachesTheKeysThroughTheScreen) {
    auto screen = make();
    press(*screen, 70, 230);  // "a"
    release(*screen);
    release(*screen);
    press(*screen, 1000, 300);  // the bottom edge of "Delete"
    release(*screen);
    release(*screen);
    press(*screen, 900, 850);  // space
    EXPECT_EQ(model.keyboardInput, " ");
}

TEST_F(Keyboard, LayersAndTheOneShotShift) {
    auto screen = make();
    type(*screen, {KEYBOARD_KEY_SHIFT, 0, 0});
    EXPECT_EQ(model.keyboardInput, "Aa");
    EXPECT_FALSE(model.keyboardShift);
    type(*screen, {KEYBOARD_KEY_LAYER, 11, 17});
    EXPECT_EQ(model.keyboardInput, "Aa`@");
    EXPECT_TRUE(model.keyboardNumbers);  // the digits stay
    type(*screen, {KEYBOARD_KEY_SHIFT, 0});  // shift on the digits layer: still the digit
    EXPECT_EQ(model.keyboardInput, "Aa`@0");
    EXPECT_FALSE(model.keyboardShift);
    EXPECT_EQ(screen->getKeyChar(KEYBOARD_KEY_LAYER), "ABC");
    type(*screen, {KEYBOARD_KEY_LAYER, 27, KEYBOARD_KEY_SPACE});
    EXPECT_EQ(model.keyboardInput, "Aa`@0z ");
    EXPECT_EQ(model.keyboardShown, model.keyboardInput);
    EXPECT_EQ(screen->getKeyChar(-1), "");
    EXPECT_EQ(screen->getKeyChar(32), "");
}

TEST_F(Keyboard, FifteenCharactersAtMost) {
    auto screen = make();
    type(*screen, std::vector<int>(16, 1));
    EXPECT_EQ(model.keyboardInput, std::string(15, 'b'));
    EXPECT_EQ(model.keyboardShown, std::string(15, 'b'));
    type(*screen, {KEYBOARD_KEY_SHIFT, 1});  // ignored, and the shift stays for later
    EXPECT_EQ(model.keyboardInput.size(), 15u);
    type(*screen, {KEYBOARD_KEY_DELETE, 1});
    EXPECT_EQ(model.keyboardInput, std::string(14, 'b') + "B");

    model.keyboardInput.clear();
    screen->setMaxStringLength(2);
    type(*screen, {0, 0, 0});
    EXPECT_EQ(model.keyboardInput, "aa");
}

TEST_F(Keyboard, DeleteAndClear) {
    auto screen = make();
    type(*screen, {KEYBOARD_KEY_DELETE});
    EXPECT_EQ(model.keyboardInput, "");
    EXPECT_EQ(model.keyboardShown, "");

    // A text given by a builder loses whole characters.
    screen->setInputString("Jalé");
    model.keyboardShown = "Jalé";
    type(*screen, {KEYBOARD_KEY_DELETE});
    EXPECT_EQ(model.keyboardInput, "Jal");
    EXPECT_EQ(model.keyboardShown, "Jal");

    type(*screen, {KEYBOARD_KEY_LAYER, KEYBOARD_KEY_SHIFT, KEYBOARD_KEY_CLEAR});
    EXPECT_EQ(model.keyboardInput, "");
    EXPECT_EQ(model.keyboardShown, "");
    EXPECT_TRUE(model.keyboardNumbers);
    EXPECT_TRUE(model.keyboardShift);
}

TEST_F(Keyboard, OkDeliversTheTextAndChangesNothing) {
    auto screen = make();
    int draws = 0;
    screen->onDrawEvent([&] { ++draws; });
    type(*screen, {3, 4, KEYBOARD_KEY_OK});
    EXPECT_TRUE(delivered.empty());  // deferred
    screen->draw();
    screen->runDeferred();
    EXPECT_EQ(delivered, std::vector<std::string>{"de"});
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(model.keyboardInput, "de");
    screen->setKeyboardString("Device Name");
    EXPECT_EQ(model.keyboardTitle, "Device Name");
}

TEST_F(Keyboard, APasswordIsNeverDrawnInClear) {
    auto screen = make(true);
    type(*screen, {0, 1, 2});
    EXPECT_EQ(model.keyboardInput, "abc");
    EXPECT_EQ(model.keyboardShown, "***");
    type(*screen, {KEYBOARD_KEY_DELETE});
    EXPECT_EQ(model.keyboardInput, "ab");
    EXPECT_EQ(model.keyboardShown, "**");

    // Clear text in the shown text (put there before password mode, or by a builder) is drawn
    // as one asterisk per character, exactly like the masked text.
    model.keyboardShown = "geslo";
    EXPECT_EQ(screen->drawnText(), "*****");
    screen->draw();
    const std::vector<uint16_t> masked(gfx_imagePixels(frame), gfx_imagePixels(frame) + 1280 * 960);
    model.keyboardShown = "*****";
    screen->setPasswordMode(false);
    clear();
    screen->draw();
    EXPECT_TRUE(std::equal(masked.begin(), masked.end(), gfx_imagePixels(frame)));
    model.keyboardShown = "geslo";
    clear();
    screen->draw();
    EXPECT_FALSE(std::equal(masked.begin(), masked.end(), gfx_imagePixels(frame)));
}

TEST_F(Keyboard, AnEmptyBoxShowsTheTitleInCapitals) {
    auto screen = make(true);
    screen->draw();
    EXPECT_EQ(model.keyboardTitle, "ENTER PASSWORD");
    const rect ink = inkBox(160, 4, 912, 132, kKeyGrey);
    EXPECT_GE(ink.x, kTextX);
    EXPECT_LT(ink.x, kTextX + 12);
    EXPECT_GT(count(ink.x, ink.y, ink.w, ink.h, 0x8410), 100);
    EXPECT_EQ(count(ink.x, ink.y, ink.w, ink.h, 0xFFFF), 0);  // no cursor at t = 1000

    screen->setPassConfirmMode(true);
    screen->draw();
    EXPECT_EQ(model.keyboardTitle, "CONFIRM PASSWORD");

    // Without password mode the title is the builder's (or the device's).
    auto plain = make();
    model.keyboardTitle = "Gerätename";
    plain->draw();
    EXPECT_EQ(model.keyboardTitle, "GERÄTENAME");
    model.keyboardShown = "x";
    model.keyboardTitle = "Name";
    plain->draw();
    EXPECT_EQ(model.keyboardTitle, "Name");
}

TEST_F(Keyboard, KeysAndBoxInTheirColours) {
    auto screen = make();
    model.keyboardShift = true;
    screen->draw();
    const std::pair<std::pair<int, int>, uint16_t> samples[] = {
        {{120, 280}, 0x8410},   // "a"
        {{70, 161}, 0xC618},    // its outline, a square upper corner
        {{1, 161}, 0xC618},
        {{1, 299}, kBg},        // and a rounded lower one
        {{1200, 280}, 0x8CB3},  // "Delete"
        {{200, 750}, 0x8CB3},   // "123"
        {{1200, 750}, 0x4AAB},  // "Shift", on
        {{250, 900}, 0xCA72},   // "Clear"
        {{1200, 900}, 0xDB79},  // "Ok"
        {{157, 70}, 0xC618},    // the box's outline
        {{1000, 120}, kKeyGrey},   // and its fill
        {{148, 200}, kBg},      // between the keys
    };
    for (const auto& [at, colour] : samples) {
        EXPECT_EQ(pixel(at.first, at.second), colour) << at.first << "," << at.second;
    }
    // The labels in white, 20 pixels in and 12 down.
    const rect label = inkBox(4, 164, 132, 90, 0x8410);
    EXPECT_GE(label.x, 20);
    EXPECT_LT(label.x, 32);
    EXPECT_GE(label.y, 172);
    EXPECT_GT(count(label.x, label.y, label.w, label.h, 0xFFFF), 20);
}

TEST_F(Keyboard, TheRedFlashHoldsForHalfASecondWithoutStoppingTheLoop) {
    auto screen = make();
    auto boxAt = [&] {
        clear();
        screen->draw();
        return pixel(1000, 120);
    };
    EXPECT_EQ(boxAt(), kKeyGrey);
    model.keyboardBoxColour = kRed;
    int redFrames = 0;
    auto slowest = std::chrono::steady_clock::duration::zero();
    for (int t = 0; t < 500; t += 10) {  // a frame every 10 ms
        const auto start = std::chrono::steady_clock::now();
        redFrames += boxAt() == kRed;
        slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
        EXPECT_EQ(model.keyboardBoxColour, kKeyGrey);  // taken at once
        advance(10);
    }
    EXPECT_EQ(redFrames, 50);
    EXPECT_EQ(boxAt(), kKeyGrey);
    // No frame waits out the flash: a frame takes milliseconds, the flash 500.
    EXPECT_LT(slowest, std::chrono::milliseconds(450));

    // A second red while the first shows: red for 500 ms from the second.
    model.keyboardBoxColour = kRed;
    EXPECT_EQ(boxAt(), kRed);
    advance(300);
    model.keyboardBoxColour = kRed;
    EXPECT_EQ(boxAt(), kRed);
    advance(490);
    EXPECT_EQ(boxAt(), kRed);
    advance(10);
    EXPECT_EQ(boxAt(), kKeyGrey);

    // Any other colour shows for one frame.
    model.keyboardBoxColour = 0x1234;
    EXPECT_EQ(boxAt(), 0x1234);
    EXPECT_EQ(boxAt(), kKeyGrey);
}

TEST_F(Keyboard, TheCursorBlinksAfterTheText) {
    auto screen = make();
    model.keyboardShown = "Abc";
    const int x = kTextX + textWidth("Abc");
    testclock::now = 1500;  // 1500 / 500 is odd: on
    screen->draw();
    EXPECT_EQ(count(x, 32, 8, 80, 0xFFFF), 8 * 80);
    EXPECT_EQ(count(x + 8, 32, 4, 80, 0xFFFF), 0);
    EXPECT_EQ(pixel(x, 31), kKeyGrey);
    clear();
    testclock::now = 2000;  // off
    screen->draw();
    EXPECT_EQ(count(x, 32, 8, 80, 0xFFFF), 0);

    // Past the right edge of the screen there is no cursor.
    model.keyboardShown = "WWWWWWWWWWWWWWWWWWW";
    ASSERT_GE(kTextX + textWidth(model.keyboardShown), 1280);
    clear(0x0000);
    testclock::now = 3000;
    screen->draw();
    const std::vector<uint16_t> off(gfx_imagePixels(frame), gfx_imagePixels(frame) + 1280 * 960);
    clear(0x0000);
    testclock::now = 3500;
    screen->draw();
    EXPECT_TRUE(std::equal(off.begin(), off.end(), gfx_imagePixels(frame)));
}

}  // namespace
