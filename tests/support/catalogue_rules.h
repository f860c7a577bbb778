/*
 * Checks one catalogue programme record and returns a text for each rule it breaks, where an empty
 * list means it passes. The phase count is checked first, then the cleared unused slots, and then
 * each used phase by its type. Each type falls into overlapping classes (trial based, ranged,
 * single level, cycled, steady), and each class decides which fields must be set, which must lie
 * in range and which must stay zero. A type outside the caller's allowed set is reported once and
 * not checked any further.
 */
#pragma once
// The rules every catalogue programme must keep, phase type by phase type, shared by the tests
// of the four-, two- and one-channel catalogues. Each broken rule is reported as a text.

#include "protocol/program_record.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace catalogue_rules {

// Both bounds are included.
inline bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Stimulation levels a preset may use.
constexpr int MIN_HZ = 1, MAX_HZ = 150;
// Pulse widths run from 50 to 450, and cycle times, phase times (90 minutes is 5400 s) and trial
// counts are each capped.
constexpr int MIN_US = 50, MAX_US = 450;
constexpr int MAX_CYCLE_S = 60;        // work or rest of one stimulation cycle
constexpr int MAX_PHASE_S = 90 * 60;   // one phase
constexpr int MAX_TRIALS = 100;

inline std::vector<std::string> violations(const kqdevice_program& program, const std::set<int>& allowedTypes) {
    std::vector<std::string> out;
    auto fail = [&](int k, const std::string& what) { out.push_back("phase " + std::to_string(k) + ": " + what); };
    // A count outside 1 to KQ_PROGRAM_MAX_PHASES stops the check at once, since the phase loops
    // below use the count as their bound.
    if (!inRange(program.count, 1, KQ_PROGRAM_MAX_PHASES)) {
        out.push_back("phase count " + std::to_string(program.count));
        return out;
    }
    if (program.reserved != 0) {
        out.push_back("reserved byte 1 is set");
    }
    // Each slot from count up to the maximum must compare byte for byte equal to a
    // value-initialised phase.
    const kqdevice_phase zero{};
    for (int k = program.count; k < KQ_PROGRAM_MAX_PHASES; ++k) {
        if (std::memcmp(&program.phases[k], &zero, sizeof zero) != 0) {
            fail(k, "unused phase is not cleared");
        }
    }
    for (int k = 0; k < program.count; ++k) {
        const kqdevice_phase& p = program.phases[k];
        const int type = p.type;
        if (allowedTypes.count(type) == 0) {
            fail(k, "type " + std::to_string(type) + " is not used by this catalogue");
            continue;
        }
        if (p.reserved1 != 0 || p.reserved3 != 0) {
            fail(k, "reserved bytes are set");
        }
        if (!inRange(p.phaseTime, 1, MAX_PHASE_S)) {
            fail(k, "phase time " + std::to_string(p.phaseTime));
        }
        const bool trialBased = type == KQ_PHASE_EMG || type == KQ_PHASE_ETS;
        const bool ranged = type == KQ_PHASE_STIM_MOD || type == KQ_PHASE_STIM_HAN;
        // This is false only for EMG: every other type, ETS included, must carry a frequency and
        // pulse width.
        const bool singleLevel = !trialBased || type == KQ_PHASE_ETS;  // ETS stimulates at one level
        const bool cycled = type == KQ_PHASE_ETS || type == KQ_PHASE_STIM_SYN || type == KQ_PHASE_STIM_ALT ||
                            type == KQ_PHASE_STIM_SWITCH;
        const bool steady = type == KQ_PHASE_STIM_CON || type == KQ_PHASE_STIM_CON2 || type == KQ_PHASE_STIM_BST;

        if (trialBased) {
            // Only the low byte holds the trial count, so a set high byte is a separate fault.
            const int trials = p.trials & 0xFF;
            if ((p.trials >> 8) != 0) {
                fail(k, "byte 15 of a trial phase is set");
            }
            if (!inRange(trials, 1, MAX_TRIALS) || p.trialWork < 1 || p.trialRest < 1) {
                fail(k, "trials out of range");
            } else if (p.phaseTime != trials * (p.trialWork + p.trialRest)) {
                fail(k, "phase time is not trials x (trial work + trial rest)");
            }
        }
        if (type == KQ_PHASE_EMG && (p.frequency != 0 || p.pulseWidth != 0 || p.rampUp != 0 || p.rampDown != 0)) {
            fail(k, "an EMG phase carries stimulation values");
        }
        // Ranged types are left out because they carry ranges instead, which are checked below.
        if (singleLevel && !ranged &&
            (!inRange(p.frequency, MIN_HZ, MAX_HZ) || !inRange(p.pulseWidth, MIN_US, MAX_US))) {
            fail(k, "frequency or pulse width out of range");
        }
        if (ranged) {
            if (p.frequency != 0 || p.pulseWidth != 0) {
                fail(k, "a ranged phase carries a single frequency or pulse width");
            }
            // The range must be strictly rising, so a range where the low and high values are
            // equal fails.
            if (!(MIN_HZ <= p.frequencyLo && p.frequencyLo < p.frequencyHi && p.frequencyHi <= MAX_HZ)) {
                fail(k, "frequency range out of order");
            }
            if (!inRange(p.pulseHi, MIN_US, MAX_US) || !inRange(p.pulseLo, MIN_US, MAX_US)) {
                fail(k, "pulse range out of range");
            }
        }
        if (cycled && (!inRange(p.workTime, 1, MAX_CYCLE_S) || !inRange(p.restTime, 1, MAX_CYCLE_S))) {
            fail(k, "work or rest time out of range");
        }
        // A ranged phase may have no cycle at all, with both times 0, but it may not set only one
        // of them.
        if (ranged && (p.workTime == 0) != (p.restTime == 0)) {
            fail(k, "work and rest must both be set or both be 0");
        }
        // Both ramps fit into the work time.
        if ((cycled || ranged) && p.rampUp + p.rampDown > 10 * p.workTime) {
            fail(k, "ramps longer than the work time");
        }
        if (steady && (p.workTime || p.restTime || p.rampUp || p.rampDown)) {
            fail(k, "a continuous phase carries a work/rest cycle");
        }
        // Steady, synchronous and switch phases have no trials and no low pulse, so all of those
        // fields must be zero.
        if ((steady || type == KQ_PHASE_STIM_SYN || type == KQ_PHASE_STIM_SWITCH) &&
            (p.trialWork || p.trialRest || p.trials || p.pulseLo)) {
            fail(k, "bytes 12-17 are set");
        }
        if (type == KQ_PHASE_STIM_BST && p.frequency > 10) {
            fail(k, "burst rate above 10 Hz");
        }
    }
    // Faults are listed in the order they were found: phase by phase, and within a phase in the
    // order of the checks.
    return out;
}

}  // namespace catalogue_rules
