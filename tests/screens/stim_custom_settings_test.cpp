// The custom programme editor: what each kind of programme may change, the programme loaded
// from the device's slot, the state text in both directions, the phase shown when the screen
// comes in, the header bar as Done, and the phase count stored by Done and on leaving.

#include "screens/programs/stim_custom_settings.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "ecpp/object.h"
#include "model/program_catalogue.h"
#include "model/test_dorna_manager.h"
#include "protocol/device_state.h"
#include "tests/widgets/frame_fixture.h"

namespace {

// The PC model, noting what the screen makes current on leaving.
class NotingModel : public TestDornaManager {
public:
    // Records the programme and mode together with dorna_custom.count and customProgramHold as
    // they stand at the call. The test can then tell whether the count was stored and the hold
    // cleared before the programme was selected.
    void setStimProgram(int prog, int mode, bool) override {
        selected.push_back({prog, mode, dorna_custom.count, customProgramHold});
    }
    struct Selection {
        int prog, mode, count, hold;
    };
    std::vector<Selection> selected;
};

// Only the type and the phase time in seconds vary; every other argument is the same in each phase
// the tests build.
kqdevice_phase stim(int type, int seconds) {
    return kqdevice_phase_make(uint8_t(type), 10, 200, 5, 6, 8, 8, uint16_t(seconds));
}

class StimCustomSettingsTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // dorna_custom is global and the screens overwrite it, so it is saved here and restored in
        // TearDown. Otherwise one test's phases would carry into the next.
        saved = dorna_custom;
        // Home custom programme 3 (slot 22) on the device: two phases.
        kqdevice_program& slot = kqdev.programs[22];
        slot.count = 2;
        slot.phases[0] = stim(3, 600);
        slot.phases[1] = stim(4, 300);
    }
    void TearDown() override {
        dorna_custom = saved;
        FrameTest::TearDown();
    }
    // Defaults to programme 3 in mode 1 at phase 0, which reads slot 22 as filled in SetUp.
    std::shared_ptr<STIMCustomSettings> make(int programme = 3, int mode = 1, int phase = 0) {
        return ecpp::makeShared<STIMCustomSettings>(model, programme, mode, false, phase);
    }

    NotingModel model;
    kqdevice_program saved{};
};

// The preset (mode 0) shows the indicator but allows no change. The lock keeps the indicator but
// removes type changes and editing. EMG and ETS customs (16, 17) and the hand switch hide the
// indicator.
TEST_F(StimCustomSettingsTest, WhatEachKindOfProgrammeMayChange) {
    struct Case {
        const char* what;
        int programme, mode;
        bool locked;
        bool indicator, typeChange, editable;
        phase_type_change_mode_enum changeMode;
    };
    const Case cases[] = {
        {"preset", 3, 0, false, true, false, false, PHASE_CHANGE_PRESET},
        {"home custom", 3, 1, false, true, true, true, PHASE_CHANGE_HOME},
        {"home custom, locked", 3, 1, true, true, false, false, PHASE_CHANGE_HOME},
        {"EMG custom", 16, 1, false, false, false, true, PHASE_CHANGE_HOME},
        {"ETS custom, locked", 17, 1, true, false, false, false, PHASE_CHANGE_HOME},
        {"TENS", 2, 5, false, true, true, true, PHASE_CHANGE_TENS},
        {"NMES", 2, 6, false, true, true, true, PHASE_CHANGE_NMES},
        {"FES programme 12 is not fixed", 12, 7, false, true, true, true, PHASE_CHANGE_HOME},
        {"hand switch", 1, 8, false, false, false, true, PHASE_CHANGE_HAND_SWITCH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model.lockActive = c.locked;
        auto screen = make(c.programme, c.mode);
        EXPECT_EQ(screen->indicatorShown(), c.indicator);
        EXPECT_EQ(screen->parameterList->typeChangeAllowed, c.typeChange);
        // The phase boxes are expected to be editable exactly when the phase type may change.
        EXPECT_EQ(screen->phaseIndicator->phasesEditable, c.typeChange);
        EXPECT_EQ(screen->parameterList->editable, c.editable);
        EXPECT_EQ(screen->parameterList->changeMode, c.changeMode);
        EXPECT_EQ(screen->screenId, 23);
    }
}

TEST_F(StimCustomSettingsTest, LoadsTheProgrammeFromTheDeviceUnlessHeld) {
    auto screen = make();
    EXPECT_EQ(dorna_custom.count, 2);
    EXPECT_EQ(dorna_custom.phases[1].type, 4);
    // The slot holds two phases, so the entry after them is expected to have been overwritten.
    EXPECT_EQ(dorna_custom.phases[2].type, 7);  // cleared after the last phase

    // With customProgramHold set, building the screen again must not reload from the device, so
    // the 1234 edit survives.
    dorna_custom.phases[1].phaseTime = 1234;
    model.customProgramHold = 1;
    auto again = make();
    EXPECT_EQ(dorna_custom.phases[1].phaseTime, 1234);
}

// The fields are three row values, then the page, then the phase. The cases run in order on one
// screen, and each starts from the state the one before it left. So "7 8" keeps 30, and "nothing"
// is accepted and keeps everything.
TEST_F(StimCustomSettingsTest, StateTextCarriesRowValuesPageAndPhase) {
    auto screen = make();
    EXPECT_EQ(screen->serialize(), "0 0 0 0 0");
    struct Case {
        const char* text;
        std::vector<int> values;
        int page, phase;
    };
    const Case cases[] = {
        {"20 250 30 0 1", {20, 250, 30}, 0, 1},
        {"7 8", {7, 8, 30}, 0, 1},               // what is missing stays
        {"1 2 3 9 -4", {1, 2, 3}, 2, 0},         // page and phase kept within their tables
        {"1 2 3 1 77", {1, 2, 3}, 1, 4},
        {"nothing", {1, 2, 3}, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(screen->deserialize(c.text));
        const auto& values = screen->parameterList->values;
        EXPECT_EQ(std::vector<int>(values.begin(), values.end()), c.values);
        EXPECT_EQ(screen->parameterList->page, c.page);
        EXPECT_EQ(screen->phaseIndex, c.phase);
        EXPECT_EQ(screen->parameterList->phaseIndex, c.phase);
    }
    screen->deserialize("20 250 30 0 1");
    EXPECT_EQ(screen->serialize(), "20 250 30 0 1");
}

// The phase shown is one less than the live phase, kept within 0 to 4: 2 gives 1, 0 gives 0, and 9
// gives 4. Coming in also returns the list to page 0.
TEST_F(StimCustomSettingsTest, ComingInShowsTheRunningPhase) {
    struct Case {
        int livePhase, shown;
    };
    for (const Case c : {Case{2, 1}, Case{0, 0}, Case{9, 4}}) {
        SCOPED_TRACE(c.livePhase);
        auto screen = make();
        screen->parameterList->page = 1;
        model.livePhase = c.livePhase;
        screen->triggerScreenIn();
        screen->runAllDeferred();
        EXPECT_EQ(screen->phaseIndex, c.shown);
        EXPECT_EQ(screen->parameterList->phaseIndex, c.shown);
        EXPECT_EQ(screen->parameterList->page, 0);
    }
}

// Phase 2 has type 7 and phase 3 type 5, and the stored count is 2: counting stops at phase 2, so
// phase 3 is left out. Done also clears the hold, drops the last history code (22) and makes
// programme 3 in mode 1 current.
TEST_F(StimCustomSettingsTest, DoneStoresTheCountOfThePhasesInUse) {
    auto screen = make();
    dorna_custom.phases[1] = stim(4, 60);
    dorna_custom.phases[2] = stim(7, 0);
    dorna_custom.phases[3] = stim(5, 60);
    model.customProgramHold = 1;
    model.screenCodeHistory = {14, 22};
    screen->done();
    EXPECT_EQ(dorna_custom.count, 2);
    EXPECT_EQ(model.customProgramHold, 0);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14}));
    EXPECT_EQ(model.currentProgramme, 3);
    EXPECT_EQ(model.currentMode, 1);

    // Leaving stores the count before the programme becomes current; an empty second phase
    // leaves one phase whatever the first holds.
    dorna_custom.phases[0] = stim(0, 0);
    dorna_custom.phases[1] = stim(0, 0);
    model.customProgramHold = 1;
    // The leaving work runs in deferred events, so runAllDeferred is needed before selected is
    // checked.
    screen->triggerScreenOut();
    screen->runAllDeferred();
    // ASSERT ends the test before selected[0] is read when no selection was made.
    ASSERT_EQ(model.selected.size(), 1u);
    EXPECT_EQ(model.selected[0].prog, 3);
    EXPECT_EQ(model.selected[0].mode, 1);
    EXPECT_EQ(model.selected[0].count, 1);
    EXPECT_EQ(model.selected[0].hold, 0);
}

// The editor is pushed over another screen with history 14, 24. A tap on the header bar's icon
// acts as Done: it pops back to the screen below, drops 24 and sets programme 3 in mode 1.
TEST_F(StimCustomSettingsTest, TheHeaderBarIsDone) {
    auto below = ecpp::makeShared<DornaScreen>(model, 24);
    model.switchScreen(below);
    auto screen = make();
    model.pushScreen(screen);
    model.screenCodeHistory = {14, 24};
    model.currentProgramme = model.currentMode = 0;
    dispatchTap(*screen, 50, 64);  // on the bar's icon
    screen->runAllDeferred();
    EXPECT_EQ(model.currentScreen(), below);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14}));
    EXPECT_EQ(model.currentProgramme, 3);
    EXPECT_EQ(model.currentMode, 1);
}

// Programme 16 in mode 1 reads slot 35. Its phase is built with three more arguments than stim
// gives. The area where phase boxes would stand must stay fully background.
TEST_F(StimCustomSettingsTest, TheEmgProgrammeShowsItsRowsWithoutPhaseBoxes) {
    kqdevice_program& slot = kqdev.programs[35];  // the EMG custom programme
    slot.count = 1;
    slot.phases[0] = kqdevice_phase_make(1, 10, 200, 5, 6, 8, 8, 80, 6, 10, 5);
    auto screen = make(16, 1);
    screen->draw();
    EXPECT_EQ(count(460, 130, 480, 30, kBg), 480 * 30);  // no phase box below the header
    EXPECT_EQ(pixel(700, 430), 0x0861);                  // the first row's box
    EXPECT_EQ(pixel(480, 244), 0x3186);                  // the type cannot change
    EXPECT_EQ(pixel(480, 424), 0x247D);                  // the rows are editable
}

// Under the lock both the type row and the first parameter row take the grey 0x3186. Box "2"
// stands at x 600, but x 700, where a "+" would follow it, stays background.
TEST_F(StimCustomSettingsTest, UnderTheLockNothingIsEditableAndNoPhaseCanBeAdded) {
    model.lockActive = 1;
    auto screen = make();
    screen->draw();
    EXPECT_EQ(pixel(480, 244), 0x3186);
    EXPECT_EQ(pixel(480, 424), 0x3186);
    EXPECT_EQ(pixel(500 + 100 * 1, 130), 0x6B6D);  // box "2"
    EXPECT_EQ(pixel(500 + 100 * 2, 130), kBg);     // no "+"
}

}  // namespace
