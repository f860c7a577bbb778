/*
 * Drives the touch translation with made-up pointer snapshots and checks the events it yields.
 * mouseAt builds a window-and-mouse snapshot, the fixture resets the module's state and the global
 * disableMouseInteraction around each test, and next feeds one snapshot to ti_getEventFrom. The
 * mapping table pins how window positions pass through the letterbox onto frame coordinates.
 * runSequence replays several turns against one shared state, because each event depends on the
 * turns before it. A contact needs a pressed button or finger and a frame position other than the
 * origin.
 */
#include "host/touch_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sets mouseButtons to 1 for the left button and to 0 for none; every field not set here keeps its
// default from HostPointerState.
HostPointerState mouseAt(int windowW, int windowH, int x, int y, bool leftButton = true) {
    HostPointerState p;
    p.windowExists = true;
    p.windowWidth = windowW;
    p.windowHeight = windowH;
    p.mouseWindowX = x;
    p.mouseWindowY = y;
    p.mouseButtons = leftButton ? 1u : 0u;
    return p;
}

class TouchInput : public testing::Test {
protected:
    // ti_init clears any contact carried over from earlier turns, and disableMouseInteraction is a
    // global flag, so both are reset on entry and exit so no test sees another's leftovers.
    void SetUp() override {
        ti_init();
        disableMouseInteraction = false;
    }
    void TearDown() override {
        ti_init();
        disableMouseInteraction = false;
    }
    // The event is value-initialised first, so any field the call leaves alone reads as zero.
    ti_event next(const HostPointerState& p) {
        ti_event ev{};
        ti_getEventFrom(&ev, p);
        return ev;
    }
};

// One window size and mouse position, whether it should count as contact, and the frame position
// expected; a case without contact expects -1, -1.
struct MappingCase {
    int windowW, windowH;
    int mouseX, mouseY;
    bool contact;
    int frameX, frameY;
};

// Each case restarts with ti_init, so every contact is a fresh press. Worked example: a 1600x960
// window shows a 1280-wide picture with 160 on each side, so mouse x 800 becomes 800 - 160 = 640.
// Positions in the bars are not clamped: x 100 gives -60 and x 1500 gives 1340.
TEST_F(TouchInput, WindowSizesTimesPointerPositions) {
    const MappingCase cases[] = {
        // 1280x960 is just narrower than the renderer's 4:3, so 959 rows carry the frame.
        {1280, 960, 640, 480, true, 640, 480},
        {1280, 960, 1279, 959, true, 1279, 960},
        {1280, 960, 1, 0, true, 1, 0},
        {1280, 960, 0, 0, false, -1, -1},  // the top-left corner counts as no contact
        // Wider: black bars of 160 on both sides.
        {1600, 960, 160, 100, true, 0, 100},
        {1600, 960, 100, 100, true, -60, 100},
        {1600, 960, 800, 480, true, 640, 480},
        {1600, 960, 1439, 959, true, 1279, 959},
        {1600, 960, 1500, 10, true, 1340, 10},
        // Taller: bars of 120 above and below, content 1280x959.
        {1280, 1200, 640, 120, true, 640, 0},
        {1280, 1200, 640, 600, true, 640, 480},
        {1280, 1200, 640, 20, true, 640, -100},
        {1280, 1200, 0, 120, false, -1, -1},
        // Half size: everything doubles.
        {640, 480, 320, 240, true, 640, 481},
        // No area to map from.
        {0, 0, 10, 10, false, -1, -1},
        {1280, 0, 10, 10, false, -1, -1},
        {1, 960, 0, 10, false, -1, -1},
    };
    for (const MappingCase& c : cases) {
        ti_init();
        const ti_event ev = next(mouseAt(c.windowW, c.windowH, c.mouseX, c.mouseY));
        SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH << " at " << c.mouseX << "," << c.mouseY);
        EXPECT_EQ(ev.type, c.contact ? TI_PRESSED : TI_NONE);
        EXPECT_EQ(ev.x, c.frameX);
        EXPECT_EQ(ev.y, c.frameY);
        // The mouse path leaves tag at 0 in every case.
        EXPECT_EQ(ev.tag, 0);
    }
}

// The finger's coordinates are fractions applied straight to the 1280x960 frame without removing
// the bars: 0.25 x 1280 = 320 and 0.5 x 960 = 480. The mouse at 800,480 would give 640,480, so the
// finger's position is the one reported.
TEST_F(TouchInput, FingerDecidesOverTheMouseWithoutLetterbox) {
    HostPointerState p = mouseAt(1600, 960, 800, 480);
    p.touchState = 1;
    p.touchX = 0.25f;
    p.touchY = 0.5f;
    const ti_event ev = next(p);
    EXPECT_EQ(ev.type, TI_PRESSED);
    EXPECT_EQ(ev.x, 320);
    EXPECT_EQ(ev.y, 480);
    // Without the mouse button, the finger alone still makes contact.
    p.mouseButtons = 0;
    EXPECT_EQ(next(p).type, TI_HELD);
}

// With windowExists false, the mouse position is used unchanged, and the 0x0 size, which otherwise
// means no contact, plays no part.
TEST_F(TouchInput, BeforeTheWindowExistsThePositionIsTakenAsItIs) {
    HostPointerState p = mouseAt(0, 0, 300, 200);
    p.windowExists = false;
    const ti_event ev = next(p);
    EXPECT_EQ(ev.type, TI_PRESSED);
    EXPECT_EQ(ev.x, 300);
    EXPECT_EQ(ev.y, 200);
}

// Positions are reduced modulo 65536: 65543 keeps 7 and 65536 becomes 0.
TEST_F(TouchInput, PositionsAreCutTo16Bits) {
    HostPointerState p;
    p.windowExists = false;
    p.mouseButtons = 1;
    p.mouseWindowX = 65536 + 7;
    p.mouseWindowY = 65536;  // cut to 0, but x is not 0: still a contact
    const ti_event ev = next(p);
    EXPECT_EQ(ev.type, TI_PRESSED);
    EXPECT_EQ(ev.x, 7);
    EXPECT_EQ(ev.y, 0);
}

// One turn of a contact sequence: the pointer (nullptr = released), an action after the turn,
// and the event expected.
enum class After { nothing, invalidate, disable, enable };
// down is the left-button state; x and y are positions in a 1280x960 window, where the values used
// here come out unchanged; evX and evY are the position the event should report.
struct Turn {
    bool down;
    int x, y;
    After after;
    ti_eventType type;
    int evX, evY;
};

// Resets the state itself, because every sequence must start with no contact.
void runSequence(const std::vector<Turn>& turns) {
    ti_init();
    disableMouseInteraction = false;
    int i = 0;
    for (const Turn& t : turns) {
        ti_event ev{};
        ti_getEventFrom(&ev, mouseAt(1280, 960, t.x, t.y, t.down));
        SCOPED_TRACE(testing::Message() << "turn " << i++);
        EXPECT_EQ(ev.type, t.type);
        EXPECT_EQ(ev.x, t.evX);
        EXPECT_EQ(ev.y, t.evY);
        // ti_lastEvent must be null exactly when the turn gave TI_NONE, and must otherwise point
        // at an event of the same type.
        const ti_event* last = ti_lastEvent();
        if (t.type == TI_NONE) {
            EXPECT_EQ(last, nullptr);
        } else {
            ASSERT_NE(last, nullptr);
            EXPECT_EQ(last->type, t.type);
        }
        // Actions run after the checks, so their effect shows on the following turn. Invalidation
        // must also change the stored last event to TI_INVALIDATED at once.
        switch (t.after) {
        case After::invalidate:
            ti_invalidateLast();
            ASSERT_NE(ti_lastEvent(), nullptr);
            EXPECT_EQ(ti_lastEvent()->type, TI_INVALIDATED);
            break;
        case After::disable: disableMouseInteraction = true; break;
        case After::enable: disableMouseInteraction = false; break;
        case After::nothing: break;
        }
    }
    // Cleared again in case a sequence ended while interaction was disabled.
    disableMouseInteraction = false;
}

// After the release, an idle turn gives TI_NONE, and the next button-down starts over with
// TI_PRESSED.
TEST_F(TouchInput, PressHoldRelease) {
    runSequence({
        {false, 10, 10, After::nothing, TI_NONE, -1, -1},
        {true, 100, 200, After::nothing, TI_PRESSED, 100, 200},
        {true, 110, 200, After::nothing, TI_HELD, 110, 200},
        {true, 120, 201, After::nothing, TI_HELD, 120, 201},
        {false, 500, 500, After::nothing, TI_RELEASED, 120, 201},  // release carries the last position
        {false, 500, 500, After::nothing, TI_NONE, -1, -1},
        {true, 300, 300, After::nothing, TI_PRESSED, 300, 300},
    });
}

// Once invalidated, a held contact keeps reporting TI_INVALIDATED at its current position. Its end
// gives TI_NONE instead of TI_RELEASED, and the next press is an ordinary TI_PRESSED.
TEST_F(TouchInput, InvalidatedContactEndsWithoutARelease) {
    runSequence({
        {true, 100, 100, After::nothing, TI_PRESSED, 100, 100},
        {true, 150, 100, After::invalidate, TI_HELD, 150, 100},
        {true, 200, 100, After::nothing, TI_INVALIDATED, 200, 100},
        {true, 250, 100, After::nothing, TI_INVALIDATED, 250, 100},
        {false, 250, 100, After::nothing, TI_NONE, -1, -1},
        {true, 10, 10, After::nothing, TI_PRESSED, 10, 10},
    });
}

// Disabling mid-contact turns the next turn into TI_RELEASED at 120,100 even with the button still
// down. While disabled the pointer gives TI_NONE, and after enabling, the held button counts as a
// new press.
TEST_F(TouchInput, DisablingDuringAContactReleasesItAtTheLastPosition) {
    runSequence({
        {true, 100, 100, After::nothing, TI_PRESSED, 100, 100},
        {true, 120, 100, After::disable, TI_HELD, 120, 100},
        {true, 140, 100, After::nothing, TI_RELEASED, 120, 100},
        {true, 160, 100, After::enable, TI_NONE, -1, -1},
        {true, 180, 100, After::nothing, TI_PRESSED, 180, 100},
    });
}

// Moving to frame 0,0 with the button held counts as lifting it, so the contact ends at its
// previous position.
TEST_F(TouchInput, ContactAtTheFrameOriginEndsTheContact) {
    runSequence({
        {true, 5, 5, After::nothing, TI_PRESSED, 5, 5},
        {true, 0, 0, After::nothing, TI_RELEASED, 5, 5},
    });
}

}  // namespace
