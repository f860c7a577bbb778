// The parameter list of the custom programme editor: value texts, pages per type, the type
// buttons (cycle, defaults, time limit, first page), the hold schedule of its buttons, the
// active and inactive looks, and the programme's total time.

#include "widgets/parameter_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ecpp/object.h"
#include "gfx/fonts.h"
#include "i18n/i18n.h"
#include "model/dorna_manager.h"
#include "model/program_catalogue.h"
#include "custom_programme_fixture.h"
#include "widgets/parameter_format.h"

namespace {

constexpr rect kArea{20, 240, 1260, 720};
// Absolute centres of the buttons in the editor's place.
constexpr int kPrevX = 480, kNextX = 960, kTypeY = 300;
constexpr int kScrollX = 1160, kScrollUpY = 480, kScrollDownY = 760;
constexpr int kRowMinusX = 480, kRowY0 = 480;

TEST(ParameterTexts, ValuesWithTheirUnits) {
    i18n_loadTranslationData("secondShort sec\nminuteShort min\nclassic Classic\nuets uETS\n");
    struct Case {
        int type, id, value;
        const char* text;
    };
    const Case cases[] = {
        {3, 1, 20, "20 min"},    {3, 2, 35, "35 Hz"},        {22, 2, 35, "3 / 5 Hz"},  {3, 3, 250, "250 µS"},
        {1, 4, 6, "6 sec"},      {4, 15, 110, "0.5 sec"},    {4, 15, 11, "11 sec"},    {4, 17, 110, "0.5 sec"},
        {1, 5, 110, "110 sec"},  {4, 6, 15, "1.5 sec"},      {4, 7, 0, "0.0 sec"},     {4, 18, 123, "12.3 sec"},
        {6, 12, 200, "200 µS"},  {1, 14, 20, "20 "},         {2, 20, 0, "Classic"},    {2, 20, 3, "uETS"},
        {2, 20, 7, ""},          {2, 20, -1, ""},            {21, 21, 12, "12 sec"},   {20, 19, 80, "80 Hz"},
        {3, 1, -1, "4294967295 min"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " id " << c.id << " value " << c.value);
        EXPECT_EQ(parameter_valueText(c.type, c.id, c.value, parameter_unit(c.id)), c.text);
    }
    EXPECT_EQ(parameter_unit(0), "Empty");
    EXPECT_EQ(parameter_unit(22), "Empty");
    EXPECT_STREQ(parameter_nameKey(99), "Empty");
    EXPECT_EQ(ParameterList::getEtsPhaseNameTag(1), std::string("nets"));
    EXPECT_EQ(ParameterList::getEtsPhaseNameTag(4), nullptr);
}

class ParameterListTest : public CustomProgrammeTest {
protected:
    std::shared_ptr<ParameterList> make(int phase = 0, bool typeChange = true, bool editable = true,
                                        phase_type_change_mode_enum mode = PHASE_CHANGE_HOME) {
        return ecpp::makeShared<ParameterList>(model, phase, typeChange, editable, mode, kArea);
    }
    // A press at (x, y), `held` held events 10 ms apart, then let go.
    void hold(ecpp::Item& item, int x, int y, int held = 1) {
        press(item, x, y);
        for (int i = 0; i < held; ++i) {
            advance(10);
            press(item, x, y);
        }
        release(item);
    }
};

TEST_F(ParameterListTest, PagesFollowTheType) {
    struct Case {
        int type, pages;
    };
    const Case cases[] = {{1, 1}, {2, 3}, {3, 1}, {4, 3}, {5, 3}, {6, 3}, {7, 1}, {20, 1}, {21, 2},
                          {22, 1}, {23, 3}, {24, 3}, {25, 1}, {26, 2}, {27, 1}, {30, 3}, {200, 1}};
    auto list = make();
    for (const Case& c : cases) {
        dorna_custom.phases[0].type = uint8_t(c.type);
        list->updateState();
        EXPECT_EQ(list->pageCount, c.pages) << c.type;
        EXPECT_EQ(list->scrollThumbLength, 240 / c.pages);
    }
}

TEST_F(ParameterListTest, ScrollButtonsStepThroughThePagesAndTypeChangesGoBackToTheFirst) {
    dorna_custom.phases[0].type = 6;
    auto list = make();
    list->updateState();
    ASSERT_EQ(list->pageCount, 3);
    std::vector<int> pages;
    for (int i = 0; i < 3; ++i) {
        hold(*list, kScrollX, kScrollDownY);  // one held event: one step
        pages.push_back(list->page);
        advance(20);  // a quick second press steps as well
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(list->rowParameter(0), 17);  // the last page of STIM MOD: rest time, ramps
    EXPECT_EQ(list->rowParameter(2), 7);

    hold(*list, kPrevX, kTypeY);  // back from STIM MOD
    EXPECT_EQ(list->page, 0);
    EXPECT_EQ(dorna_custom.phases[0].type, 5);
    EXPECT_EQ(list->pageCount, 3);
}

TEST_F(ParameterListTest, HoldingTheScrollButtonStepsOnTheStepperSchedule) {
    dorna_custom.phases[0].type = 2;
    auto list = make();
    std::vector<uint32_t> steps;
    const uint32_t start = testclock::now;
    int page = list->page;
    list->pageCount = 100;  // room for many steps
    for (int t = 0; t < 1700; t += 10) {
        press(*list, kScrollX, kScrollDownY);
        if (list->page != page) {
            steps.push_back(testclock::now - start);
            page = list->page;
        }
        list->pageCount = 100;
        advance(10);
    }
    // The first held event steps (the press itself does not); then 190, 180, ... 100, 100 ms.
    const std::vector<uint32_t> expected = {10, 200, 380, 550, 710, 860, 1000, 1130, 1250, 1360, 1460, 1560, 1660};
    EXPECT_EQ(steps, expected);
}

TEST_F(ParameterListTest, TypeButtonsChangeTheTypeWithDefaultsAndTheLimit) {
    dorna_custom.count = 2;
    dorna_custom.phases[0] = kqdevice_phase_make(3, 10, 200, 0, 0, 0, 0, 5000);
    dorna_custom.phases[1] = kqdevice_phase_make(6, 0, 0, 5, 6, 8, 8, 1100);
    auto list = make(1);
    hold(*list, kNextX, kTypeY);  // STIM MOD of a later phase: no phase
    EXPECT_EQ(dorna_custom.phases[1].type, 7);
    EXPECT_EQ(dorna_custom.phases[1].phaseTime, 0);
    advance(300);
    hold(*list, kNextX, kTypeY);  // EMG with its defaults, well within the limit
    EXPECT_EQ(dorna_custom.phases[1].type, 1);
    EXPECT_EQ(dorna_custom.phases[1].trials, 5);  // 80 s default fits
    EXPECT_EQ(dorna_custom.phases[1].phaseTime, 80);
    advance(300);
    hold(*list, kNextX, kTypeY);  // ETS: 300 s default fits too
    EXPECT_EQ(dorna_custom.phases[1].type, 2);
    EXPECT_EQ(dorna_custom.phases[1].phaseTime, 300);
    dorna_custom.phases[0].phaseTime = 5900;
    advance(300);
    hold(*list, kNextX, kTypeY);  // STIM CON: 600 s default cut so that the total is 5940 s
    EXPECT_EQ(dorna_custom.phases[1].type, 3);
    EXPECT_EQ(dorna_custom.phases[1].phaseTime, 40);
}

TEST_F(ParameterListTest, WithoutEditingOnlyTheScrollButtonsAct) {
    dorna_custom.phases[0].type = 4;
    auto list = make(0, false, false);
    hold(*list, kNextX, kTypeY);
    advance(300);
    hold(*list, kRowMinusX, kRowY0);
    EXPECT_EQ(dorna_custom.phases[0].type, 4);
    advance(300);
    hold(*list, kScrollX, kScrollDownY);
    EXPECT_EQ(list->page, 1);

    // Type change allowed but nothing editable: the type buttons still do nothing.
    auto locked = make(0, true, false);
    advance(300);
    hold(*locked, kPrevX, kTypeY);
    EXPECT_EQ(dorna_custom.phases[0].type, 4);
}

TEST_F(ParameterListTest, ButtonsLookActiveOnlyWhenTheyAct) {
    dorna_custom.phases[0].type = 4;
    auto active = make();
    active->draw();
    EXPECT_EQ(pixel(480, 244), 0x247D);   // previous-type button, above its icon
    EXPECT_EQ(pixel(480, 424), 0x247D);   // row 0's minus button
    EXPECT_EQ(pixel(700, 260), 0x0861);   // the type box between the buttons
    EXPECT_EQ(pixel(1215, 480), 0xC618);  // the scroll-up button beside its caret
    EXPECT_EQ(pixel(1160, 590), 0xC618);  // the thumb on the first page
    EXPECT_EQ(pixel(1160, 700), 0x0861);  // the track below it

    clear();
    auto inactive = make(0, false, false);
    inactive->draw();
    EXPECT_EQ(pixel(480, 244), 0x3186);
    EXPECT_EQ(pixel(480, 424), 0x3186);
    EXPECT_GT(count(420, 240, 120, 120, 0x39E7), 100);  // the chevron in grey
    EXPECT_EQ(count(420, 240, 120, 120, 0xFFFF), 0);
}

TEST_F(ParameterListTest, RowsBeyondTheTypesParametersAreNotDrawn) {
    dorna_custom.phases[0].type = 26;  // four parameters: page 2 has one row
    auto list = make();
    list->page = 1;
    list->draw();
    EXPECT_EQ(pixel(700, 430), 0x0861);  // row 0's box
    EXPECT_EQ(pixel(700, 610), kBg);     // no row 1
    EXPECT_EQ(pixel(700, 790), kBg);

    // A page the device reports beyond the type's pages: the rows and the thumb both show the
    // last page.
    clear();
    list->page = 2;
    list->draw();
    EXPECT_EQ(list->rowParameter(0), 7);  // ramp down, the fourth parameter of type 26
    EXPECT_EQ(pixel(700, 430), 0x0861);   // row 0's box, as on page 1
    EXPECT_EQ(pixel(700, 610), kBg);
    EXPECT_EQ(pixel(1160, 760), 0xC618);  // last page's thumb
    EXPECT_EQ(pixel(1160, 590), 0x0861);  // not the first page's
}

TEST_F(ParameterListTest, TotalTimeInMinutesBesideTheClock) {
    // The minutes stand at the device's x 1080 while their ink ends at least 4 pixels left of the
    // clock's ring (which begins 10 pixels into the icon at x 1152: column 1162); wider digits end
    // there, at column 1157.
    struct Case {
        std::vector<std::pair<int, int>> phases;  // type and seconds of each phase
        const char* text;
        int pen;
    };
    const Case cases[] = {
        {{{3, 600}, {4, 900}}, "25", 1070},
        {{{3, 600}, {7, 0}, {4, 900}}, "10", 1069},  // up to the first phase that is none
        {{{0, 600}, {4, 900}}, "00", 1069},          // no first phase: no time
        {{{3, 60}}, "01", 1080},
        {{{3, 1860}}, "31", 1080},
        {{{3, 5999}, {4, 0}}, "99", 1069},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dorna_custom = kqdevice_program{};
        dorna_custom.count = uint8_t(c.phases.size());
        for (size_t i = 0; i < c.phases.size(); ++i) {
            dorna_custom.phases[i] = kqdevice_phase_make(uint8_t(c.phases[i].first), 10, 200, 0, 0, 0, 0,
                                                         uint16_t(c.phases[i].second));
        }
        auto list = make();
        clear();
        list->draw();
        EXPECT_GT(count(1152, 108, 112, 112, 0xFFFF), 50);  // the clock
        // Nothing between the digits and the ring.
        EXPECT_EQ(count(1158, 108, 4, 112, 0xFFFF), 0);
        // Each digit from its pen, looked at left of the ring.
        int pen = c.pen;
        for (const char digit : std::string(c.text)) {
            SCOPED_TRACE(digit);
            const char glyph[2] = {digit, '\0'};
            const int advance = textWidth(font_segoe, glyph);
            const int end = std::min(pen + advance, 1158);
            rect expected = textBox(font_segoe, pen, 116, glyph);
            expected.w = uint16_t(std::min<int>(expected.x + expected.w, 1158) - expected.x);
            EXPECT_TRUE(inkFits(inkBox(pen, 100, end - pen, 130, kBg), expected));
            pen += advance;
        }
    }
}

TEST_F(ParameterListTest, RefreshFlagRecountsThePagesOnce) {
    auto list = make();
    EXPECT_EQ(list->pageCount, 1);
    dorna_custom.phases[0].type = 21;
    model.customProgramRefresh = true;
    list->draw();
    EXPECT_EQ(list->pageCount, 2);
    EXPECT_FALSE(model.customProgramRefresh);
}

TEST_F(ParameterListTest, PhaseIndexOutsideTheProgrammeIsKeptInIt) {
    auto list = make(9);
    EXPECT_EQ(list->phaseIndex, 4);
    list->phaseIndex = -3;  // written by the editor from the device
    dorna_custom.phases[0].type = 21;
    list->updateState();
    EXPECT_EQ(list->pageCount, 2);
}

}  // namespace
