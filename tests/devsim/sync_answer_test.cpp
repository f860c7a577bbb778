// The simulated device's answer to a synchronisation, as the mirror decodes it: the device's
// state (the script's [sync] section), then its programmes and settings and the screen it shows
// now, then "done". They are the last records of theirs (of each programme slot) played while the
// device was present, whichever part of the script played them; before there is one, the [sync]
// section's own.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "protocol/device_state.h"
#include "tests/devsim/mirror_decoding.h"
#include "tools/devsim/device_script.h"
#include "tools/devsim/scripted_device.h"

namespace {

using namespace std::chrono_literals;
using Clock = ScriptedDevice::Clock;

// The part a role plays, in miniature: the device is there from the start and comes and goes
// with the script's connect and disconnect; what it sends while there reaches the mirror.
struct MiniatureRole {
    bool present = true;
    std::vector<uint8_t> sent;
    int answers = 0;

    bool step(const ScriptStep& step) {
        if (step.kind == ScriptStepKind::connect || step.kind == ScriptStepKind::disconnect) {
            present = step.kind == ScriptStepKind::connect;
        } else if (present && step.kind == ScriptStepKind::bytes) {
            sent.insert(sent.end(), step.bytes.begin(), step.bytes.end());
        }
        return present;
    }
};

const std::string kDone = "63";
const std::string kState = "66";

// A device of the script and options given, played against a miniature role.
class AnsweringDevice : public testing::Test {
protected:
    void SetUp() override {
        devsim_test::resetDecoder();
        ASSERT_EQ(pipe2(control_, O_CLOEXEC), 0);
        options_.controlInput = control_[0];
    }

    // The reader thread of the control input keeps its end; closing ours ends it.
    void TearDown() override { ::close(control_[1]); }

    void run(ScriptedDevice& device) {
        device.run([this](const ScriptStep& step) { return role_.step(step); },
                   [this](const std::vector<uint8_t>& done) {
                       role_.sent.insert(role_.sent.end(), done.begin(), done.end());
                       ++role_.answers;
                   });
    }

    // Plays on until nothing is due any more.
    void settle(ScriptedDevice& device) {
        const Clock::time_point end = Clock::now() + 10s;
        while (Clock::now() < end) {
            run(device);
            if (device.nextDue(Clock::time_point::max()) == Clock::time_point::max()) {
                return;
            }
            std::this_thread::sleep_for(1ms);
        }
        FAIL() << "the device still plays after 10 s";
    }

    // The records of the answer to one more request, up to its "done"; what follows it is
    // played too.
    std::vector<std::string> answer(ScriptedDevice& device) {
        role_.sent.clear();
        const int answers = role_.answers;
        device.syncRequested(true);
        settle(device);
        EXPECT_EQ(role_.answers, answers + 1);
        std::vector<std::string> out = devsim_test::recordTexts(role_.sent);
        const auto done = std::find(out.begin(), out.end(), kDone);
        out.erase(done == out.end() ? done : done + 1, out.end());
        return out;
    }

    // Plays a control line and whatever it starts.
    void type(ScriptedDevice& device, const std::string& line) {
        const std::string text = line + "\n";
        ASSERT_EQ(::write(control_[1], text.data(), text.size()), ssize_t(text.size()));
        pollfd waiter{device.controlSignal(), POLLIN, 0};
        ASSERT_EQ(::poll(&waiter, 1, 5000), 1) << line;
        settle(device);
    }

    int control_[2] = {-1, -1};
    SimOptions options_;
    MiniatureRole role_;
};

// Before the device has shown anything, the [sync] section is the answer as it stands.
TEST_F(AnsweringDevice, TheFirstAnswerIsTheSyncSectionAsItStands) {
    const DeviceScript script = devsim_parse_script("[sync]\nscreen 14\nstate 0\n[play]\n");
    ScriptedDevice device(options_, script);
    device.begin();
    EXPECT_EQ(answer(device), (std::vector<std::string>{"76 0E 00 00 00 00 00 00 00 00 00 00", kState, kDone}));
}

// The settings the device has: the last settings record it played while there, in place of the
// [sync] section's.
TEST_F(AnsweringDevice, CarriesTheSettingsLastSent) {
    const DeviceScript script = devsim_parse_script(
        "[sync]\nsettings 0 Unit\nstate 0\n[play]\npset 0x59\nlastused 7\ndisconnect\npset 0x11\nconnect\n");
    ScriptedDevice device(options_, script);
    device.begin();
    EXPECT_EQ(answer(device), (std::vector<std::string>{"C5", kState, kDone}));
    EXPECT_EQ(answer(device), (std::vector<std::string>{kState, "C5", kDone}));
    EXPECT_EQ(kqdev.pset, 0x59);
    EXPECT_EQ(kqdev.coded_last_used, 7);
}

// Every programme the device holds is part of its state, with its settings: each slot's last
// record stays in the answer, whatever record of another slot came after it.
TEST_F(AnsweringDevice, CarriesEveryProgrammeAndTheSettingsLastSent) {
    const std::string phase = " 04002D00DC00060A0606B004000300000000";
    const DeviceScript script = devsim_parse_script("[sync]\nsettings 0 Unit\nprogramme 2" + phase +
                                                    "\nstate 0\n[play]\nprogramme 5" + phase + phase +
                                                    "\npset 0x59\n");
    ScriptedDevice device(options_, script);
    device.begin();
    (void)answer(device);
    devsim_test::resetDecoder();
    EXPECT_EQ(answer(device), (std::vector<std::string>{kState, "C5", "C5", "C5", kDone}));
    EXPECT_EQ(kqdev.programs[2].count, 1);
    EXPECT_EQ(kqdev.programs[5].count, 2);
    EXPECT_EQ(kqdev.pset, 0x59);
}

struct Case {
    const char* name;
    const char* script;
    std::vector<const char*> shows;     // --show: shown after every answer
    std::vector<const char*> control;   // --control: lines played after the first answer
    std::vector<std::string> answer;    // the second answer's records
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class SyncAnswer : public AnsweringDevice, public testing::WithParamInterface<Case> {};

TEST_P(SyncAnswer, CarriesTheScreenShownLast) {
    DeviceScript script = devsim_parse_script(GetParam().script);
    for (const char* name : GetParam().shows) {
        const auto [code, variant] = devsim_parse_screen_name(name);
        for (const ScriptStep& step : devsim_show_screen(script, code, variant)) {
            script.afterSync.push_back(step);
        }
    }
    options_.control = !GetParam().control.empty();
    ScriptedDevice device(options_, script);
    device.begin();
    (void)answer(device);
    for (const char* line : GetParam().control) {
        type(device, line);
    }
    EXPECT_EQ(answer(device), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Script, SyncAnswer,
    testing::Values(
        Case{"NothingShown", "[sync]\nstate 0\n[play]\n", {}, {}, {kState, kDone}},
        // Shown by the answer before, the section's screen is the one shown: named once, after
        // the state.
        Case{"TheSyncSectionsScreen", "[sync]\nscreen 14\nstate 0\n[play]\n", {}, {},
             {kState, "76 0E 00 00 00 00 00 00 00 00 00 00", kDone}},
        Case{"ThePlaySectionsLastInPlaceOfTheSyncSectionsScreen",
             "[sync]\nscreen 14\nstate 0\n[play]\nscreen 19\nscreen 25 1 2 args 3 4\nstate 1\n", {}, {},
             {kState, "76 19 03 04 00 00 01 02 00 00 00 00", kDone}},
        // The same code again only sets the parameters: the screen keeps the arguments it was
        // built with.
        Case{"TheArgumentsTheScreenWasBroughtUpWith",
             "[sync]\nstate 0\n[play]\nframe 76 07 00 06 00 01 00 00 00 00 00 00\nscreen 7 3\n", {}, {},
             {kState, "76 07 00 06 00 01 03 00 00 00 00 00", kDone}},
        Case{"TheArgumentsOfItsLastComing", "[sync]\nstate 0\n[play]\nscreen 18 args 0 3\nscreen 19\nscreen 18 1\n",
             {}, {}, {kState, "76 12 00 00 00 00 01 00 00 00 00 00", kDone}},
        Case{"AChangeScreenRecordWrittenAsAFrame",
             "[sync]\nstate 0\n[play]\nscreen 19\nframe 76 1F 00 00 00 00 07 00 00 00 00 00\n", {}, {},
             {kState, "76 1F 00 00 00 00 07 00 00 00 00 00", kDone}},
        // Of a [screen] section, the change-screen record alone: the rest is not the device's
        // state.
        Case{"TheScreenOfASectionShown",
             "[sync]\nstate 0\n[screen 20]\nrecord 1E 00 18 03 05\nscreen 20 2\n[play]\nshow 20\n", {}, {},
             {kState, "76 14 00 00 00 00 02 00 00 00 00 00", kDone}},
        Case{"WhatFollowsEveryAnswer", "[sync]\nstate 0\n[play]\n", {"19"}, {},
             {kState, "76 13 00 00 00 00 00 00 00 00 00 00", kDone}},
        Case{"AControlLinesShow", "[sync]\nstate 0\n[play]\n", {}, {"show 25"},
             {kState, "76 19 00 00 00 00 00 00 00 00 00 00", kDone}},
        Case{"AControlLinesScreenAfterAShow", "[sync]\nstate 0\n[play]\n", {}, {"show 25", "screen 31 0 255"},
             {kState, "76 1F 00 00 00 00 00 FF 00 00 00 00", kDone}},
        Case{"AControlLinesFrame", "[sync]\nstate 0\n[play]\n", {}, {"frame 76 0C 00 00 00 00 01 00 00 00 00 00"},
             {kState, "76 0C 00 00 00 00 01 00 00 00 00 00", kDone}},
        // What the device would have shown while away never reached a mirror.
        Case{"NotWhatWasPlayedWhileAway",
             "[sync]\nstate 0\n[play]\nscreen 19\ndisconnect\nscreen 25\nframe 76 1F 00 00 00 00 00 00 00 00 00 00\n"
             "connect\n",
             {}, {}, {kState, "76 13 00 00 00 00 00 00 00 00 00 00", kDone}},
        Case{"NotAControlLinesPlayedWhileAway", "[sync]\nstate 0\n[play]\nscreen 19\n", {},
             {"disconnect", "show 25", "connect"}, {kState, "76 13 00 00 00 00 00 00 00 00 00 00", kDone}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
