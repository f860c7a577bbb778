#pragma once
// A frame test on a clock the test moves, with touches made as the touch input makes them from
// the pointer and dispatched to one item the way a screen dispatches the turn's event.

#include <gtest/gtest.h>

#include <cstdint>

#include "ecpp/item.h"
#include "frame_fixture.h"
#include "gfx/clock.h"
#include "host/touch_input.h"
#include "tests/ecpp/fake_clock.h"

class TouchFrameTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        testclock::now = 1000;
        clock_setTickSource(testclock::read);
        ti_init();
        disableMouseInteraction = false;
    }
    void TearDown() override {
        ti_init();
        clock_setTickSource(nullptr);
        FrameTest::TearDown();
    }

    static void advance(uint32_t ms) { testclock::now += ms; }

    // The turn's touch event for a pointer at (x, y), held down or not, handed to `item`.
    static void touch(ecpp::Item& item, bool down, int x, int y) {
        HostPointerState pointer;
        pointer.mouseWindowX = x;
        pointer.mouseWindowY = y;
        pointer.mouseButtons = down ? 1u : 0u;
        ti_event ev{};
        ti_getEventFrom(&ev, pointer);
        if (const ti_event* last = ti_lastEvent()) {
            const ti_event copy = *last;
            item.handleEvent(copy);
        }
    }
    static void press(ecpp::Item& item, int x, int y) { touch(item, true, x, y); }
    static void release(ecpp::Item& item) { touch(item, false, 0, 0); }
};
