// The selection list: its steps and thumb for any counts, the arrows with wrap-around and the
// hold schedule, what a release on a row asks of the screen, and how a row is drawn.

#include "widgets/selection_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ecpp/object.h"
#include "gfx/builtin_images.h"
#include "touch_driver.h"

namespace {

// The preset screen's list: rows of 1080 x 200 every 55 units, arrows of 120 x 120 on the right.
constexpr rect kList{0, 280, 1280, 680};
constexpr rect kEntry{20, 20, 1080, 200};
constexpr rect kUp{1140, 20, 120, 120};
constexpr rect kDown{1140, 540, 120, 120};
constexpr int kRowY[3] = {300, 520, 740};  // absolute tops of the three rows
constexpr uint16_t kArrow = 0xC618;
constexpr uint16_t kRowColour = 0x0861;

class SelectionListTest : public TouchFrameTest {
protected:
    std::shared_ptr<SelectionList> make(int entries, int rows = 3, int step = 0, bool twoLines = true) {
        auto list = ecpp::makeShared<SelectionList>(entries, rows, step, kList, kEntry, 55, kUp, kDown, twoLines);
        list->onSelectionRequest([this](int e) { requests.push_back(e); });
        list->onSynchRequest([this] { ++synchs; });
        return list;
    }
    // A tap: pressed and released at (x, y), then a turn without contact.
    void tap(SelectionList& list, int x, int y) {
        press(list, x, y);
        release(list);
        release(list);
        list.runDeferred();
    }

    std::vector<int> requests;
    int synchs = 0;
};

TEST_F(SelectionListTest, StepsAndThumbForAnyCounts) {
    struct Case {
        int entries, rows, steps, thumb, rowsShown;
    };
    const Case cases[] = {
        {7, 3, 5, 21, 3},  {3, 3, 1, 108, 3}, {4, 3, 2, 54, 3},   {1, 3, 1, 108, 1},
        {0, 3, 1, 108, 0}, {0, 0, 1, 108, 0}, {20, 3, 18, 6, 3},  {200, 3, 198, 0, 3},
        {-4, 3, 1, 108, 0}, {5, -2, 6, 18, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries, " << c.rows << " rows");
        auto list = make(c.entries, c.rows);
        EXPECT_EQ(list->steps, c.steps);
        EXPECT_EQ(list->thumbHeight, c.thumb);
        EXPECT_EQ(int(list->touchables.size()), c.rowsShown);
        EXPECT_GE(list->thumbHeight, 0);
    }
}

TEST_F(SelectionListTest, StepsFromTheScreenOrTheDeviceStayInRange) {
    auto list = make(7, 3, 9);
    EXPECT_EQ(list->getCurrentStep(), 4);
    list->setCurrentStep(-3);
    EXPECT_EQ(list->getCurrentStep(), 0);
    list->setCurrentStep(3);
    EXPECT_EQ(list->getCurrentStep(), 3);

    // Fewer entries: the step follows; more entries: they exist with the defaults.
    list->setElementNumber(4);
    EXPECT_EQ(list->steps, 2);
    EXPECT_EQ(list->getCurrentStep(), 1);
    list->setElementNumber(12);
    EXPECT_EQ(list->steps, 10);
    EXPECT_EQ(list->thumbHeight, 10);
    list->setEntryTextLine1(11, "last");
    EXPECT_EQ(list->getEntryTextLine1(11), "last");
    EXPECT_TRUE(list->isItemSelectable(11));
    EXPECT_EQ(list->entryColours[11], kRowColour);

    // Entries that do not exist are ignored and read as nothing.
    list->setColor(200, 0x1234);
    list->selectItem(12);
    list->setEntryTextLine2(-1, "x");
    EXPECT_EQ(list->getEntryTextLine2(-1), "");
    EXPECT_FALSE(list->isItemSelected(12));
    EXPECT_EQ(list->getSelectedItem(), SELECTION_LIST_NO_ITEM);
    EXPECT_EQ(list->entryColours.size(), 12u);
    list->setScrollFieldHeight(-40);
    EXPECT_EQ(list->thumbHeight, 0);
}

TEST_F(SelectionListTest, ArrowsWrapRoundAndTakeTheirEdges) {
    auto list = make(7);
    const rect up{kUp.x, int16_t(kUp.y + kList.y), 120, 120};
    const rect down{kDown.x, int16_t(kDown.y + kList.y), 120, 120};
    uint32_t now = 5000;
    auto held = [&](int x, int y) {
        list->processArrowClick(x, y, now);
        now += 1000;  // each touch a new hold, past any wait
        list->touchOut();
    };
    held(up.x, up.y);  // the top-left corner: from step 0 to the last step
    EXPECT_EQ(list->getCurrentStep(), 4);
    held(down.x + down.w, down.y + down.h);  // the bottom-right corner: from the last step to 0
    EXPECT_EQ(list->getCurrentStep(), 0);
    held(down.x - 1, down.y);
    held(up.x, up.y + up.h + 1);
    EXPECT_EQ(list->getCurrentStep(), 0);
    held(down.x + 60, down.y + 60);
    held(down.x + 60, down.y + 60);
    EXPECT_EQ(list->getCurrentStep(), 2);
}

TEST_F(SelectionListTest, HoldingAnArrowStepsSevenTimesInTheFirstSecond) {
    auto list = make(7);
    press(*list, 1200, 880);  // the down arrow
    for (int turn = 1; turn <= 100; ++turn) {
        advance(10);
        press(*list, 1200, 880);
    }
    EXPECT_EQ(list->getCurrentStep(), 7 % 5);
    release(*list);
    EXPECT_EQ(list->repeat.acceleration, 0);

    // Nothing to scroll: held touches on the arrows' places do nothing.
    auto still = make(3);
    press(*still, 1200, 880);
    for (int turn = 1; turn <= 50; ++turn) {
        advance(10);
        press(*still, 1200, 360);
        press(*still, 1200, 880);
    }
    EXPECT_EQ(still->getCurrentStep(), 0);
}

TEST_F(SelectionListTest, AReleaseOnARowAsksForItsEntry) {
    auto list = make(7, 3, 2);
    int created = 0;
    list->onListCreated([&] { ++created; });
    list->setSelectable(3, false);

    press(*list, 600, kRowY[0] + 100);
    release(*list);
    ASSERT_NE(ti_lastEvent(), nullptr);
    EXPECT_EQ(ti_lastEvent()->type, TI_INVALIDATED);  // no other element takes this touch
    release(*list);
    list->runDeferred();
    EXPECT_EQ(requests, std::vector<int>{2});
    EXPECT_EQ(synchs, 1);

    tap(*list, 600, kRowY[1] + 100);  // not selectable: only the synchronisation request
    EXPECT_EQ(requests, std::vector<int>{2});
    EXPECT_EQ(synchs, 2);

    tap(*list, kEntry.x + kEntry.w, kRowY[2] + kEntry.h);  // the row's bottom-right corner
    EXPECT_EQ(requests, (std::vector<int>{2, 4}));
    EXPECT_EQ(created, 1);

    tap(*list, 600, kRowY[0] - 10);  // between the rows
    EXPECT_EQ(synchs, 3);

    // Two entries in three rows: the third row's place asks for nothing.
    requests.clear();
    synchs = 0;
    auto shortList = make(2);
    tap(*shortList, 600, kRowY[2] + 100);
    tap(*shortList, 600, kRowY[1] + 100);
    EXPECT_EQ(requests, std::vector<int>{1});
    EXPECT_EQ(synchs, 1);
}

TEST_F(SelectionListTest, EveryDrawAsksWhetherTheVisibleEntriesMayBeChosen) {
    auto list = make(7, 3, 2);
    std::vector<int> asked;
    int refreshes = 0;
    list->onListRefresh([&] { ++refreshes; });
    list->onSelectabilityCheckRequest([&](int e) {
        asked.push_back(e);
        list->setSelectable(uint8_t(e), e != 3);
    });
    list->draw();
    list->runDeferred();
    EXPECT_EQ(asked, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(refreshes, 1);

    // The answers show from the next frame on: the mark of entry 3 in grey, the others white.
    clear();
    list->draw();
    const int markX = kEntry.x + kEntry.w - 128;
    EXPECT_GT(count(markX, kRowY[0] + 8, 112, 112, 0xFFFF), 100);
    EXPECT_EQ(count(markX, kRowY[1] + 8, 112, 112, 0xFFFF), 0);
    EXPECT_GT(count(markX, kRowY[1] + 8, 112, 112, 0x8410), 100);
}

TEST_F(SelectionListTest, RowsScrollBarAndThumb) {
    auto list = make(7, 3, 4);
    list->setEntryTextLine1(4, "Pelvic floor");
    list->setEntryTextLine2(4, "Preset 1");
    list->setColor(5, 0xFFFF);
    list->selectItem(5);
    list->setIcon(6, image_icon_lock);
    list->draw();

    // Row backgrounds, rounded: the corner stays background.
    EXPECT_EQ(pixel(500, kRowY[0] + 100), kRowColour);
    EXPECT_EQ(pixel(kEntry.x, kRowY[0]), kBg);
    EXPECT_EQ(pixel(500, kRowY[1] + 100), 0xFFFF);
    // Two lines of text 240 pixels in, in white.
    const rect line1 = inkBox(kEntry.x + 200, kRowY[0], 600, 110, kRowColour);
    const rect line2 = inkBox(kEntry.x + 200, kRowY[0] + 110, 600, 90, kRowColour);
    EXPECT_GE(line1.x, kEntry.x + 240);
    EXPECT_GE(line1.y, kRowY[0] + 20);
    EXPECT_GE(line2.y, kRowY[0] + 120);
    EXPECT_GT(count(line1.x, line1.y, line1.w, line1.h, 0xFFFF), 50);
    // The white row's mark: checked, 8 pixels further right, in black.
    const int markX = kEntry.x + kEntry.w - 128;
    EXPECT_GT(count(markX + 8, kRowY[1] + 8, 112, 112, 0x0000), 100);
    // The icon's frame: white outline, black inside.
    EXPECT_EQ(pixel(kEntry.x + 100, kRowY[2] + 3), 0xFFFF);
    EXPECT_EQ(pixel(kEntry.x + 150, kRowY[2] + 150), 0x0000);

    // Arrows, track and the thumb of the last of five steps: 21 units high at 34 + 4 x 21.
    const int ux = kUp.x, uy = kUp.y + kList.y;
    EXPECT_EQ(pixel(ux + 60, uy + 4), kArrow);
    EXPECT_EQ(pixel(ux + 60, kDown.y + kList.y + 116), kArrow);
    EXPECT_EQ(count(ux, uy + 130, 8, 440, kArrow), 8 * 440);  // the track's outline
    const int thumbTop = uy + 4 * (34 + 21 * 4);
    EXPECT_EQ(count(ux + 30, thumbTop + 8, 60, 84 - 16, kArrow), 60 * 68);
    EXPECT_EQ(count(ux + 30, uy + 136, 60, thumbTop - uy - 140, kRowColour), 60 * (thumbTop - uy - 140));

    // Nothing to scroll: no arrows, no bar.
    clear();
    make(3)->draw();
    EXPECT_EQ(countNot(ux, uy, 120, 660, kBg), 0);
}

}  // namespace
