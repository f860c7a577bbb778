#pragma once
// A session screen on a model that records the commands the session sends, a full frame of our
// own, a clock the test moves, a clean device record and the built-in English texts. Probe
// screens stand for the screens a session goes to, under their registry names. Shared by the
// four-channel and the one-channel screen tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ecpp/event_loop.h"
#include "gfx/clock.h"
#include "model/builtin_tables.h"
#include "model/model_language.h"
#include "model/test_dorna_manager.h"
#include "protocol/device_state.h"
#include "screens/session/session_screen.h"
#include "tests/widgets/frame_fixture.h"

namespace sessiontest {

inline uint32_t now = 0;
inline uint32_t readClock() { return now; }

class RecordingModel : public TestDornaManager {
public:
    void setThresholds(unsigned int channel1, unsigned int channel2) override {
        thresholdCalls.emplace_back(channel1, channel2);
    }
    void selectPhase(int phase) override { selectedPhases.push_back(phase); }

    std::vector<std::pair<unsigned, unsigned>> thresholdCalls;
    std::vector<int> selectedPhases;
};

// A screen a session switches or pushes to, counting how often it was built.
class Probe : public DornaScreen {
public:
    Probe(DornaManager& model, unsigned char code) : DornaScreen(model, code) { ++built; }
    static inline int built = 0;
};

// A tile's rectangle in frame pixels from its grid units of 32 pixels.
inline rect gridToPixels(rect r) {
    return rect{int16_t(r.x * 32), int16_t(r.y * 32), uint16_t(r.w * 32), uint16_t(r.h * 32)};
}

inline bool sameRect(rect a, rect b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace sessiontest

using sessiontest::gridToPixels;
using sessiontest::sameRect;

class SessionTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        sessiontest::now = 100000;
        clock_setTickSource(sessiontest::readClock);
        ecpp::globalLoop.timers.clear();
        // US English: both tables are built in.
        language_loadTables(LANGUAGE_EN_US, LANGUAGE_EN_US, model_directory, builtin_language_tables);
        for (const auto& [name, code] : {std::pair<const char*, int>{"main", 14}, {"templatesselectionscreen", 25},
                                         {"emgsettingsscreen", 5}, {"templatesettingsscreen", 27}}) {
            model.registerScreenWith<sessiontest::Probe, DornaManager&, unsigned char>(name, model,
                                                                                      static_cast<unsigned char>(code));
        }
        sessiontest::Probe::built = 0;
    }
    void TearDown() override {
        session.reset();
        model.stack.clear();
        model.current.reset();
        ecpp::globalLoop.timers.clear();
        clock_setTickSource(nullptr);
        FrameTest::TearDown();
    }

    SessionScreen::Ptr make(SessionScreen::Type type) {
        switch (type) {
        case SessionScreen::EmgDisplay:
            session = SessionScreen::createEmgDisplay(model);
            break;
        case SessionScreen::EmgWorkRest:
            session = SessionScreen::createEmgWorkRest(model);
            break;
        case SessionScreen::Ets:
            session = SessionScreen::createEts(model);
            break;
        case SessionScreen::MultiPhase:
            session = SessionScreen::createMultiPhase(model, 3, 2);
            break;
        case SessionScreen::Template:
            session = SessionScreen::createTemplate(model, 0);
            break;
        }
        return session;
    }

    // One frame as the screen manager draws it.
    void frame() {
        session->drawBackground();
        session->draw();
    }
    void screenIn() {
        session->triggerScreenIn();
        session->runAllDeferred();
    }
    // Time passes and the timers that came due run.
    void run(uint32_t ms) {
        sessiontest::now += ms;
        ecpp::globalLoop.process();
    }
    bool added(const ecpp::Item* item) const {
        return std::any_of(session->items.begin(), session->items.end(),
                           [item](const ecpp::Item::Ptr& child) { return child.get() == item; });
    }
    // The device runs a session of this programme, at phase `phase` (1-based).
    void program(std::initializer_list<uint8_t> types, int phase) {
        model.liveProgram = kqdevice_program{};
        model.liveProgram.count = uint8_t(types.size());
        int i = 0;
        for (const uint8_t t : types) {
            model.liveProgram.phases[i++].type = t;
        }
        model.livePhase = phase;
    }
    static void running(bool on) { kqdev.deviceStatus = uint8_t(on ? kqdev.deviceStatus | 1 : kqdev.deviceStatus & ~1); }
    // A multi-phase session on show, running a continuous stimulation with channel k at
    // 20 + 10 k mA, after one frame.
    void showStimulating() {
        make(SessionScreen::MultiPhase);
        screenIn();
        program({KQ_PHASE_STIM_CON}, 1);
        running(true);
        model.liveMode = 2;
        for (int k = 0; k < 4; ++k) {
            model.channels[k].value = 20 + 10 * k;
        }
        frame();
    }
    // A multi-phase session in a phase without the graph, with EMG on both channels (thresholds
    // 20 µV, channel 1 at 0 and channel 2 at 25 µV): the ball view, after one frame.
    void showBallView() {
        make(SessionScreen::MultiPhase);
        program({KQ_PHASE_STIM_SYN}, 1);
        model.liveMode = 1;
        model.liveThreshold[0] = 2000;
        model.liveThreshold[1] = 2000;
        model.channels[0].value = 0;
        model.channels[1].value = 2500;
        frame();
    }

    sessiontest::RecordingModel model;
    SessionScreen::Ptr session;
};
