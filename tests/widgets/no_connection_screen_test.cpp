#include "screens/system/no_connection_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "ecpp/rounded_rect.h"
#include "ecpp/text_block.h"
#include "frame_fixture.h"
#include "gfx/fonts.h"
#include "gfx/rounded_rect.h"
#include "gfx/text_area.h"
#include "i18n/i18n.h"
#include "model/screen_codes.h"

namespace {

constexpr const char* kKey = "mirrorWaitingForConnection";

class NoConnection : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        i18n_loadTranslationData("mirrorWaitingForConnection \n");  // present but empty
        keyMap->store(kKey, "");
    }
    void TearDown() override {
        keyMap->store(kKey, "");
        FrameTest::TearDown();
    }

    std::shared_ptr<NoConnectionScreen> build() {
        auto screen = std::dynamic_pointer_cast<NoConnectionScreen>(model.createScreenByName("noconnectionscreen"));
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // The message's extent: the ink inside the panel, leaving out its anti-aliased corners.
    rect messageBox() {
        for (auto [x, y] : {std::pair{180, 208}, std::pair{1080, 208}, std::pair{180, 548}, std::pair{1080, 548}}) {
            gfx_fillColorA(frame, x, y, x + 39, y + 39, 0xEF7D, 255);
        }
        return inkBox(180, 208, 940, 380, 0xEF7D);
    }

    DornaManager model;
};

TEST_F(NoConnection, RegisteredUnderItsNameWithCode73) {
    auto screen = build();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->name, "noconnectionscreen");
    EXPECT_EQ(screen->screenId, 73);
    EXPECT_EQ(screen_codeOfName("noconnectionscreen"), SCREEN_CODE_NO_CONNECTION);
    EXPECT_EQ(&screen->model, &model);
    EXPECT_NE(build(), screen);  // a fresh screen every time
}

TEST_F(NoConnection, PanelBelowACentredMessage) {
    auto screen = build();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->items.size(), 2u);
    auto panel = std::dynamic_pointer_cast<ecpp::RoundedRect>(*screen->items.begin());
    auto message = std::dynamic_pointer_cast<ecpp::TextBlock>(*std::next(screen->items.begin()));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(panel->bound.x, 180);
    EXPECT_EQ(panel->bound.y, 208);
    EXPECT_EQ(panel->bound.w, 940);
    EXPECT_EQ(panel->bound.h, 380);
    EXPECT_EQ(panel->colour, 0xEF7D);
    EXPECT_EQ(panel->radius, 40);
    EXPECT_EQ(panel->corners, 15);
    EXPECT_EQ(message->bound.y, 228);
    EXPECT_EQ(message->bound.h, 380);
    EXPECT_EQ(message->z, 1);
    EXPECT_EQ(screen->serialize(), "");
    EXPECT_FALSE(screen->deserialize("1"));
}

// The screen as it should look: the panel, then the text laid out centred in 940 pixels with
// its block of lines centred in the 380-pixel box that starts 20 pixels below the panel.
image* expectedScreen(const char* text) {
    image* expected = gfx_createImage(1280, 960);
    gfx_fillColorA(expected, 0, 0, 1279, 959, kBg, 255);
    gfx_drawRoundedRect(expected, 0xEF7D, rect{180, 208, 940, 380}, 40, 15, 255);
    textArea_params params{};
    params.align = TEXT_ALIGN_CENTER;
    gfx_drawTextArea(nullptr, 0x0000, font_segoe_17, rect{180, 228, 940, 380}, &params, text);
    const int top = 228 + (380 - params.textHeight) / 2;
    textArea_params draw{};
    draw.align = TEXT_ALIGN_CENTER;
    gfx_drawTextArea(expected, 0x0000, font_segoe_17, rect{180, int16_t(top), 940, 380}, &draw, text);
    return expected;
}

int differingPixels(const image* a, const image* b) {
    int n = 0;
    for (int i = 0; i < 1280 * 960; ++i) {
        n += gfx_imagePixels(a)[i] != gfx_imagePixels(b)[i];
    }
    return n;
}

TEST_F(NoConnection, DrawsThePanelAndTheFallbackTextCentredBelowItsMiddle) {
    auto screen = build();
    ASSERT_NE(screen, nullptr);
    screen->draw();
    EXPECT_EQ(pixel(180, 208), kBg);  // round corners
    EXPECT_EQ(pixel(200, 398), 0xEF7D);
    EXPECT_EQ(countNot(0, 0, 1280, 208, kBg), 0);
    EXPECT_EQ(countNot(0, 588, 1280, 372, kBg), 0);

    image* expected = expectedScreen(NO_CONNECTION_FALLBACK_TEXT);
    EXPECT_EQ(differingPixels(frame, expected), 0);
    gfx_destroyImage(expected);

    const rect text = messageBox();
    ASSERT_GT(text.w, 0);
    EXPECT_GT(count(text.x, text.y, text.w, text.h, 0x0000), 50);
    EXPECT_NEAR(text.x + text.w / 2.0, 650, 20);
    EXPECT_GT(text.h, 93);  // the English text takes more than one line
}

TEST_F(NoConnection, TranslatedTextReplacesTheFallbackAndIsTakenOnce) {
    keyMap->store(kKey, "Bitte warten");
    auto screen = build();
    ASSERT_NE(screen, nullptr);
    keyMap->store(kKey, "Something else entirely, which is much longer than the text above");
    screen->draw();
    image* expected = expectedScreen("Bitte warten");
    EXPECT_EQ(differingPixels(frame, expected), 0);
    gfx_destroyImage(expected);
    const rect text = messageBox();
    EXPECT_NEAR(text.x + text.w / 2.0, 650, 4);
}

}  // namespace
