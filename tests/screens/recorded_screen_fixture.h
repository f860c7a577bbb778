#pragma once
// A frame test on the test's clock over a model that writes down the device commands it is
// given, with the clock moved and the timers then due run in one step.

#include <cstdint>

#include "ecpp/event_loop.h"
#include "system_call_recorder.h"
#include "tests/widgets/touch_driver.h"

template <class Model = SystemCallRecorder>
class RecordedScreenTest : public TouchFrameTest {
protected:
    // Moves the clock on by `ms` and runs the timers that are due by then.
    static void after(uint32_t ms) {
        advance(ms);
        ecpp::globalLoop.process();
    }

    Model model;
};
