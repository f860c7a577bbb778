// The custom template editor: where a touch sets which point, the wipe, Use, the header bar's
// back, the clinician lock, and the red step curve with its rows and columns, also for point
// counts from the device that the record cannot hold.

#include "screens/programs/template_custom.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "screens/programs/template_shape.h"
#include "screens/session/session_screen.h"
#include "template_screens_fixture.h"
#include "tests/rgb565_colours.h"

namespace {

using namespace template_screens;


class TemplateCustomScreen : public TemplateScreenTest {
protected:
    TemplateRecord& shape() { return model.templates[4]; }

    // The frame with only the curve of `record` on the background.
    void drawOnly(const TemplateRecord& record) {
        clear();
        templateShape_draw(frame, record);
    }

    // The rows from `top` to `bottom` of column x are red, the rows just outside them not.
    void expectRedColumn(int x, int top, int bottom) {
        EXPECT_NE(pixel(x, top - 1), kRed) << x << "," << top - 1;
        EXPECT_EQ(count(x, top, 1, bottom - top + 1, kRed), bottom - top + 1) << "column " << x;
        EXPECT_NE(pixel(x, bottom + 1), kRed) << x << "," << bottom + 1;
    }
};

TEST_F(TemplateCustomScreen, TouchSetsThePointUnderIt) {
    struct Case {
        int x, y;
        bool taken;
        int column;
        int value;
    };
    const Case cases[] = {
        {100, 800, true, 2, 0},    {1200, 140, true, 20, 233}, {20, 470, true, 1, 117},  {79, 470, true, 1, 117},
        {80, 470, true, 2, 117},   {1220, 300, true, 21, 177}, {1260, 300, true, 21, 177}, {5000, 300, true, 21, 177},
        {-500, 300, true, 1, 177}, {600, 139, false, 0, 0},    {600, 801, false, 0, 0},    {600, 799, true, 10, 1},
    };
    for (const Case& c : cases) {
        int column = -1;
        uint8_t value = 99;
        EXPECT_EQ(templateShape_pointAt(c.x, c.y, column, value), c.taken) << c.x << "," << c.y;
        if (c.taken) {
            EXPECT_EQ(column, c.column) << c.x << "," << c.y;
            EXPECT_EQ(value, c.value) << c.x << "," << c.y;
        }
    }
}

TEST_F(TemplateCustomScreen, TouchesReachTheShapeThroughTheScreen) {
    auto screen = open(ecpp::makeShared<TemplateCustom>(model));
    press(*screen, 1200, 140);
    EXPECT_EQ(shape().points[19], 233);
    press(*screen, 100, 800);  // held, moved: every report draws
    EXPECT_EQ(shape().points[1], 0);
    press(*screen, 400, 470);
    EXPECT_EQ(shape().points[6], 117);
    press(*screen, 600, 139);
    press(*screen, 600, 801);
    release(*screen);
    EXPECT_EQ(shape().points[9], 0);
    EXPECT_EQ(shape().count, 20);
    press(*screen, 1240, 200);  // the spare byte, which nothing draws
    EXPECT_EQ(shape().spare, 212);
    EXPECT_EQ(shape().count, 20);
}

TEST_F(TemplateCustomScreen, WithTheLockOnTheShapeCannotBeDrawn) {
    model.lockActive = 1;
    auto screen = open(ecpp::makeShared<TemplateCustom>(model));
    press(*screen, 1200, 140);
    press(*screen, 400, 470);
    release(*screen);
    for (uint8_t p : shape().points) {
        EXPECT_EQ(p, 0);
    }
}

TEST_F(TemplateCustomScreen, OpensFlatAndClearKeepsTheCount) {
    for (uint8_t& p : shape().points) {
        p = 90;
    }
    shape().count = 7;
    auto screen = ecpp::makeShared<TemplateCustom>(model);
    EXPECT_EQ(shape().count, 20);
    for (uint8_t p : shape().points) {
        EXPECT_EQ(p, 0);
    }

    shape().points[3] = 120;
    shape().spare = 4;
    shape().count = 12;
    screen->clear();
    EXPECT_EQ(shape().count, 12);
    EXPECT_EQ(shape().spare, 0);
    for (uint8_t p : shape().points) {
        EXPECT_EQ(p, 0);
    }
}

TEST_F(TemplateCustomScreen, AfterClearTheCurveIsOneFlatRunAtTheBaseline) {
    auto screen = ecpp::makeShared<TemplateCustom>(model);
    shape().points[4] = 200;
    screen->clear();
    drawOnly(shape());
    // From 4 x 10 to 4 x (309 + 2); 16 full rows around 4 x 180 and a faint row below.
    const int left = 40, right = 1244;
    EXPECT_EQ(count(left, 711, right - left + 1, 16, kRed), (right - left + 1) * 16);
    EXPECT_EQ(countNot(0, 0, 1280, 960, kBg), (right - left + 1) * 17);
    // The faint row below; where two runs overlap it is blended twice.
    EXPECT_EQ(count(left, 727, right - left + 1, 1, kRed) + count(left, 727, right - left + 1, 1, kBg), 0);

    // The screen draws the same run under its tiles and header.
    clear();
    screen->draw();
    EXPECT_EQ(count(left, 711, 400, 16, kRed), 400 * 16);
}

TEST_F(TemplateCustomScreen, PointsBecomeStepsJoinedByUprights) {
    TemplateRecord record{};
    record.count = 20;
    record.points[0] = 255;  // y = 180 - 140 = 40 units
    record.points[2] = 128;  // y = 180 - 70 = 110 units
    drawOnly(record);

    // Point 1 rises from the baseline at 10 units (columns 32..47, a faint one right of them)
    // and runs at 40 units from there to 24 + 2; point 2 falls back at 25 units and runs along
    // the baseline; point 3 rises to 110 units at 40 units.
    expectRedColumn(36, 4 * 40, 4 * 180);
    expectRedColumn(70, 4 * 40 - 9, 4 * 40 + 6);
    EXPECT_EQ(pixel(48, 400), pixel(48, 300));
    EXPECT_NE(pixel(48, 400), kRed);
    EXPECT_NE(pixel(48, 400), kBg);
    expectRedColumn(106, 4 * 40, 4 * 180 + 6);
    expectRedColumn(154, 4 * 110, 4 * 180 + 6);
    expectRedColumn(200, 4 * 110 - 9, 4 * 110 + 6);
    // Nothing above the highest run, nothing right of the last run's end.
    EXPECT_EQ(countNot(0, 0, 1280, 4 * 40 - 9, kBg), 0);
    EXPECT_EQ(countNot(1245, 0, 35, 960, kBg), 0);
}

TEST_F(TemplateCustomScreen, PointCountsFromTheDeviceStayInsideTheRecord) {
    TemplateRecord record{};
    for (uint8_t& p : record.points) {
        p = 255;
    }
    record.spare = 0;
    record.count = 20;
    drawOnly(record);
    const auto twenty = snapshot();
    for (uint8_t count : {21, 200, 255}) {
        record.count = count;
        drawOnly(record);
        EXPECT_EQ(changedBox(twenty).w, 0) << "count " << int(count) << " draws as 20";
    }

    record.count = 0;
    drawOnly(record);
    EXPECT_EQ(countNot(0, 0, 1280, 960, kBg), 0);

    // Ten points: runs of 30 units, the last ending at (105 + 3000) / 10 - 1 + 2 units.
    record.count = 10;
    drawOnly(record);
    EXPECT_EQ(inkBox(0, 0, 1280, 960, kBg).x, 32);
    EXPECT_EQ(inkBox(0, 0, 1280, 960, kBg).w, 4 * 311 - 32 + 1);
}

TEST_F(TemplateCustomScreen, RunsOffTheFrameAreCut) {
    templateShape_line(frame, -20, 100, 400, 100);
    templateShape_line(frame, 100, -50, 100, 300);
    templateShape_line(frame, -10, -10, 400, 300);  // neither horizontal nor vertical
    EXPECT_EQ(count(0, 391, 1280, 16, kRed), 1280 * 16);
    EXPECT_EQ(count(392, 0, 16, 960, kRed), 16 * 960);
    EXPECT_GT(count(600, 440, 40, 60, kRed), 0);
}

TEST_F(TemplateCustomScreen, UseStartsTheRunWithTheShape) {
    model.screenCodeHistory = {3, 25};
    model.templatePattern.points[2] = 50;
    model.templateCurve[30] = 50;
    auto screen = ecpp::makeShared<TemplateCustom>(model);
    shape().points[19] = 180;
    model.calls.clear();
    screen->use();

    EXPECT_EQ(model.templatePattern.count, 20);
    EXPECT_EQ(model.templatePattern.points[2], 0);
    EXPECT_EQ(model.templatePattern.points[19], 180);
    EXPECT_EQ(model.templateCurve[30], 0);
    EXPECT_EQ(model.templateCurve[244], 180);  // the first sample of point 20
    EXPECT_EQ(model.templateCurve[243], 0);
    EXPECT_EQ(model.templateTrials, 5);
    EXPECT_EQ(model.templateLineWidth, 5);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{3, 25, 3}));
    auto session = model.currentScreen<SessionScreen>();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->title, model.getLockedItems(11));
    ASSERT_EQ(model.calls.size(), 22u);
    EXPECT_EQ(model.calls[0], "setTemplateCustomPattern 0 20");
    EXPECT_EQ(model.calls[20], "setTemplateCustomPattern 20 180");
}

TEST_F(TemplateCustomScreen, TheHeaderBarGoesBackToTheScreenBelow) {
    const auto below = model.currentScreen();
    auto screen = open(ecpp::makeShared<TemplateCustom>(model));
    model.screenCodeHistory = {3, 25};
    dispatchTap(*screen, 50, 64);  // on the bar's arrow
    screen->runAllDeferred();
    settle();
    EXPECT_EQ(model.currentScreen(), below);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{3, 25}));
}

TEST_F(TemplateCustomScreen, StateTextIsTheSdCardFlag) {
    auto screen = ecpp::makeShared<TemplateCustom>(model);
    EXPECT_TRUE(screen->deserialize("1"));
    EXPECT_EQ(screen->serialize(), "1");
    EXPECT_TRUE(screen->deserialize("0"));
    EXPECT_EQ(screen->serialize(), "0");
}

}  // namespace
