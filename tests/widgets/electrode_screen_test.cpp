// The electrode placement pages: page counts, wrap-around both ways, the 200 ms hold-off
// between chevron touches, the chevrons of single-page areas, the page indicator, the state text
// with pages from the device kept in range, and the pictures of every page in the data
// directory.

#include "screens/programs/electrode_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "ecpp/object.h"
#include "gfx/text.h"
#include "touch_driver.h"
#include "widgets/ui_config.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLastPage[8] = {0, 3, 4, 5, 4, 0, 3, 8};

class Electrodes : public TouchFrameTest {
protected:
    void SetUp() override {
        TouchFrameTest::SetUp();
        fs::current_path(MIRROR_BINARY_DIR "/data");
    }
    void TearDown() override {
        fs::current_path(saved);
        TouchFrameTest::TearDown();
    }

    std::shared_ptr<ElectrodeScreen> make(int area) {
        return ecpp::makeShared<ElectrodeScreen>(model, area, static_cast<unsigned char>(64 + area));
    }

    // The indicator region as drawn, against `text` drawn alone where the indicator stands.
    bool indicatorShows(ElectrodeScreen& screen, const char* text) {
        clear();
        screen.draw();
        const auto drawn = snapshot();
        clear();
        gfx_drawTextFA(frame, 0xFFFF, 255, config_main_screen_font_big, 68, 520, "%s", text);
        for (int y = 460; y < 700; ++y) {
            for (int x = 0; x < 256; ++x) {
                if (pixel(x, y) != drawn[size_t(y * width + x)]) {
                    return false;
                }
            }
        }
        return true;
    }

    fs::path saved = fs::current_path();
    DornaManager model;
};

TEST_F(Electrodes, PagesWrapBothWays) {
    for (int area = 0; area < 8; ++area) {
        SCOPED_TRACE(area);
        auto screen = make(area);
        ASSERT_EQ(screen->lastPage, kLastPage[area]);
        uint32_t now = testclock::now;
        // Forward through every page and round to the first.
        for (int turn = 1; turn <= screen->lastPage + 1; ++turn) {
            screen->turnPage(true, now += 250);
            EXPECT_EQ(screen->page, turn % (screen->lastPage + 1));
        }
        // Back from the first to the last.
        screen->turnPage(false, now += 250);
        EXPECT_EQ(screen->page, screen->lastPage);
    }
}

TEST_F(Electrodes, IndicatorShowsPageOfPages) {
    auto legs = make(7);
    legs->showPage(8);
    EXPECT_TRUE(indicatorShows(*legs, "9/9"));
    legs->turnPage(true, testclock::now + 250);
    EXPECT_EQ(legs->page, 0);
    EXPECT_TRUE(indicatorShows(*legs, "1/9"));

    auto arms = make(1);
    arms->turnPage(false, testclock::now + 250);
    EXPECT_TRUE(indicatorShows(*arms, "4/4"));
}

TEST_F(Electrodes, TouchesWithin200msDoNotTurn) {
    auto screen = make(7);
    const uint32_t t0 = testclock::now + 1000;
    struct Step {
        uint32_t at;
        int page;
    };
    // 150 ms apart twice: one turn; each ignored touch still moves the hold-off on.
    const Step steps[] = {{t0, 1}, {t0 + 150, 1}, {t0 + 300, 1}, {t0 + 550, 2}, {t0 + 749, 2}, {t0 + 949, 3}};
    for (const Step& s : steps) {
        screen->turnPage(true, s.at);
        EXPECT_EQ(screen->page, s.page) << "at +" << s.at - t0;
    }
}

TEST_F(Electrodes, ChevronsByArea) {
    struct Case {
        int area;
        bool chevrons;
        bool grey;
    };
    for (const Case c : {Case{0, true, true}, Case{1, true, false}, Case{5, false, false}, Case{7, true, false}}) {
        SCOPED_TRACE(c.area);
        auto screen = make(c.area);
        ASSERT_EQ(screen->previousChevron != nullptr, c.chevrons);
        ASSERT_EQ(screen->nextChevron != nullptr, c.chevrons);
        clear();
        screen->draw();
        // Inside the previous chevron's tile, {0, 192, 256, 256} less its outline.
        const int grey = count(40, 240, 40, 40, 0x8410);
        const int normal = count(40, 240, 40, 40, 0x8A57);
        EXPECT_EQ(grey == 1600, c.grey);
        EXPECT_EQ(normal == 1600, c.chevrons && !c.grey);
        if (!c.chevrons) {
            continue;
        }
        // A grey chevron takes no touch; the others turn (past the hold-off from construction).
        testclock::now += 500;
        press(*screen, 128, 830);
        touch(*screen, false, 128, 830);
        screen->runAllDeferred();
        EXPECT_EQ(screen->page, c.grey ? 0 : 1);
    }
}

TEST_F(Electrodes, StateTextKeepsPagesInRange) {
    auto screen = make(3);
    model.sdCardPresent = false;
    screen->showPage(3);
    EXPECT_EQ(screen->serialize(), "3 0");
    struct Case {
        const char* text;
        bool accepted;
        int page;
        bool sdCard;
    };
    const Case cases[] = {
        {"3 1", true, 3, true},  {"0 0", true, 0, false}, {"5 1", true, 5, true},   {"99 0", true, 5, false},
        {"-4 1", true, 0, true}, {"2", true, 2, true},    {"x 0", false, 2, true},  {"", false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(screen->deserialize(c.text), c.accepted);
        EXPECT_EQ(screen->page, c.page);
        EXPECT_EQ(model.sdCardPresent, c.sdCard);
        EXPECT_EQ(screen->bodyArea, ElectrodeScreen::getBodyArea(3, c.page));
    }
}

TEST_F(Electrodes, EveryPageHasItsPictures) {
    for (int area = 0; area < 8; ++area) {
        auto screen = make(area);
        for (int page = 0; page <= screen->lastPage; ++page) {
            SCOPED_TRACE(testing::Message() << "area " << area << " page " << page);
            testing::internal::CaptureStdout();
            screen->showPage(page);
            const std::string printed = testing::internal::GetCapturedStdout();
            EXPECT_NE(screen->placementImage, nullptr);
            // The probe page alone names no size picture, and says so.
            EXPECT_EQ(screen->sizeImage != nullptr, area != 5);
            if (area != 5) {
                EXPECT_EQ(printed.find("Couldn't"), std::string::npos) << printed;
            }
        }
    }
}

TEST_F(Electrodes, MissingPicturesLeaveThePageWithoutThem) {
    fs::current_path(fs::temp_directory_path());
    testing::internal::CaptureStdout();
    auto screen = make(2);
    const std::string printed = testing::internal::GetCapturedStdout();
    // Other start-up lines may come before; the two about the pictures end the output.
    const std::string expected = "Couldn't find image img/e5.kqb\nCouldn't find image img/e50.kqb\n";
    ASSERT_GE(printed.size(), expected.size());
    EXPECT_EQ(printed.substr(printed.size() - expected.size()), expected);
    EXPECT_EQ(screen->placementImage, nullptr);
    clear();
    screen->draw();
    // The page's texts are drawn all the same: the title in yellow above the page.
    EXPECT_GT(count(280, 110, 600, 60, 0xFFE0), 0);
}

TEST_F(Electrodes, BackRemovesTheLastCode) {
    auto below = ecpp::makeShared<ElectrodeScreen>(model, 0, static_cast<unsigned char>(64));
    model.switchScreen(below);
    auto screen = make(4);
    model.pushScreen(screen);
    model.screenCodeHistory = {18, 17};
    screen->header->handleTouchReleased(30, 30);
    EXPECT_EQ(model.currentScreen(), below);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{18}));
}

}  // namespace
