// The simulator's built-in demonstration as the mirror takes it: the device's state in the
// synchronisation answer, then the screens of the mirror's story in order, on the script's own
// clock, with a live EMG graph that keeps moving across its threshold; and `clock now`, the
// device's clock of the moment in local time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "protocol/device_state.h"
#include "tests/devsim/mirror_decoding.h"
#include "tools/devsim/demo_script.h"
#include "tools/devsim/device_script.h"

namespace {

// Runs the test in a time zone three hours east of UTC, so that the local clock the device
// reports can be told from UTC; the zone the test found is put back.
class Demonstration : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* zone = std::getenv("TZ")) {
            savedZone_ = zone;
        }
        setenv("TZ", "EAST-3", 1);
        tzset();
        devsim_test::resetDecoder();
    }
    void TearDown() override {
        if (savedZone_) {
            setenv("TZ", savedZone_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    static uint32_t localNow() { return uint32_t(std::time(nullptr) + 3 * 3600); }

private:
    std::optional<std::string> savedZone_;
};

// The records of a section as the mirror decodes them, with the script time at which each went.
struct Sent {
    uint32_t atMs;
    kqdev_event event;
    uint32_t codedLastUsed;  // the device state record after the record was taken
    uint32_t emgTenths;      // channel 1
    uint32_t threshold;      // channel 1, whole units
};

std::vector<Sent> play(const std::vector<ScriptStep>& steps, uint32_t& totalMs) {
    std::vector<Sent> sent;
    totalMs = 0;
    for (const ScriptStep& step : steps) {
        if (step.kind == ScriptStepKind::wait) {
            totalMs += step.waitMs;
            continue;
        }
        for (const kqdev_event& event : devsim_test::decode(devsim_resolve_step(step).bytes)) {
            sent.push_back({totalMs, event, kqdev.coded_last_used, kqdev.emg_a_tenths, kqdev.r01_word});
        }
    }
    return sent;
}

bool isScreen(const kqdev_event& event) {
    return event.data[0] == 0x76;
}

TEST_F(Demonstration, TellsTheMirrorsStoryInAboutTwoMinutes) {
    const DeviceScript script = devsim_parse_script(devsim_builtin_script(true));

    // The device: today's clock, a charged battery, every programme set, a last-used programme,
    // and the home screen.
    uint32_t syncMs = 0;
    const std::vector<Sent> state = play(script.sync, syncMs);
    ASSERT_FALSE(state.empty());
    EXPECT_NEAR(double(kqdev.clock), double(localNow()), 5);
    EXPECT_EQ(kqdev.r78_percent, 100);
    EXPECT_EQ(kqdev.pset, 0x7F);
    EXPECT_NE(kqdev.coded_last_used, 0);
    EXPECT_TRUE(isScreen(state.back().event));
    EXPECT_EQ(state.back().event.data[1], 14);

    // The screens in turn: a session (24) is told by the last-used item it starts, the history
    // (31) by the day it shows (255: the summary).
    uint32_t totalMs = 0;
    const std::vector<Sent> sent = play(script.play, totalMs);
    std::vector<std::string> story;
    for (const Sent& s : sent) {
        if (!isScreen(s.event)) {
            continue;
        }
        const int code = s.event.data[1];
        std::string shown = std::to_string(code);
        if (code == 24) {
            shown += ":" + std::to_string(s.codedLastUsed);
        } else if (code == 31) {
            shown += ":" + std::to_string(s.event.data[7]);
        }
        if (story.empty() || story.back() != shown) {
            story.push_back(shown);
        }
    }
    // Home, the EMG programmes, the open display (89) and work/rest (87) sessions, the
    // statistics, the history's summary and two days, sports programme 3 (22), the settings.
    const std::vector<std::string> expected = {"14", "3",  "24:89", "24:87", "20", "31:255",
                                               "31:0", "31:1", "24:22", "19"};
    ASSERT_FALSE(story.empty());
    EXPECT_EQ(story.front(), "14");
    auto at = story.begin();
    for (const std::string& screen : expected) {
        at = std::find(at, story.end(), screen);
        ASSERT_NE(at, story.end()) << "no " << screen << " in its place in the story";
    }
    EXPECT_GE(totalMs, 100000u);
    EXPECT_LE(totalMs, 140000u);
    ASSERT_FALSE(script.play.empty());
    EXPECT_EQ(script.play.back().kind, ScriptStepKind::repeat) << "the story starts over, at home";

    // The open display's graph keeps moving for a good while, channel 1 swinging across its
    // threshold.
    const auto session = std::find_if(sent.begin(), sent.end(), [](const Sent& s) {
        return isScreen(s.event) && s.event.data[1] == 24 && s.codedLastUsed == 89;
    });
    ASSERT_NE(session, sent.end());
    const auto next = std::find_if(session + 1, sent.end(), [&](const Sent& s) { return isScreen(s.event); });
    std::vector<const Sent*> samples;
    for (auto s = session; s != next; ++s) {
        if (s->event.data[0] == 0x01 || s->event.data[0] == 0x07) {
            samples.push_back(&*s);
        }
    }
    ASSERT_GE(samples.size(), 2u);
    EXPECT_GE(samples.back()->atMs - samples.front()->atMs, 15000u);
    uint32_t longestGap = 0;
    bool above = false;
    bool below = false;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (i > 0) {
            longestGap = std::max(longestGap, samples[i]->atMs - samples[i - 1]->atMs);
        }
        above = above || samples[i]->emgTenths > samples[i]->threshold * 10;
        below = below || samples[i]->emgTenths < samples[i]->threshold * 10;
    }
    EXPECT_LE(longestGap, 50u);
    EXPECT_TRUE(above && below);
    EXPECT_NE(samples.back()->threshold, 0u);
}

// Without the demonstration, the built-in script only holds the screens' sections, for --show and
// the lines typed with --control.
TEST_F(Demonstration, LeftOutTheBuiltInScriptPlaysNothingOfItsOwn) {
    const DeviceScript script = devsim_parse_script(devsim_builtin_script(false));
    EXPECT_TRUE(script.play.empty());
    EXPECT_NE(script.screenVariants.count({24, "emgdisplay"}), 0u);
}

TEST_F(Demonstration, ClockNowIsTheLocalTimeWhenTheStepGoesOut) {
    const DeviceScript script = devsim_parse_script("clock now\n");
    ASSERT_EQ(script.play.size(), 1u);
    EXPECT_EQ(script.play[0].kind, ScriptStepKind::clockNow);
    const std::vector<kqdev_event> events = devsim_test::decode(devsim_resolve_step(script.play[0]).bytes);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NEAR(double(kqdev.clock), double(localNow()), 2);
}

}  // namespace
