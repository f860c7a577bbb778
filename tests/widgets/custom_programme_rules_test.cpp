// The rules of the custom programme editor: the type cycles of every mode kind in both
// directions, the time limit (cut to 5940 s or to whole trials, never dividing by a trial of
// zero length, never below zero) and the phase count stored on leaving.

#include "widgets/custom_programme_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "widgets/phase_type_cycle.h"

namespace {

// The types one step after another from `start`, `steps` times.
std::vector<int> walk(int start, bool forward, bool first, phase_type_change_mode_enum mode, int steps) {
    std::vector<int> seen;
    int type = start;
    // Each step starts from the type the previous step gave, so the result is the cycle in order
    // without the start itself: start 0 with three forward home steps gives 1, 2, 3.
    for (int i = 0; i < steps; ++i) {
        type = phase_nextType(type, forward, first, mode);
        seen.push_back(type);
    }
    return seen;
}

TEST(PhaseTypeCycle, EachModeGoesRoundItsTypes) {
    struct Case {
        const char* what;
        phase_type_change_mode_enum mode;
        bool forward;
        bool first;
        int start;
        std::vector<int> types;
    };
    // In a first phase the cycles leave out 0, so forward home goes 6 to 1 where a later phase
    // goes 6, 0, 1; one-channel home goes straight from 4 to 6; a type outside the TENS cycle
    // stays, while 26 under home just steps to 27.
    const Case cases[] = {
        {"home, later phase", PHASE_CHANGE_HOME, true, false, 0, {1, 2, 3, 4, 5, 6, 0, 1}},
        {"home, first phase", PHASE_CHANGE_HOME, true, true, 7, {1, 2, 3, 4, 5, 6, 1}},
        {"home back, later phase", PHASE_CHANGE_HOME, false, false, 0, {6, 5, 4, 3, 2, 1, 0, 6}},
        {"home back, first phase", PHASE_CHANGE_HOME, false, true, 1, {6, 5, 4, 3, 2, 1, 6}},
        {"one-channel home skips STIM ALT", PHASE_CHANGE_HOME_ONE_CHANNEL, true, false, 0, {1, 2, 3, 4, 6, 0}},
        {"one-channel home back", PHASE_CHANGE_HOME_ONE_CHANNEL, false, false, 0, {6, 4, 3, 2, 1, 0}},
        {"NMES, later phase", PHASE_CHANGE_NMES, true, false, 7, {3, 4, 5, 6, 0, 3}},
        {"NMES, first phase", PHASE_CHANGE_NMES, true, true, 3, {4, 5, 6, 3}},
        {"NMES back, later phase", PHASE_CHANGE_NMES, false, false, 3, {0, 6, 5, 4, 3}},
        {"NMES back, first phase", PHASE_CHANGE_NMES, false, true, 3, {6, 5, 4, 3}},
        {"TENS, first phase", PHASE_CHANGE_TENS, true, true, 3, {6, 3, 6}},
        {"TENS back, first phase", PHASE_CHANGE_TENS, false, true, 6, {3, 6, 3}},
        {"TENS, later phase", PHASE_CHANGE_TENS, true, false, 0, {3, 6, 0, 3}},
        {"TENS back, later phase", PHASE_CHANGE_TENS, false, false, 7, {6, 3, 0, 6}},
        {"TENS keeps a foreign type", PHASE_CHANGE_TENS, true, false, 4, {4, 4}},
        {"two frequencies", PHASE_CHANGE_TWO_FREQUENCIES, true, false, 5, {6, 21, 0, 1}},
        {"two frequencies, first", PHASE_CHANGE_TWO_FREQUENCIES, true, true, 6, {21, 1}},
        {"two frequencies back", PHASE_CHANGE_TWO_FREQUENCIES, false, false, 1, {0, 21, 6}},
        {"ETS variants go on to STIM CON", PHASE_CHANGE_HOME, true, false, 24, {3}},
        {"ETS variants go back to EMG", PHASE_CHANGE_HOME, false, false, 30, {1}},
        {"other types step by one", PHASE_CHANGE_HOME, true, false, 26, {27, 28}},
        {"the type byte wraps", PHASE_CHANGE_HOME, true, false, 255, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The walk is as long as the expected list, so every expected entry is compared.
        EXPECT_EQ(walk(c.start, c.forward, c.first, c.mode, int(c.types.size())), c.types);
    }
}

kqdevice_program programOf(std::initializer_list<kqdevice_phase> phases) {
    kqdevice_program p{};
    // The count is the number of listed phases; the rest stay as `p{}` left them.
    p.count = uint8_t(phases.size());
    int k = 0;
    for (const kqdevice_phase& phase : phases) {
        p.phases[k++] = phase;
    }
    return p;
}

// Type 3 is the STIM CON phase the fixture builds too; in `trials` work plus rest makes one trial,
// so work 6 and rest 10 give trials of 16 s.
kqdevice_phase stim(int seconds) { return kqdevice_phase_make(3, 10, 200, 0, 0, 0, 0, uint16_t(seconds)); }
kqdevice_phase trials(int type, int seconds, int work, int rest, int count) {
    return kqdevice_phase_make(uint8_t(type), 10, 200, 5, 6, 8, 8, uint16_t(seconds), uint8_t(work), uint8_t(rest),
                               uint16_t(count));
}

TEST(CustomProgrammeLimit, TotalsCountPhasesUpToTheFirstWithoutType) {
    // Times add up while types are set: 600 + 300 + 60 = 960; a phase of type 7 or 0 ends the sum,
    // so the 60 s after it is not counted.
    EXPECT_EQ(custom_totalTime(programOf({stim(600), stim(300), stim(60)})), 960);
    EXPECT_EQ(custom_totalTime(programOf({stim(600), kqdevice_phase_make(7, 0, 0, 0, 0, 0, 0, 900), stim(60)})), 600);
    EXPECT_EQ(custom_totalTime(programOf({kqdevice_phase_make(0, 0, 0, 0, 0, 0, 0, 900), stim(60)})), 0);
    // Five phases at most, whatever the count says.
    kqdevice_program full = programOf({stim(1), stim(2), stim(3), stim(4), stim(5)});
    full.count = 200;
    // The count of 200 is not followed past five phases: 1 + 2 + 3 + 4 + 5 = 15.
    EXPECT_EQ(custom_totalTime(full), 15);
    EXPECT_EQ(custom_phaseCount(full), 5);
}

TEST(CustomProgrammeLimit, PhasesAreCutBackToTheLimit) {
    struct Case {
        const char* what;
        kqdevice_program program;
        int phase;
        int time;
        int trials;  // -1: not a trial phase
    };
    // A 3100 s phase after 3000 s is cut to 2940 so the two total 5940; trial phases keep whole
    // trials, so 62 trials of 16 s give 992 s after 5000 s, and 2 s trials would need 500 but stop
    // at 255, which is 510 s.
    const Case cases[] = {
        {"a STIM phase bringing the total to 6100 s", programOf({stim(3000), stim(3100)}), 1, 2940, -1},
        {"exactly 5999 s is kept", programOf({stim(3000), stim(2999)}), 1, 2999, -1},
        {"6000 s is one too many", programOf({stim(3000), stim(3000)}), 1, 2940, -1},
        {"EMG: whole trials of 16 s", programOf({stim(5000), trials(1, 1600, 6, 10, 100)}), 1, 992, 62},
        {"ETS variant: whole trials", programOf({stim(5500), trials(23, 600, 10, 5, 40)}), 1, 495, 33},
        {"no room left for a STIM phase", programOf({stim(6500), stim(100)}), 1, 0, -1},
        {"no room left for trials", programOf({stim(6500), trials(1, 160, 6, 10, 10)}), 1, 0, 0},
        {"a trial of no length takes no time", programOf({stim(5000), trials(2, 1500, 0, 0, 7)}), 1, 0, 7},
        {"trials fit in a byte", programOf({stim(5000), trials(1, 1010, 1, 1, 200)}), 1, 510, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kqdevice_program p = c.program;
        // Only the given phase is cut; the others count towards the total but keep their times, as
        // the last check of the loop shows for phase 0.
        custom_applyTimeLimit(p, c.phase);
        EXPECT_EQ(p.phases[c.phase].phaseTime, c.time);
        if (c.trials >= 0) {
            EXPECT_EQ(p.phases[c.phase].trials, c.trials);
        }
        EXPECT_EQ(p.phases[0].phaseTime, c.program.phases[0].phaseTime);  // only the given phase changes
    }
}

TEST(CustomProgrammeLimit, StoredCountIsTheFirstPhaseAndTheTypedOnesAfterIt) {
    const kqdevice_phase none = kqdevice_phase_make(7, 0, 0, 0, 0, 0, 0, 0);
    const kqdevice_phase zero = kqdevice_phase_make(0, 0, 0, 0, 0, 0, 0, 0);
    // The first phase counts whatever its type, then the typed phases after it up to the first of
    // type 7 or 0: stim, stim, none gives 2, and none, none still gives 1.
    EXPECT_EQ(custom_storedPhaseCount(programOf({stim(1), stim(1), none, stim(1)})), 2);
    EXPECT_EQ(custom_storedPhaseCount(programOf({stim(1), zero, stim(1)})), 1);
    EXPECT_EQ(custom_storedPhaseCount(programOf({none, none})), 1);
    EXPECT_EQ(custom_storedPhaseCount(programOf({stim(1), stim(1), stim(1), stim(1), stim(1)})), 5);
}

TEST(CustomProgrammeLimit, UnusedPhasesAreCleared) {
    kqdevice_program p = programOf({stim(600), stim(300), stim(60), stim(60), stim(60)});
    // With a count of 2, phases 2 to 4 become type 7 with 0 s, while phase 1 keeps its STIM type.
    p.count = 2;
    custom_clearUnusedPhases(p);
    EXPECT_EQ(p.phases[1].type, 3);
    for (int k = 2; k < 5; ++k) {
        EXPECT_EQ(p.phases[k].type, 7);
        EXPECT_EQ(p.phases[k].phaseTime, 0);
    }
    // No count, or five phases: nothing to clear.
    kqdevice_program kept = programOf({stim(600), stim(300)});
    kept.count = 0;
    custom_clearUnusedPhases(kept);
    EXPECT_EQ(kept.phases[1].type, 3);
}

}  // namespace
