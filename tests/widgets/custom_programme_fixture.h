#pragma once
// A touch frame test on the shared custom programme record: each test starts from a programme of
// one STIM CON phase of 600 s in `dorna_custom` and leaves the record as it found it.

#include "model/dorna_manager.h"
#include "model/program_catalogue.h"
#include "touch_driver.h"

class CustomProgrammeTest : public TouchFrameTest {
protected:
    void SetUp() override {
        TouchFrameTest::SetUp();
        saved = dorna_custom;
        dorna_custom = kqdevice_program{};
        dorna_custom.count = 1;
        dorna_custom.phases[0] = kqdevice_phase_make(3, 10, 200, 0, 0, 0, 0, 600);
    }
    void TearDown() override {
        dorna_custom = saved;
        TouchFrameTest::TearDown();
    }

    DornaManager model;

private:
    kqdevice_program saved{};
};
