#include "screens/system/no_connection_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "ecpp/rounded_rect.h"
#include "ecpp/text_block.h"
#include "frame_fixture.h"
#include "gfx/fonts.h"
#include "gfx/text.h"
#include "i18n/i18n.h"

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

    DornaManager model;
};

TEST_F(NoConnection, RegisteredUnderItsNameWithCode73) {
    auto screen = build();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->name, "noconnectionscreen");
    EXPECT_EQ(screen->screenId, 73);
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

// The frame is checked against the layout's own numbers: the panel at 180, 208, 940 x 380 with
// corners of radius 40 in 0xEF7D on the background, black text in lines 93 pixels apart whose
// block is centred in the 380-pixel box that starts at y 228 (so its middle is at y 418), each
// line centred on x 650.
constexpr int kPanelLeft = 180, kPanelTop = 208, kPanelRight = 1119, kPanelBottom = 587;
constexpr uint16_t kNoticePanel = 0xEF7D;
constexpr int kLinePitch = 93;

// Inside one of the panel's 40 x 40 corner squares.
bool inCorner(int x, int y) {
    return (x < kPanelLeft + 40 || x > kPanelRight - 40) && (y < kPanelTop + 40 || y > kPanelBottom - 40);
}

// A run of rows of the panel holding ink (pixels other than the panel's colour, corners left
// out), with the columns the ink spans.
struct Band {
    int top, bottom, left, right;
    bool operator==(const Band&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Band& b) {
    return out << "rows " << b.top << "-" << b.bottom << " columns " << b.left << "-" << b.right;
}

// The top of line k of an n-line message.
int lineTop(int n, int k) { return 228 + (380 - n * kLinePitch) / 2 + k * kLinePitch; }

class NoConnectionFrame : public NoConnection {
protected:
    std::vector<Band> inkBands() const {
        std::vector<Band> bands;
        bool open = false;
        for (int y = kPanelTop; y <= kPanelBottom; ++y) {
            int left = INT_MAX, right = -1;
            for (int x = kPanelLeft; x <= kPanelRight; ++x) {
                if (!inCorner(x, y) && pixel(x, y) != kNoticePanel) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
            if (right < 0) {
                open = false;
                continue;
            }
            if (!open) {
                bands.push_back(Band{y, y, left, right});
                open = true;
            }
            Band& b = bands.back();
            b.bottom = y;
            b.left = std::min(b.left, left);
            b.right = std::max(b.right, right);
        }
        return bands;
    }

    // The frame with `text` as the translated message.
    std::vector<Band> drawnWith(const std::string& text) {
        keyMap->store(kKey, text);
        clear();
        auto screen = build();
        screen->draw();
        return inkBands();
    }
};

TEST_F(NoConnectionFrame, PanelRectangleCornersAndColours) {
    auto screen = build();
    ASSERT_NE(screen, nullptr);
    screen->draw();
    // Nothing but the background outside the panel's rectangle.
    EXPECT_EQ(countNot(0, 0, 1280, kPanelTop, kBg), 0);
    EXPECT_EQ(countNot(0, kPanelBottom + 1, 1280, 959 - kPanelBottom, kBg), 0);
    EXPECT_EQ(countNot(0, kPanelTop, kPanelLeft, 380, kBg), 0);
    EXPECT_EQ(countNot(kPanelRight + 1, kPanelTop, 1279 - kPanelRight, 380, kBg), 0);
    // Its edges, where no corner rounds them, and its round corners: the corner pixel itself
    // and one 45 degrees out beyond the radius are background, one within it is panel.
    for (auto [x, y] : {std::pair{650, kPanelTop}, std::pair{650, kPanelBottom}, std::pair{kPanelLeft, 260},
                        std::pair{kPanelRight, 260}, std::pair{kPanelLeft + 40, kPanelTop}}) {
        EXPECT_EQ(pixel(x, y), kNoticePanel) << x << "," << y;
    }
    for (int cx : {0, 1}) {
        for (int cy : {0, 1}) {
            const int x0 = cx ? kPanelRight : kPanelLeft, sx = cx ? -1 : 1;
            const int y0 = cy ? kPanelBottom : kPanelTop, sy = cy ? -1 : 1;
            EXPECT_EQ(pixel(x0, y0), kBg);
            EXPECT_EQ(pixel(x0 + 8 * sx, y0 + 8 * sy), kBg);  // 45 px from the arc's centre
            EXPECT_EQ(pixel(x0 + 15 * sx, y0 + 15 * sy), kNoticePanel);  // 35 px from it
        }
    }
    // The text is black: its fully covered pixels are 0x0000, and it leaves the panel's colour
    // wherever it does not reach.
    EXPECT_GT(count(kPanelLeft, kPanelTop, 940, 380, 0x0000), 50);
    const std::vector<Band> bands = inkBands();
    ASSERT_FALSE(bands.empty());
    EXPECT_GT(bands.front().top, kPanelTop);
    EXPECT_LT(bands.back().bottom, kPanelBottom);
}

TEST_F(NoConnectionFrame, LinesArePitchedAndCentredOnTheMiddleOfTheTextBox) {
    // A word wider than half the box: each copy takes a line of its own.
    std::string word = "H";
    int width = 0;
    while (width <= 470) {
        word += "H";
        gfx_sizeText(font_segoe_17, &width, nullptr, word.c_str());
    }
    ASSERT_LT(width, 940);

    const std::vector<Band> one = drawnWith(word);
    ASSERT_EQ(one.size(), 1u);
    const Band line = one[0];
    // Inside its line, which starts at y 371, and centred on x 650.
    EXPECT_GE(line.top, lineTop(1, 0));
    EXPECT_LT(line.bottom, lineTop(1, 0) + kLinePitch);
    EXPECT_NEAR((line.left + line.right) / 2.0, 650, 3);

    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        std::string text = word;
        for (int k = 1; k < n; ++k) {
            text += " " + word;
        }
        const std::vector<Band> bands = drawnWith(text);
        ASSERT_EQ(bands.size(), size_t(n));
        for (int k = 0; k < n; ++k) {
            const int shift = lineTop(n, k) - lineTop(1, 0);
            EXPECT_EQ(bands[k], (Band{line.top + shift, line.bottom + shift, line.left, line.right})) << k;
        }
    }
}

TEST_F(NoConnectionFrame, FallbackTextInCentredLines) {
    auto screen = build();
    ASSERT_NE(screen, nullptr);
    screen->draw();
    const std::vector<Band> bands = inkBands();
    ASSERT_GE(bands.size(), 2u);  // the English text takes more than one line
    ASSERT_LE(bands.size(), 4u);
    const int n = int(bands.size());
    for (int k = 0; k < n; ++k) {
        SCOPED_TRACE(k);
        EXPECT_GE(bands[k].top, lineTop(n, k));
        EXPECT_LT(bands[k].bottom, lineTop(n, k) + kLinePitch);
        EXPECT_NEAR((bands[k].left + bands[k].right) / 2.0, 650, 4);
    }
}

TEST_F(NoConnectionFrame, TranslatedTextIsTakenOnceWhenTheScreenIsBuilt) {
    keyMap->store(kKey, "Bitte warten");
    auto screen = build();
    ASSERT_NE(screen, nullptr);
    keyMap->store(kKey, "Something else entirely, which is much longer than the text above");
    screen->draw();
    const std::vector<Band> bands = inkBands();
    ASSERT_EQ(bands.size(), 1u);
    int width = 0;
    gfx_sizeText(font_segoe_17, &width, nullptr, "Bitte warten");
    EXPECT_NEAR(bands[0].right - bands[0].left + 1, width, 20);  // ink within the advances
    EXPECT_NEAR((bands[0].left + bands[0].right) / 2.0, 650, 4);
}

}  // namespace
