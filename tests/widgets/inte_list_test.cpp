// The lock list: its entries, pages and thumb for any programme count (the thumb never drawn
// upwards), the checks and "All", the page buttons, how the device's page and lock masks take
// over every frame, and the rows and the scroll bar as drawn.

#include "widgets/inte_list.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "ecpp/object.h"
#include "frame_fixture.h"
#include "i18n/i18n.h"

namespace {

constexpr rect kList{20, 240, 1260, 720};
constexpr int X = 20;
constexpr int Y = 240;

// Programme modes as first index and count, the four-channel table by default; names that say
// which programme or EMG item they stand for.
class ListModel : public DornaManager {
public:
    std::map<int, std::pair<int, int>> spans{{0, {0, 19}}, {1, {69, 10}}, {2, {19, 21}}, {4, {86, 12}}};
    unsigned short getModeOffset(int mode) override { return uint16_t(spans.count(mode) ? spans[mode].first : 0); }
    unsigned short getModeElements(int mode) override { return uint16_t(spans.count(mode) ? spans[mode].second : 0); }
    std::string getStimProgramName(int prog, int mode, bool) override {
        std::string name = "m";
        name += std::to_string(mode);
        name += " p";
        name += std::to_string(prog);
        return name;
    }
    const char* getLockedItems(int item) override {
        static const char* const names[] = {"Work / Rest", "ETS", "Open", "Bunny", "Plane", "Rose WR", "Rose R",
                                            "T1", "T2", "T3", "T4", "T5", "Rose"};
        return item >= 0 && item < 13 ? names[item] : "";
    }
};

class InteListTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        i18n_loadTranslationData("All All\n");
    }
    std::shared_ptr<InteList> make(int mode) { return ecpp::makeShared<InteList>(model, mode, kList); }

    // A press in the middle of row i of the page shown.
    static void pressRow(InteList& list, int row) { list.press(X + 600, Y + 180 * row + 60); }
    static void pageDown(InteList& list) { list.press(X + 1100, Y + 500); }  // between rows 2 and 3
    static void pageUp(InteList& list) { list.press(X + 1100, Y + 150); }    // between rows 0 and 1

    // Entry n pressed: paged to it first.
    static void pressEntry(InteList& list, int n) {
        while (list.page < n / 4) {
            pageDown(list);
        }
        while (list.page > n / 4) {
            pageUp(list);
        }
        pressRow(list, n % 4);
    }

    ListModel model;
};

TEST_F(InteListTest, PagesAndThumbForAnyProgrammeCount) {
    struct Case {
        const char* what;
        int mode, offset, count;
        int entries, pages, thumbUnits, thumbPixels;
    };
    const Case cases[] = {
        {"pelvic floor", 0, 0, 19, 20, 6, 17, 36},
        {"EMG items", 1, 0, 0, 13, 4, 26, 72},  // mode 1 lists mode 4's twelve items
        {"sports", 2, 19, 21, 22, 6, 17, 36},
        {"no programmes", 3, 40, 0, 1, 1, 105, 388},
        {"twelve pages", 3, 40, 44, 45, 12, 8, 0},
        {"thirteen pages", 3, 0, 48, 49, 13, 8, 0},
        {"fourteen pages", 3, 0, 52, 53, 14, 7, 0},
        {"more than the flags hold", 3, 100, 500, 29, 8, 13, 20},  // cut at the 128th flag
        {"past the flags", 3, 300, 10, 1, 1, 105, 388},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.mode != 1) {
            model.spans[c.mode] = {c.offset, c.count};
        }
        auto list = make(c.mode);
        EXPECT_EQ(list->entryCount, c.entries);
        EXPECT_EQ(list->pageCount, c.pages);
        EXPECT_EQ(list->thumbHeightUnits, c.thumbUnits);
        for (int page = 0; page < list->pageCount; ++page) {
            list->page = page;
            const rect thumb = list->thumbRect();
            EXPECT_EQ(thumb.h, c.thumbPixels);
            EXPECT_GE(thumb.y, Y + 120);                // inside the track,
            EXPECT_LE(thumb.y + thumb.h, Y + 120 + 420);  // on every page
        }
    }
}

TEST_F(InteListTest, EntriesStandForTheirModesLockIndexes) {
    auto pelvic = make(0);
    EXPECT_EQ(pelvic->isLocked(1), 1);
    EXPECT_EQ(pelvic->isLocked(19), 19);
    EXPECT_EQ(pelvic->isLocked(20), 0);
    EXPECT_EQ(pelvic->isLocked(0), 0);
    EXPECT_EQ(pelvic->entryName(0), "All");
    EXPECT_EQ(pelvic->entryName(3), "m0 p3");

    auto emg = make(1);
    EXPECT_EQ(emg->isLocked(1), 87);
    EXPECT_EQ(emg->isLocked(12), 98);
    EXPECT_EQ(emg->entryName(1), "Work / Rest");
    EXPECT_EQ(emg->entryName(2), "ETS");
    EXPECT_EQ(emg->entryName(12), "T5");
    EXPECT_EQ(emg->entryName(13), "");
}

TEST_F(InteListTest, AllFollowsTheChecksAndSetsTheWholeMode) {
    model.lockPrograms[19] = true;  // the first programme of the next mode
    auto list = make(0);
    EXPECT_FALSE(list->all);
    EXPECT_TRUE(list->locks[19]);

    for (int n = 1; n <= 19; ++n) {
        EXPECT_FALSE(list->all) << n;
        pressEntry(*list, n);
        EXPECT_TRUE(list->locks[n - 1]) << n;
    }
    EXPECT_TRUE(list->all);

    pressEntry(*list, 7);
    EXPECT_FALSE(list->locks[6]);
    EXPECT_FALSE(list->all);
    pressEntry(*list, 7);
    EXPECT_TRUE(list->all);

    pressEntry(*list, 0);  // "All" checked: clears every programme of the mode, and only those
    EXPECT_FALSE(list->all);
    for (int i = 0; i < 19; ++i) {
        EXPECT_FALSE(list->locks[i]) << i;
    }
    EXPECT_TRUE(list->locks[19]);
    pressEntry(*list, 0);
    EXPECT_TRUE(list->all);
    for (int i = 0; i < 19; ++i) {
        EXPECT_TRUE(list->locks[i]) << i;
    }
}

TEST_F(InteListTest, PageButtonsStopAtBothEndsAndMayActWithARow) {
    auto list = make(0);
    pageUp(*list);
    EXPECT_EQ(list->page, 0);
    for (int i = 0; i < 10; ++i) {
        pageDown(*list);
    }
    EXPECT_EQ(list->page, 5);  // the sixth page, empty: 20 entries fill five
    pressRow(*list, 0);        // no entry there
    for (bool flag : list->locks) {
        EXPECT_FALSE(flag);
    }

    // The right end of row 3 lies on the page-down button: one press checks and pages.
    list->page = 1;
    list->press(X + 1100, Y + 600);
    EXPECT_TRUE(list->locks[6]);  // entry 7
    EXPECT_EQ(list->page, 2);
    // The right end of row 0 lies on the page-up button.
    list->press(X + 1100, Y + 60);
    EXPECT_TRUE(list->locks[7]);  // entry 8
    EXPECT_EQ(list->page, 1);
    // Between two rows, on the page-down button: only the page.
    list->press(X + 1160, Y + 510);
    EXPECT_EQ(list->page, 2);
    EXPECT_FALSE(list->locks[10]);
}

TEST_F(InteListTest, EveryFrameTakesThePageAndTheMarksFromTheDevice) {
    auto list = make(1);
    pressEntry(*list, 0);
    EXPECT_TRUE(list->all);

    model.screenParams[0] = 2;
    model.lockMasks[2] = 0x003FFFC0u;  // indexes 70..85
    model.lockMasks[3] = 0x0000000Fu;  // 96..99: the last two EMG items and two past them
    list->draw();
    EXPECT_EQ(list->page, 2);
    EXPECT_FALSE(list->locks[86]);  // work/rest
    EXPECT_TRUE(list->locks[85]);
    EXPECT_TRUE(list->locks[97]);
    EXPECT_FALSE(list->all);

    model.lockMasks[2] = 0xFFC00000u;  // 86..95
    model.screenParams[0] = 200;       // no such page: the last one
    list->draw();
    EXPECT_EQ(list->page, 3);
    EXPECT_TRUE(list->all);
}

TEST_F(InteListTest, RowsChecksAndScrollBarAsDrawn) {
    model.lockMasks[0] = 0x3FFu;  // entries 1..10 of mode 0
    model.screenParams[0] = 2;    // entries 8..11
    auto list = make(0);
    list->draw();

    // Rows in their colour; "All" is on page 0 only, so all names here are white.
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(pixel(X + 600, Y + 180 * row + 110), 0x0861) << row;
        EXPECT_GT(count(X + 20, Y + 180 * row + 16, 400, 80, 0xFFFF), 50) << row;
    }
    // Check boxes: entries 8..10 checked, 11 not; a checked box has more ink. Each lies whole in
    // its 112-pixel square 8 pixels left of the scroll bar; nothing of it shows beyond the bar.
    const auto box = [&](int row) { return count(X + 932, Y + 180 * row + 8, 112, 112, 0xFFFF); };
    EXPECT_GT(box(0), box(3) + 100);
    EXPECT_EQ(box(0), box(2));
    const auto white = [&](int px, int py) { return pixel(px, py) == 0xFFFF; };
    for (int row = 0; row < 4; ++row) {
        const rect ink = boxWhere(X + 700, Y + 180 * row, 352, 120, white);
        EXPECT_GE(ink.x, X + 932) << row;
        EXPECT_LE(ink.x + ink.w, X + 1044) << row;
        EXPECT_GT(ink.w, 80) << row;
        EXPECT_GT(ink.h, 80) << row;
        EXPECT_EQ(count(X + 1172, Y + 180 * row, 44, 120, 0xFFFF), 0) << row;
    }

    // The thumb: 17 units a page, 36 pixels high, at page 2.
    EXPECT_EQ(pixel(X + 1112, Y + 4 * (34 + 17 * 2) + 18), 0xC618);
    EXPECT_EQ(pixel(X + 1112, Y + 4 * (34 + 17 * 2) - 6), 0x0861);
    EXPECT_EQ(pixel(X + 1112, Y + 4 * (34 + 17 * 2) + 36 + 6), 0x0861);
    // The track's outline and the page buttons' grey.
    EXPECT_EQ(pixel(X + 1054, Y + 300), 0xC618);
    EXPECT_EQ(pixel(X + 1058, Y + 60), 0xC618);
    EXPECT_EQ(pixel(X + 1058, Y + 600), 0xC618);
}

}  // namespace
