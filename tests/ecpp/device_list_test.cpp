/*
 * Tests for the device list. They check how a scanned address and advertised name become a row's
 * shown name, version and id, how many rows the list keeps, and where its columns and rows sit.
 * Inside a running UI fixture they also check hover, taps, the animated status text and live
 * removal. TestList replaces the pointer query with two public fields, so a test can place the
 * mouse for hover without real input. The fixture adds seven devices, hooks the selection event
 * and lets the UI run for 300 ms before each test.
 */
#include "ecpp/device_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecpp/screen_manager.h"
#include "gfx/fonts.h"
#include "ui_fixture.h"

namespace {

// The list with a pointer position of the test's choosing.
class TestList : public ecpp::DeviceList {
public:
    TestList() : DeviceList(font_segoe_14, "Devices", "Connecting", "Searching", rect{40, 120, 1240, 820}) {}
    float mouseX = 0;
    float mouseY = 0;

protected:
    // Hover is computed from this position, which the hover test sets directly between runs.
    HostPointerState pointer() const override {
        HostPointerState p;
        p.mouseX = mouseX;
        p.mouseY = mouseY;
        return p;
    }
};

TEST(DeviceListRows, NameRules) {
    struct Case {
        const char* address;
        const char* name;
        const char* shown;
        const char* version;
        const char* id;
    };
    // Across these cases the shown name is at most seven characters, and the id is the last four
    // characters of the name, or the whole name when it is shorter. An empty name gives an empty
    // id and version.
    const Case cases[] = {
        {"00:11:22:33:44:55", "VynPlus 3F2A", "VynPlus", "", "3F2A"},
        {"00:11:22:33:44:56", "VynPro X1.2-34 AB12", "VynPro", "1.2-3", "AB12"},
        {"00:11:22:33:44:54", "VynPro X1.2.34 AB12", "VynPro", "1.2.34", "AB12"},
        {"00:11:22:33:44:57", "QWERTYUI v2.3.4 77AA", "QWERTYU", "v2.3.4", "77AA"},
        {"00:11:22:33:44:58", "QWERTYUI 1.2-3 77AA", "QWERTYU", "1.2-3", "77AA"},
        {"00:11:22:33:44:59", "ABCDEFGHI-12345 EE", "ABCDEFG", "-1234", "5 EE"},
        // Unnamed: the placeholder label with the address's last five characters.
        {"00:11:22:33:44:55x", "", "<getting name...> ()", "", ""},
        {"00:11:22:33:44:60", "", "<getting name...> (44:60)", "", ""},
        // Short names are safe.
        {"A1", "Vyn", "Vyn", "", "Vyn"},
        {"A2", "VynPro", "VynPro", "", "nPro"},
        {"A3", "x", "x", "", "x"},
        {"A4", "123456789A", "1234567", "A", "789A"},
    };
    for (const Case& c : cases) {
        TestList list;
        list.addDevice(c.address, c.name);
        ASSERT_EQ(list.devices.size(), 1u);
        const auto& d = list.devices[0];
        EXPECT_EQ(d.address, c.address);
        EXPECT_EQ(d.shownName, c.shown) << c.name;
        EXPECT_EQ(d.version, c.version) << c.name;
        EXPECT_EQ(d.id, c.id) << c.name;
    }
}

TEST(DeviceListRows, ANameArrivingLaterOnlyUpdatesTheStoredName) {
    TestList list;
    list.addDevice("00:11:22:33:44:55", "");
    // The full name is stored, but shownName and version keep what was derived from the first,
    // empty name.
    list.addDevice("00:11:22:33:44:55", "VynPlus 3F2A");
    list.addDevice("00:11:22:33:44:55", "");  // an empty name changes nothing
    ASSERT_EQ(list.devices.size(), 1u);
    EXPECT_EQ(list.devices[0].name, "VynPlus 3F2A");
    EXPECT_EQ(list.devices[0].shownName, "<getting name...> (44:55)");
    EXPECT_EQ(list.devices[0].version, "");
}

TEST(DeviceListRows, TheListIsCapped) {
    TestList list;
    // Each address is distinct, so no add merges into an existing row and only the cap stops the
    // growth.
    for (int i = 0; i < 1000; ++i) {
        list.addDevice("addr" + std::to_string(i), "name");
    }
    EXPECT_EQ(list.devices.size(), ecpp::DeviceList::maxDevices);
    // Three columns 389 wide with 12 between them: 40 + 389 + 12 = 441 and 441 + 389 + 12 = 842.
    // Rows start at the list top plus the header, 120 + 124 = 244.
    EXPECT_EQ(list.columnWidth, 389);
    EXPECT_EQ(list.columns[1].x, 441);
    EXPECT_EQ(list.columns[2].x, 842);
    EXPECT_EQ(list.headers[0].h, 124);
    EXPECT_EQ(list.rowTop(0), 244);
    EXPECT_EQ(list.z, 100);
}

class DeviceListTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Order matters here: the manager joins the app and gets a screen before the list is added
        // live.
        manager = std::make_unique<ecpp::ScreenManager>(0x0000);
        app->addChild(*manager);
        manager->switchScreen(ecpp::makeShared<ecpp::Screen>(*manager));
        list = ecpp::makeShared<TestList>();
        for (int i = 0; i < 7; ++i) {
            list->addDevice("00:11:22:33:44:5" + std::to_string(i), "VynPlus " + std::to_string(1000 + i));
        }
        // Each selection is logged as address and name, so tests compare exactly which rows were
        // picked and how often.
        list->onSelectedDevice([this](std::string address, std::string name) {
            selections.push_back(address + " " + name);
        });
        manager->addUiElementLive(list);
        // 300 ms is the same span the removal test needs for the list's fade, and it passes before
        // any test looks at pixels.
        runFor(300);
    }
    void TearDown() override {
        // The list is released before the manager that holds it, and both before the base fixture
        // tears the app down.
        list.reset();
        manager.reset();
        UiTest::TearDown();
    }
    // Reads the most recently published frame, which is 1280 pixels wide.
    uint16_t shown(int x, int y) const { return gfx_imagePixels(published.back().frame)[y * 1280 + x]; }
    // A press and a release, each followed by a loop turn and 10 ms, then one more turn and 10 ms.
    void tap(int x, int y) {
        pointer(true, x, y);
        turn();
        advance(10);
        pointer(false);
        turn();
        advance(10);
        turn();
        advance(10);
    }

    std::unique_ptr<ecpp::ScreenManager> manager;
    std::shared_ptr<TestList> list;
    std::vector<std::string> selections;
};

TEST_F(DeviceListTest, HoverAndSelectionColourTheRowCells) {
    const int cellX = 40 + 100;  // inside the first column's cell, clear of its text
    // Row i's cell centre is at rowTop(i) + 60.
    struct Case {
        float mouseX, mouseY;
        int row;
        uint16_t expected;
    };
    // 0x8410 is a hovered cell and 0x10A2 the plain panel; x 59 lies left of the row band and
    // offset 92 lies past its bottom, so neither hovers.
    const Case cases[] = {
        {640, 244 + 50, 0, 0x8410},  // hovered
        {640, 244 + 50, 1, 0x10A2},  // another row: the panel shows
        {59, 244 + 50, 0, 0x10A2},   // left of the row band: no hover
        {640, 244 + 92, 0, 0x10A2},  // on the band's bottom edge: no hover
        {640, 844 + 50, 6, 0x10A2},  // the seventh row is neither drawn nor hovered
    };
    for (const Case& c : cases) {
        list->mouseX = c.mouseX;
        list->mouseY = c.mouseY;
        runFor(20);
        // Cells are sampled 80 below each row's top at a fixed x, so only the row's state changes
        // the colour.
        const int y = list->rowTop(c.row) + 80;
        EXPECT_EQ(shown(cellX, y), c.expected) << c.mouseX << "," << c.mouseY << " row " << c.row;
    }
    tap(640, list->rowTop(2) + 50);
    list->mouseY = float(list->rowTop(0) + 50);  // hover is off once a row is selected
    runFor(20);
    // 0x05FF is the selected row's cell, and row 0 stays plain even though the mouse is over it.
    EXPECT_EQ(shown(cellX, list->rowTop(2) + 80), 0x05FF);
    EXPECT_EQ(shown(cellX, list->rowTop(0) + 80), 0x10A2);
}

TEST_F(DeviceListTest, ReleasesSelectRows) {
    tap(640, list->rowTop(6) + 50);  // seventh row: not touchable
    tap(59, list->rowTop(1) + 50);   // outside the band
    tap(640, list->rowTop(1) + 95);  // between rows
    // Taps on the seventh row, left of the band, or 95 below a row's top select nothing.
    EXPECT_TRUE(selections.empty());
    tap(640, list->rowTop(1) + 50);
    // Tapping the already selected row fires no second event, while offset 1 still counts as
    // inside row 3.
    tap(640, list->rowTop(1) + 30);  // the selected row again: nothing
    tap(640, list->rowTop(3) + 1);
    EXPECT_EQ(selections, (std::vector<std::string>{"00:11:22:33:44:51 VynPlus 1001", "00:11:22:33:44:53 VynPlus 1003"}));
    EXPECT_EQ(list->selected, 3);
}

TEST_F(DeviceListTest, StatusCountsDotsBySecondAndSwitchesToConnecting) {
    // The dots count whole seconds since creation modulo four, padded with spaces to three
    // characters: 1000 ms gives one dot, 3999 gives three, and 4000 gives none.
    const uint32_t created = list->createdAt;
    setTime(created);
    EXPECT_EQ(list->statusText(), "Searching   ");
    setTime(created + 1000);
    EXPECT_EQ(list->statusText(), "Searching.  ");
    setTime(created + 3999);
    EXPECT_EQ(list->statusText(), "Searching...");
    setTime(created + 4000);
    EXPECT_EQ(list->statusText(), "Searching   ");
    // With a row selected the text switches to Connecting with the same count, so 2500 ms gives
    // two dots and one space.
    list->selected = 0;
    setTime(created + 2500);
    EXPECT_EQ(list->statusText(), "Connecting.. ");
}

TEST_F(DeviceListTest, RemovedLiveItLeavesAfterItsFade) {
    // Removal starts a fade. At 200 ms the list is still among the manager's items; by 300 ms it
    // is gone and both parent links are cleared.
    manager->removeUiElementLive(list);
    runFor(200);
    EXPECT_EQ(manager->items.count(list), 1u);
    runFor(100);
    EXPECT_EQ(manager->items.count(list), 0u);
    EXPECT_EQ(list->parentItem, nullptr);
    EXPECT_EQ(list->parent, nullptr);
}

}  // namespace
