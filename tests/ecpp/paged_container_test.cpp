/*
 * Tests `ecpp::PagedContainer`: page assignment with clamping, page-change events, the slide
 * animation, a container with zero pages, and drag gestures. The fixture puts a `ScreenManager`
 * under `app`, switches it to a fresh screen and runs 300 ms so the switch has finished before
 * each test. `make` builds a container as wide as all its pages, records every page change as
 * "from>to" and gives each page a full-width `UIElement` to press on. Content x ends at -1280 ×
 * page once a slide settles.
 */
#include "ecpp/paged_container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecpp/screen_manager.h"
#include "ecpp/ui_element.h"
#include "ui_fixture.h"

namespace {

class PagedContainerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        manager = std::make_unique<ecpp::ScreenManager>(0);
        app->addChild(*manager);
        screen = ecpp::makeShared<ecpp::Screen>(*manager);
        manager->switchScreen(screen);
        // Runs 300 ms so the screen switch has finished before the test starts.
        runFor(300);
    }
    void TearDown() override {
        // Releases the objects in reverse order of creation, all before the base fixture's
        // teardown.
        container.reset();
        screen.reset();
        manager.reset();
        UiTest::TearDown();
    }
    void make(int pages, bool touch = true) {
        container = ecpp::makeShared<ecpp::PagedContainer>(pages, touch);
        // With zero pages the width is still one page, 1280.
        container->bound = rect{0, 100, uint16_t(1280 * (pages > 0 ? pages : 1)), 600};
        container->onPageChange([this](int from, int to) {
            changes.push_back(std::to_string(from) + ">" + std::to_string(to));
        });
        // Something to press on each page.
        for (int i = 0; i < pages; ++i) {
            container->addUiElement(ecpp::makeShared<ecpp::UIElement>(rect{int16_t(1280 * i), 0, 1280, 600}));
        }
        screen->addUiElement(container);
    }
    std::unique_ptr<ecpp::ScreenManager> manager;
    std::shared_ptr<ecpp::Screen> screen;
    std::shared_ptr<ecpp::PagedContainer> container;
    std::vector<std::string> changes;
};

TEST_F(PagedContainerTest, AssigningClampsAnnouncesAndSlides) {
    make(3);
    struct Step {
        int assign;
        int page;
        std::vector<std::string> changes;
        int xAfterSlide;
    };
    const Step steps[] = {
        {5, 2, {"0>2"}, -2560},
        {-1, 0, {"2>0"}, 0},
        {0, 0, {}, 0},  // the current page: no event, no animation
        {1, 1, {"0>1"}, -1280},
    };
    for (const Step& s : steps) {
        changes.clear();
        container->page = s.assign;
        // The getter returns the clamped page at once, while the change event comes only on a
        // later turn.
        EXPECT_EQ(container->page.get(), s.page);
        runFor(20);  // the deferred event is delivered
        EXPECT_EQ(changes, s.changes) << s.assign;
        runFor(300);
        EXPECT_EQ(container->bound.x, s.xAfterSlide) << s.assign;
    }
}

TEST_F(PagedContainerTest, SlideFollowsEaseOut) {
    make(2);
    container->page = 1;
    const uint32_t start = testclock::now;
    // At half the 300 ms slide x is -960, three quarters of the way, which fits an ease-out 1 - (1
    // - 0.5)² = 0.75.
    const std::vector<std::pair<uint32_t, int>> timeline = {{0, 0}, {150, -960}, {300, -1280}};
    for (const auto& [at, x] : timeline) {
        setTime(start + at);
        turn();
        EXPECT_EQ(container->bound.x, x) << at;
    }
}

TEST_F(PagedContainerTest, ZeroPagesIsSafe) {
    make(0);
    // 3 clamps to 0, and neither the assignment nor the drags below move the content.
    container->page = 3;
    EXPECT_EQ(container->page.get(), 0);
    EXPECT_EQ(container->bound.x, 0);
    pointer(true, 400, 300);
    runFor(30);
    pointer(true, 0, 300);
    runFor(30);
    pointer(false);
    runFor(400);
    EXPECT_EQ(container->page.get(), 0);
}

struct DragCase {
    const char* name;
    int startPage;
    // Presses start at x 640, so a followed drag puts the content at the last x minus 640, shifted
    // by the start page.
    std::vector<int> moves;  // frame x of successive held positions, from a press at 640
    int xDuring;             // content x after the moves
    int pageAfter;
    int xAfterRelease;
};

class Drags : public PagedContainerTest, public testing::WithParamInterface<DragCase> {};

TEST_P(Drags, DragTimelines) {
    const DragCase& c = GetParam();
    make(3);
    container->page = c.startPage;
    runFor(400);
    pointer(true, 640, 300);
    turn();
    advance(10);
    for (int x : c.moves) {
        pointer(true, x, 300);
        turn();
        advance(10);
    }
    EXPECT_EQ(container->bound.x, c.xDuring);
    // The contact goes on after a turn; it was handed over, so it ends without a release.
    pointer(true, c.moves.back(), 300);
    turn();
    advance(10);
    pointer(false);
    runFor(400);
    EXPECT_EQ(container->page.get(), c.pageAfter);
    EXPECT_EQ(container->bound.x, c.xAfterRelease);
}

INSTANTIATE_TEST_SUITE_P(
    PagedContainer, Drags,
    testing::Values(DragCase{"ShortDragMovesNothing", 0, {650, 670}, 0, 0, 0},
                    DragCase{"DragFollowsTheFingerAndSlidesBack", 0, {600, 540}, -100, 0, 0},
                    // Turning hands the contact over: the rest makes no release.
                    DragCase{"DragLeftTurnsToTheNextPage", 0, {500, 310}, -330, 1, -1280},
                    DragCase{"DragRightFromTheLastPage", 2, {700, 960}, -2560 + 320, 1, -1280},
                    // Past the first page: the content follows, then slides back.
                    DragCase{"DragRightOnTheFirstPageStaysThere", 0, {700, 1000}, 360, 0, 0},
                    DragCase{"HeldWithoutMovingOnALaterPage", 1, {640, 642, 641}, -1280, 1, -1280}),
    [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

}  // namespace
