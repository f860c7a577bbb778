// The body-area placement screen: the lines and dots with and without the body picture, and
// moved with their element; the SD-card state text; a tile opening its area's electrode pages
// and the back that returns from them.

#include "screens/programs/placement_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <memory>
#include <string>

#include "ecpp/object.h"
#include "model/screen_codes.h"
#include "screens/programs/electrode_screen.h"
#include "touch_driver.h"

namespace {

namespace fs = std::filesystem;

constexpr uint16_t kLine = 0x8C71;

struct Dot {
    int x, y;
};
constexpr Dot kDots[] = {{636, 272}, {604, 336}, {636, 444}, {584, 616},
                         {736, 448}, {632, 524}, {684, 708}, {688, 788}};

// Runs in `dir` (the data directory, or one without pictures), as the programs do.
class Placement : public TouchFrameTest {
protected:
    void TearDown() override {
        fs::current_path(saved);
        TouchFrameTest::TearDown();
    }
    void runIn(const fs::path& dir) { fs::current_path(dir); }

    fs::path saved = fs::current_path();
    DornaManager model;
};

TEST_F(Placement, DotsAndLinesWithAndWithoutThePicture) {
    for (const bool withPicture : {true, false}) {
        SCOPED_TRACE(withPicture ? "picture" : "no picture");
        runIn(withPicture ? fs::path(MIRROR_BINARY_DIR "/data") : fs::temp_directory_path());
        testing::internal::CaptureStdout();
        auto screen = ecpp::makeShared<PlacementScreen>(model);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(screen->bodyImage != nullptr, withPicture);
        // One line about the missing picture, nothing about a found one.
        const size_t line = printed.find("Couldn't find image img/vantelo.kqb\n");
        EXPECT_EQ(line != std::string::npos, !withPicture) << printed;
        EXPECT_EQ(printed.find("Couldn't", line == std::string::npos ? 0 : line + 1), std::string::npos) << printed;

        clear();
        screen->drawBody(PLACEMENT_BODY_X, PLACEMENT_BODY_Y);
        for (const Dot& dot : kDots) {
            EXPECT_EQ(count(dot.x - 5, dot.y - 5, 11, 11, kLine), 121) << dot.x << "," << dot.y;
        }
        // Area 0's line halfway between its start and its dot; area 4's starts at x 816.
        EXPECT_GT(count(550, 250, 1, 16, kLine), 0);
        EXPECT_GT(count(808, 250, 8, 1, kLine), 0);
        EXPECT_EQ(count(818, 250, 8, 1, kLine), 0);
        // Above the lines, only the picture (340 x 800 from (460, 120)) draws.
        EXPECT_EQ(countNot(470, 122, 330, 108, kBg) > 0, withPicture);
    }
}

TEST_F(Placement, EverythingMovesWithTheElement) {
    runIn(MIRROR_BINARY_DIR "/data");
    auto screen = ecpp::makeShared<PlacementScreen>(model);
    clear();
    screen->drawBody(PLACEMENT_BODY_X, PLACEMENT_BODY_Y);
    const auto atHome = snapshot();
    clear();
    screen->drawBody(PLACEMENT_BODY_X - 30, PLACEMENT_BODY_Y - 20);
    int differing = 0;
    for (int y = 100; y < 940; ++y) {
        for (int x = 420; x < 880; ++x) {
            differing += pixel(x - 30, y - 20) != atHome[size_t(y * width + x)];
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(Placement, StateTextIsTheSdCardFlag) {
    auto screen = ecpp::makeShared<PlacementScreen>(model);
    struct Case {
        const char* text;
        bool before;
        bool after;
    };
    const Case cases[] = {{"7", false, true}, {"0", true, false}, {"1 0 0", false, true}, {"x", true, true},
                          {"", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        model.sdCardPresent = c.before;
        screen->deserialize(c.text);
        EXPECT_EQ(model.sdCardPresent, c.after);
        EXPECT_EQ(screen->serialize(), c.after ? "1" : "0");
    }
}

TEST_F(Placement, TileOpensItsAreaAndBackReturns) {
    for (int area = 0; area < 8; ++area) {
        model.registerScreenWith<ElectrodeScreen, DornaManager&, int, unsigned char>(
            SCREEN_ELECTRODE[area].name, model, area, SCREEN_ELECTRODE[area].code);
    }
    auto screen = ecpp::makeShared<PlacementScreen>(model);
    model.switchScreen(screen);
    model.screenCodeHistory = {18};
    // The pelvic-floor tile, {800, 352, 480, 192}.
    press(*screen, 1000, 450);
    touch(*screen, false, 1000, 450);
    screen->runAllDeferred();
    auto electrodes = model.currentScreen<ElectrodeScreen>();
    ASSERT_NE(electrodes, nullptr);
    EXPECT_EQ(electrodes->bodyPart, 5);
    EXPECT_EQ(electrodes->screenId, 69);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{18, 17}));
    // The electrode screen's back takes the 17 away again.
    electrodes->header->handleTouchReleased(30, 30);
    EXPECT_EQ(model.currentScreen(), screen);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{18}));
    // With an empty history back only returns.
    model.screenCodeHistory.clear();
    screen->header->handleTouchReleased(30, 30);
    EXPECT_TRUE(model.screenCodeHistory.empty());
}

}  // namespace
