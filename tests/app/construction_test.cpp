// The application as built: first screen, flags, preset, custom programme list, turn copies.

#include <cstring>

#include "protocol/gf_variables.h"
#include "tests/app/app_fixture.h"

TEST_F(AppTest, ConstructionAppliesPresetAndListsCustomProgrammes) {
    kqdev.pset = 0x05;
    makeApp();
    TestDornaManager& model = app->model;
    EXPECT_TRUE(app->needSync);
    EXPECT_FALSE(app->lastConnected);
    EXPECT_EQ(model.parent, app.get());
    EXPECT_EQ(model.frameRate, 50);
    EXPECT_EQ(model.currentPhase, 1);
    // The preset byte 0x05 has bits 0 and 2 set, so only presetSets[0] and presetSets[2] are
    // expected to be true.
    const bool expectedSets[8] = {true, false, true, false, false, false, false, false};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(model.presetSets[i], expectedSets[i]) << i;
    }
    // The list holds ten entries, all in group 3. Entry i is numbered i and named by
    // getCustomProgramName(20 + i, ...), so entry 0 takes name 20 and entry 9 takes name 29.
    ASSERT_EQ(model.customQuorlinPrograms.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const auto& entry = model.customQuorlinPrograms[size_t(i)];
        EXPECT_EQ(entry.number, i);
        EXPECT_EQ(entry.group, 3);
        EXPECT_EQ(entry.name, model.getCustomProgramName(20 + i, true, false, false));
        EXPECT_FALSE(entry.name.empty());
    }
    // The model's clock must read its time through timeFromKqdev.
    EXPECT_EQ(model.clock.timeSource, &timeFromKqdev);
}

TEST_F(AppTest, EveryTurnCopiesTheDeviceState) {
    makeApp();
    connect();
    TestDornaManager& model = app->model;
    // Each mask word holds 32 flags. Bits 0 and 2 of word 0 set flags 0 and 2, and bit 31 of word
    // 3 sets flag 3 * 32 + 31 = 127.
    kqdev.lock_masks[0] = 0x00000005u;
    kqdev.lock_masks[3] = 0x80000000u;
    // A status of 0x30 gives startBlocked 1 and thresholdMode 1. The later status of 0 clears
    // startBlocked.
    kqdev.status = 0x30;
    kqdev.r08_p7 = 7;
    kqdev.r08_p8 = 8;
    kqdev.r08_p5 = 5;
    kqdev.r03_word = 300;
    kqdev.segment_time = 61;
    kqdev.total_time = 1200;
    // Each threshold is its device word times ten, so 45 becomes 450 and 67 becomes 670.
    kqdev.r01_word = 45;
    kqdev.r07_word = 67;
    kqdev.r0c_p5 = 1;
    kqdev.phase_hi = 3;
    kqdev.level_raw = 9;
    kqdev.lock_active = 1;
    kqdev.r78_percent = 80;
    kqdev.power_bits = 0;
    turn();
    EXPECT_TRUE(model.lockFlags[0]);
    EXPECT_FALSE(model.lockFlags[1]);
    EXPECT_TRUE(model.lockFlags[2]);
    EXPECT_FALSE(model.lockFlags[32]);
    EXPECT_TRUE(model.lockFlags[127]);
    EXPECT_FALSE(model.lockFlags[126]);
    EXPECT_EQ(model.startBlocked, 1);
    EXPECT_EQ(model.thresholdMode, 1);
    // deviceValues keeps the order p7, p8, p5, then the word at 0x03.
    const uint16_t values[4] = {7, 8, 5, 300};
    EXPECT_EQ(std::memcmp(model.deviceValues, values, sizeof values), 0);
    EXPECT_EQ(model.sessionTime, 61);
    EXPECT_EQ(model.remainingSeconds, 1200);
    EXPECT_EQ(model.thresholds[0], 450u);
    EXPECT_EQ(model.thresholds[1], 670u);
    EXPECT_TRUE(model.extendedStatus);
    EXPECT_EQ(model.currentPhase, 3);
    EXPECT_EQ(model.auxStatus, 9);
    EXPECT_EQ(model.deviceLocked, 1);
    EXPECT_EQ(model.batteryLevel, 80);
    EXPECT_EQ(model.charging, 0);

    // The charger: the gauge waits 2 s, then shows the step reached.
    kqdev.power_bits = 0x08;
    // Power bit 0x08 sets charging, but the gauge keeps the 80 it held before.
    kqdev.r78_percent = 72;
    kqdev.status = 0;
    turn();
    EXPECT_EQ(model.charging, 1);
    EXPECT_EQ(model.startBlocked, 0);
    EXPECT_EQ(model.batteryLevel, 80);
    kqdev.r78_percent = 96;
    // 1990 ms is just short of the 2 s wait. The following turn crosses it, and 96 % is shown as
    // the step 100.
    runFor(1990);
    EXPECT_EQ(model.batteryLevel, 80);
    turn();
    EXPECT_EQ(model.batteryLevel, 100);
}

// Whatever the registry holds is a screen of the table, and the screen it builds carries the
// table's code for its name.
TEST_F(AppTest, EveryRegisteredScreenCarriesTheCodeOfItsName) {
    // The application is built directly, without makeApp, and its registry is already filled.
    app = std::make_unique<TestUIApplication>();
    ASSERT_FALSE(app->model.registry.empty());
    EXPECT_EQ(app->model.registry.count(SCREEN_NO_CONNECTION.name), 1u);
    for (const auto& entry : app->model.registry) {
        const std::string& name = entry.first;
        SCOPED_TRACE(name);
        // Every registered name must have a non-negative code in the table. The screen built for
        // it must carry that code as screenId and the same name.
        const int code = screen_codeOfName(name.c_str());
        ASSERT_GE(code, 0);
        auto screen = std::dynamic_pointer_cast<DornaScreen>(app->model.createScreenByName(name));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->screenId, code);
        EXPECT_EQ(screen->name, name);
    }
}
