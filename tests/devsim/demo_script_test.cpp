// The simulator's built-in demonstration as the mirror takes it: the device's state in the
// synchronisation answer, then the screens of the mirror's story in order, on the script's own
// clock, with a live EMG graph that keeps moving across its threshold and sessions whose clocks
// count down every second; every round the same as the first; and `clock now`, the device's
// clock of the moment in local time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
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

// The records of a section as the mirror decodes them, with the script time at which each went
// and the device state record once the step that sent it has been taken whole (a step's bytes go
// out at once).
struct Sent {
    uint32_t atMs;
    kqdev_event event;
    uint32_t codedLastUsed;
    uint32_t emgTenths;    // channel 1
    uint32_t threshold;    // channel 1, in the device's words
    uint16_t sessionLeft;  // s
    uint16_t phaseLeft;    // s
    uint8_t phase;
    uint8_t cyclesTotal;
    uint8_t cyclesLeft;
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
            sent.push_back({totalMs, event, kqdev.coded_last_used, kqdev.emg_a_tenths, kqdev.r01_word,
                            kqdev.total_time, kqdev.segment_time, kqdev.phase_hi, kqdev.cyclesTotal,
                            kqdev.cyclesLeft});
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
        if (s->event.data[0] >= 0x01 && s->event.data[0] <= 0x07) {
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

// Each session shows its own time left from its first frame, and a device's count: one second
// later the session's and the phase's time left are one less, all through the scene. A phase
// with work/rest cycles shows how many it has and counts them on: all of them still to run as
// the session starts, one fewer as each cycle's work and rest periods pass. The session screen is
// built with the values of the records that came before it; the second round shows the same as
// the first, whatever the first left.
TEST_F(Demonstration, SessionsCountTheirTimeAndCyclesDown) {
    const DeviceScript script = devsim_parse_script(devsim_builtin_script(true));
    const struct {
        uint32_t codedLastUsed;
        uint16_t sessionLeft, phaseLeft;  // s, as the session starts
        uint32_t seconds;                 // how long it plays
        uint8_t cycles;                   // of its phase
        uint32_t cycleSeconds;            // a work and a rest period
    } sessions[] = {{89, 300, 300, 24, 0, 0}, {87, 600, 600, 20, 60, 10}, {22, 250, 150, 18, 0, 0}};
    for (int round = 1; round <= 2; ++round) {
        uint32_t totalMs = 0;
        const std::vector<Sent> sent = play(script.play, totalMs);
        for (const auto& session : sessions) {
            SCOPED_TRACE("round " + std::to_string(round) + ", session of last-used item " +
                         std::to_string(session.codedLastUsed));
            const auto start = std::find_if(sent.begin(), sent.end(), [&](const Sent& s) {
                return isScreen(s.event) && s.event.data[1] == 24 && s.codedLastUsed == session.codedLastUsed;
            });
            ASSERT_NE(start, sent.end());
            EXPECT_EQ(start->phase, 1) << "in its first phase";
            EXPECT_EQ(start->sessionLeft, session.sessionLeft);
            EXPECT_EQ(start->phaseLeft, session.phaseLeft);
            if (session.codedLastUsed == 22) {
                continue;  // a stimulation: no EMG samples carry cycles
            }
            EXPECT_EQ(start->cyclesTotal, session.cycles);
            EXPECT_EQ(start->cyclesLeft, session.cycles);
            // Every step due at a moment goes out at once: what the window shows then is what the
            // last of them leaves.
            uint32_t counted = 0;
            uint32_t fewestCyclesLeft = session.cycles;
            for (auto s = start; s != sent.end() && s->atMs < start->atMs + session.seconds * 1000; ++s) {
                ASSERT_TRUE(s == start || !isScreen(s->event));
                if (s + 1 != sent.end() && (s + 1)->atMs == s->atMs) {
                    continue;
                }
                const uint32_t ms = s->atMs - start->atMs;
                const uint32_t second = ms / 1000;
                ASSERT_EQ(s->sessionLeft, session.sessionLeft - second) << "at " << ms << " ms";
                ASSERT_EQ(s->phaseLeft, session.phaseLeft - second) << "at " << ms << " ms";
                counted = second;
                // The 0x07 sample that carries a new count goes a few samples of 10 ms after the
                // cycle ends (the three samples that carry the times come first).
                if (session.cycles > 0 && ms % (session.cycleSeconds * 1000) < 50) {
                    continue;
                }
                const uint32_t passed = session.cycles > 0 ? second / session.cycleSeconds : 0;
                ASSERT_EQ(s->cyclesTotal, session.cycles) << "at " << ms << " ms";
                ASSERT_EQ(s->cyclesLeft, session.cycles - passed) << "at " << ms << " ms";
                fewestCyclesLeft = s->cyclesLeft;
            }
            EXPECT_EQ(counted, session.seconds - 1) << "counted through the scene";
            if (session.cycles > 0) {
                EXPECT_EQ(fewestCyclesLeft, session.cycles - (session.seconds - 1) / session.cycleSeconds)
                    << "cycles counted through the scene";
            }
        }
    }
}

// The device state record's fields, for the comparison of two rounds.
struct Field {
    const char* name;
    size_t offset;
    size_t size;
};
#define DEMO_FIELD(f) Field{#f, offsetof(kqdev_handle, f), sizeof(kqdev_handle::f)}

// Kept by the decoder for itself, the wall clock's, or shown by no screen: never compared.
const Field kUnshown[] = {
    DEMO_FIELD(ring_count),  DEMO_FIELD(ring_read),    DEMO_FIELD(ring_write),  DEMO_FIELD(ring),
    DEMO_FIELD(record_count), DEMO_FIELD(last_record), DEMO_FIELD(changed),     DEMO_FIELD(pending_since),
    DEMO_FIELD(ring_grew_at), DEMO_FIELD(pending_at),  DEMO_FIELD(pending),     DEMO_FIELD(ring_fresh),
    DEMO_FIELD(clock),       DEMO_FIELD(emg_acc_a),    DEMO_FIELD(emg_acc_b),   DEMO_FIELD(emg_avg_a),
    DEMO_FIELD(emg_avg_b),   DEMO_FIELD(emg_avg_a_tenths), DEMO_FIELD(emg_avg_b_tenths), DEMO_FIELD(emgMinimum),
};
// What the live session reads (the status and sample records): compared while a session shows.
const Field kSession[] = {
    DEMO_FIELD(record_class), DEMO_FIELD(status),       DEMO_FIELD(session_kind), DEMO_FIELD(session_param),
    DEMO_FIELD(phase_lo),     DEMO_FIELD(phase_hi),     DEMO_FIELD(sample_id),    DEMO_FIELD(phase_type),
    DEMO_FIELD(r01_word),     DEMO_FIELD(r07_word),     DEMO_FIELD(total_time),   DEMO_FIELD(segment_time),
    DEMO_FIELD(level_raw),    DEMO_FIELD(work_time),    DEMO_FIELD(rest_time),    DEMO_FIELD(repetitions),
    DEMO_FIELD(r07_p9),       DEMO_FIELD(r07_p8),       DEMO_FIELD(emg_a),        DEMO_FIELD(emg_b),
    DEMO_FIELD(emg_a_tenths), DEMO_FIELD(emg_b_tenths), DEMO_FIELD(option_bits),
};
// What it reads of a stimulation (frequency, pulse width, currents, electrodes tripped off):
// compared while a session shows one, its last live record a status record.
const Field kStimulation[] = {
    DEMO_FIELD(r08_p5), DEMO_FIELD(r03_word), DEMO_FIELD(r08_p7), DEMO_FIELD(r08_p8),     DEMO_FIELD(r0b_values),
    DEMO_FIELD(r08_bits), DEMO_FIELD(r09_p7), DEMO_FIELD(r09_p8), DEMO_FIELD(r0a_word),
};
// The statistics of the last session and what the statistics and history records carry besides:
// compared while the statistics or the history show.
const Field kStatistics[] = {
    {"statistics", offsetof(kqdev_handle, statsEmg),
     offsetof(kqdev_handle, r84_words) - offsetof(kqdev_handle, statsEmg)},
    DEMO_FIELD(stats_bit_a),
    DEMO_FIELD(stats_bit_b),
    DEMO_FIELD(transfer_done),
};

template <size_t N>
void blank(kqdev_handle& state, const Field (&fields)[N]) {
    for (const Field& field : fields) {
        std::memset(reinterpret_cast<uint8_t*>(&state) + field.offset, 0, field.size);
    }
}

template <size_t N>
const Field* holding(size_t offset, const Field (&fields)[N]) {
    for (const Field& field : fields) {
        if (offset >= field.offset && offset < field.offset + field.size) {
            return &field;
        }
    }
    return nullptr;
}

// The field that holds byte `offset`, or the offset itself.
std::string fieldAt(size_t offset) {
    for (const Field* field :
         {holding(offset, kSession), holding(offset, kStimulation), holding(offset, kStatistics)}) {
        if (field != nullptr) {
            return field->name;
        }
    }
    return "byte " + std::to_string(offset) + " of the device state record";
}

// One round played from a state of its own: the device state record as the steps leave it, and
// the screen it shows.
struct Round {
    kqdev_handle state;
    int screen;

    void take(const std::vector<uint8_t>& bytes) {
        kqdev = state;
        for (const kqdev_event& event : devsim_test::decode(bytes)) {
            if (isScreen(event) && event.data[1] != 0) {
                screen = event.data[1];
            }
        }
        state = kqdev;
    }
    bool shows(std::initializer_list<int> codes) const {
        return std::find(codes.begin(), codes.end(), screen) != codes.end();
    }
    bool stimulates() const { return shows({24}) && state.record_class == KQ_CLASS_STATUS; }
};

// The second round starts from what the first left, the first from the synchronisation answer.
// Step by step, what the screen on show reads is the same in both: every scene sends the values
// it shows, and nothing of an earlier scene or round shows through.
TEST_F(Demonstration, EveryRoundShowsWhatTheFirstShowed) {
    const DeviceScript script = devsim_parse_script(devsim_builtin_script(true));
    uint32_t syncMs = 0;
    play(script.sync, syncMs);
    Round first{kqdev, 14};
    Round second = first;
    for (const ScriptStep& step : script.play) {
        second.take(devsim_resolve_step(step).bytes);
    }
    for (const ScriptStep& step : script.play) {
        if (step.kind == ScriptStepKind::wait || step.kind == ScriptStepKind::repeat) {
            continue;
        }
        const std::vector<uint8_t> bytes = devsim_resolve_step(step).bytes;
        first.take(bytes);
        second.take(bytes);
        kqdev_handle a = first.state;
        kqdev_handle b = second.state;
        for (kqdev_handle* state : {&a, &b}) {
            blank(*state, kUnshown);
            if (!first.shows({24}) && !second.shows({24})) {
                blank(*state, kSession);
            }
            if (!first.stimulates() && !second.stimulates()) {
                blank(*state, kStimulation);
            }
            if (!first.shows({20, 31}) && !second.shows({20, 31})) {
                blank(*state, kStatistics);
            }
        }
        const auto* bytesA = reinterpret_cast<const uint8_t*>(&a);
        const auto* bytesB = reinterpret_cast<const uint8_t*>(&b);
        const size_t at = size_t(std::mismatch(bytesA, bytesA + sizeof a, bytesB).first - bytesA);
        ASSERT_TRUE(at == sizeof a) << "line " << step.line << " of the script, while screen " << first.screen
                                    << " shows: " << fieldAt(at) << " is " << int(bytesA[at]) << " in the first round, "
                                    << int(bytesB[at]) << " in the second";
    }
}

// The demonstration can start at any of its scenes and still plays all of them, in their order.
TEST_F(Demonstration, StartsAtTheSceneAsked) {
    const std::vector<std::string> scenes = devsim_demo_scenes();
    ASSERT_EQ(scenes.size(), 8u);
    EXPECT_EQ(scenes.front(), "home");
    uint32_t fromHomeMs = 0;
    const std::vector<Sent> fromHome = play(devsim_parse_script(devsim_builtin_script(true)).play, fromHomeMs);
    uint32_t fromStimulationMs = 0;
    devsim_test::resetDecoder();
    const std::vector<Sent> fromStimulation =
        play(devsim_parse_script(devsim_builtin_script(true, "stimulation")).play, fromStimulationMs);
    EXPECT_EQ(fromStimulationMs, fromHomeMs);
    EXPECT_EQ(fromStimulation.size(), fromHome.size());
    // Home, then sports programme 3's session.
    const auto session = std::find_if(fromStimulation.begin(), fromStimulation.end(),
                                      [](const Sent& s) { return isScreen(s.event) && s.event.data[1] == 24; });
    ASSERT_NE(session, fromStimulation.end());
    EXPECT_EQ(session->codedLastUsed, 22u);
    EXPECT_EQ(session->atMs, 1000u);
    EXPECT_THROW(devsim_demo_script("intermission"), std::invalid_argument);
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
