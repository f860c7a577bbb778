// The lock screen's preset panel: which tiles show for which enabled sets and where, the locked
// count's place by its digits, the caption, and which programme selection a touch opens.

#include "tests/rgb565_colours.h"
#include "widgets/main_tile_element.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "ecpp/object.h"
#include "frame_fixture.h"
#include "i18n/i18n.h"
#include "widgets/dorna_screen.h"

namespace {

constexpr uint16_t kTilePanel = 0x8A57;
constexpr uint16_t kTile = 0xAB5B;
constexpr uint16_t kTileGrey = 0x8410;
constexpr rect kPanelRect{16, 208, 736, 480};

// Programme counts and locked counts by mode, as the device would report them.
class PresetModel : public DornaManager {
public:
    unsigned short getModeElements(int mode) override { return mode == 0 ? 12 : mode == 2 ? 20 : mode == 3 ? 15 : 0; }
    int getLockSetElements(int mode) override { return locked[size_t(mode & 7)]; }
    std::array<int, 8> locked{};
};

class PresetPanel : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        i18n_loadTranslationData("Preset Preset\n");
        for (const char* name : {"programselectscreenmode0", "programselectscreenmode2", "programselectscreenmode3"}) {
            model.registerScreenWith<DornaScreen, DornaManager&, int>(name, model, 0);
        }
        model.switchScreen(ecpp::makeShared<DornaScreen>(model, 0));
    }

    std::shared_ptr<MainTileElement2> make(bool set0, bool set1, bool set2) {
        model.psetFlags[0] = set0;
        model.psetFlags[1] = set1;
        model.psetFlags[2] = set2;
        return ecpp::makeShared<MainTileElement2>(model, kPanelRect);
    }

    // The registry name of the screen on top, after a press at (x, y) relative to the panel.
    std::string opened(MainTileElement2& panel, int x, int y) {
        model.switchScreen(ecpp::makeShared<DornaScreen>(model, 0));
        panel.parser(x, y);
        return model.currentScreen()->name;
    }

    PresetModel model;
};

TEST_F(PresetPanel, TilesByEnabledSets) {
    struct Case {
        bool sets[3];
        int tileCount;
        std::array<int, 3> modes;
        std::array<int, 3> tileX;  // from the panel's left edge
    };
    const Case cases[] = {
        {{true, true, true}, 3, {0, 1, 2}, {40, 268, 496}},
        {{true, false, true}, 2, {0, 2, 0}, {140, 368, 0}},
        {{false, true, false}, 1, {1, 0, 0}, {268, 0, 0}},
        {{false, false, false}, 0, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sets[0] << c.sets[1] << c.sets[2]);
        auto panel = make(c.sets[0], c.sets[1], c.sets[2]);
        EXPECT_EQ(panel->totalCount, (std::array<int, 3>{12, 20, 15}));
        ASSERT_EQ(panel->tileCount, c.tileCount);
        clear();
        panel->draw();
        for (int k = 0; k < c.tileCount; ++k) {
            EXPECT_EQ(panel->tileMode[size_t(k)], c.modes[size_t(k)]);
            const int x = kPanelRect.x + c.tileX[size_t(k)];
            const int y = kPanelRect.y + 80;
            EXPECT_EQ(panel->tileRects[size_t(k)].x, x);
            // Outline in white, fill inside, the panel just left of the tile.
            EXPECT_EQ(pixel(x + 1, y + 100), kWhite);
            EXPECT_EQ(pixel(x + 100, y + 198), kWhite);
            EXPECT_EQ(pixel(x + 8, y + 100), kTile);
            EXPECT_EQ(pixel(x - 2, y + 100), kTilePanel);
        }
        // The panel and its outline are drawn in every case.
        EXPECT_EQ(pixel(kPanelRect.x + 2, kPanelRect.y + 240), 0xAB5B);
        EXPECT_EQ(pixel(kPanelRect.x + 8, kPanelRect.y + 40), kTilePanel);
        if (c.tileCount == 0) {
            EXPECT_EQ(count(kPanelRect.x + 40, kPanelRect.y + 80, 656, 200, kTilePanel), 656 * 200);
        }
        // The caption, centred below the tiles.
        const rect caption = inkBox(kPanelRect.x + 8, kPanelRect.y + 360, 720, 60, kTilePanel);
        ASSERT_GT(caption.w, 0);
        EXPECT_NEAR(caption.x + caption.w / 2, kPanelRect.x + kPanelRect.w / 2, 3);
    }
}

TEST_F(PresetPanel, LockedCountStandsByItsDigits) {
    auto panel = make(true, false, false);
    const int x = kPanelRect.x + 268;
    const int y = kPanelRect.y + 80 + 212;
    struct Case {
        int locked;
        int inset;
    };
    for (const Case c : {Case{9, 44}, Case{12, 12}}) {
        SCOPED_TRACE(c.locked);
        model.locked[0] = c.locked;
        clear();
        panel->draw();
        EXPECT_EQ(panel->lockedCount[0], c.locked);
        // White digits start at the inset; the grey total "/12" starts 80 pixels in.
        const rect digits = boxWhere(x, y, 80, 60, [&](int px, int py) { return pixel(px, py) == kWhite; });
        ASSERT_GT(digits.w, 0);
        EXPECT_GE(digits.x, x + c.inset);
        EXPECT_LE(digits.x, x + c.inset + 6);
        const rect total = boxWhere(x, y, 200, 60, [&](int px, int py) { return pixel(px, py) == kTileGrey; });
        ASSERT_GT(total.w, 0);
        EXPECT_GE(total.x, x + 80);
        EXPECT_LE(total.x, x + 86);
    }
}

TEST_F(PresetPanel, TouchColumnsOpenTheirSets) {
    struct Case {
        bool sets[3];
        int x;
        const char* opens;
    };
    const Case cases[] = {
        {{true, true, true}, 0, "programselectscreenmode0"},
        {{true, true, true}, 243, "programselectscreenmode0"},
        {{true, true, true}, 245, "programselectscreenmode2"},
        {{true, true, true}, 491, "programselectscreenmode2"},
        {{true, true, true}, 735, "programselectscreenmode3"},
        {{false, true, true}, 367, "programselectscreenmode2"},
        {{false, true, true}, 369, "programselectscreenmode3"},
        {{false, false, true}, 5, "programselectscreenmode3"},
        {{false, false, true}, 730, "programselectscreenmode3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sets[0] << c.sets[1] << c.sets[2] << " at " << c.x);
        auto panel = make(c.sets[0], c.sets[1], c.sets[2]);
        EXPECT_EQ(opened(*panel, c.x, 300), c.opens);
    }
}

TEST_F(PresetPanel, WithoutSetsNothingOpens) {
    auto panel = make(false, false, false);
    // Not even at the panel's corner, where the unused columns of zero size lie.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{-16, -208}, std::pair{300, 200}}) {
        EXPECT_EQ(opened(*panel, x, y), "");
    }
}

}  // namespace
