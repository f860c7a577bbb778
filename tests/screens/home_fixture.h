#pragma once
// The home and lock screens on a PC model that writes down the device commands it is given, a full
// frame of our own, a clock the test moves, a clean device record and the built-in English
// texts. Probe screens stand under the registry names these screens go to. Shared by the
// four-channel and the one-channel tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "ecpp/event_loop.h"
#include "gfx/clock.h"
#include "model/builtin_tables.h"
#include "model/lock_secrets.h"
#include "model/model_language.h"
#include "model/test_dorna_manager.h"
#include "protocol/device_state.h"
#include "tests/screens/system_call_recorder.h"
#include "tests/widgets/frame_fixture.h"
#include "widgets/dorna_screen.h"

namespace hometest {

inline uint32_t now = 0;
inline uint32_t readClock() { return now; }

class RecordingModel : public SystemCallRecorder {
public:
    // How often the device was asked for `action` (value 0).
    int actionCount(kqdev_action action) const {
        return int(std::count(calls.begin(), calls.end(), "sendActionPacket " + std::to_string(int(action)) + " 0"));
    }
};

// A screen the home and lock screens switch to by name.
class Probe : public DornaScreen {
public:
    Probe(DornaManager& model, unsigned char code) : DornaScreen(model, code) {}
};

}  // namespace hometest

class HomeTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        hometest::now = 100000;
        clock_setTickSource(hometest::readClock);
        ecpp::globalLoop.timers.clear();
        // US English: the base and the programme texts are both built in.
        language_loadTables(LANGUAGE_EN_US, LANGUAGE_EN_US, model_directory, builtin_language_tables);
        for (const auto& [name, code] : {std::pair<const char*, int>{"unlockscreen", 13}, {"settings", 19},
                                         {"emggames", 6}, {"templatecustomscreen", 28}}) {
            model.registerScreenWith<hometest::Probe, DornaManager&, unsigned char>(name, model,
                                                                                   static_cast<unsigned char>(code));
        }
        unsetenv(LOCK_PASSWORD_VARIABLE);
        unsetenv(LOCK_MASTER_KEY_VARIABLE);
    }
    void TearDown() override {
        model.stack.clear();
        model.current.reset();
        unsetenv(LOCK_PASSWORD_VARIABLE);
        unsetenv(LOCK_MASTER_KEY_VARIABLE);
        ecpp::globalLoop.timers.clear();
        clock_setTickSource(nullptr);
        FrameTest::TearDown();
    }

    // Time passes and the timers that came due run, then the deferred events of the screens.
    void run(uint32_t ms) {
        hometest::now += ms;
        ecpp::globalLoop.process();
        model.runDeferred();
        for (const auto& screen : model.stack) {
            screen->runAllDeferred();
        }
    }
    // Runs `ms` in steps of 100 ms, as the application turns.
    void runFor(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 100) {
            run(100);
        }
    }
    // The screen on top of the stack, as its class, or empty.
    template <class S>
    std::shared_ptr<S> top() const {
        return model.stack.empty() ? nullptr : std::dynamic_pointer_cast<S>(model.stack.back());
    }
    // All programmes of every mode in the lock set, or none.
    void lockSetAll(bool on) {
        for (bool& flag : model.lockPrograms) {
            flag = on;
        }
    }

    hometest::RecordingModel model;
};
