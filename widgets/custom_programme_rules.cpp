/*
 * Applies the custom-programme rules to the raw device record, clamping counts and indexes before
 * they are used on the phase array.
 */
#include "widgets/custom_programme_rules.h"

#include <algorithm>

int custom_phaseCount(const kqdevice_program& program) {
    return std::min<int>(program.count, KQ_PROGRAM_MAX_PHASES);
}

bool custom_phaseHasType(const kqdevice_phase& phase) { return kqdevice_phase_has_type(phase.type); }

int custom_phaseIndex(int index) {
    return std::clamp(index, 0, KQ_PROGRAM_MAX_PHASES - 1);
}

int custom_totalTime(const kqdevice_program& program) {
    int total = 0;
    for (const kqdevice_phase& phase : program.phases) {
        // Phases after the first untyped one are not counted, even when they have a type.
        if (!custom_phaseHasType(phase)) {
            break;
        }
        total += phase.phaseTime;
    }
    return total;
}

void custom_applyTimeLimit(kqdevice_program& program, int index) {
    const int total = custom_totalTime(program);
    if (total <= CUSTOM_TOTAL_LIMIT) {
        return;
    }
    kqdevice_phase& phase = program.phases[custom_phaseIndex(index)];
    if (phase.type == KQ_PHASE_EMG || kqdevice_phase_is_ets(&phase)) {
        // What the other phases leave, in whole trials of work and rest; the count is one byte.
        const int room = phase.phaseTime - total + CUSTOM_TOTAL_LIMIT;
        const int trial = phase.trialWork + phase.trialRest;
        if (trial == 0) {
            phase.phaseTime = 0;
            return;
        }
        const int trials = room <= 0 ? 0 : std::min(room / trial, 0xFF);
        phase.trials = uint16_t(trials);
        phase.phaseTime = uint16_t(trials * trial);
        return;
    }
    // Any other phase loses the whole excess over CUSTOM_TOTAL_CUT, but never goes below 0. A 1000
    // s phase with a total of 6100 becomes 840 s, bringing the total to 5940.
    phase.phaseTime = uint16_t(std::max(0, phase.phaseTime + CUSTOM_TOTAL_CUT - total));
}

void custom_clearUnusedPhases(kqdevice_program& program) {
    const int count = custom_phaseCount(program);
    if (count < 1) {
        return;
    }
    // With five phases the loop does nothing.
    for (int k = count; k < KQ_PROGRAM_MAX_PHASES; ++k) {
        program.phases[k].type = KQ_PHASE_CLEARED;
        kqdevice_custom_phase_defaults_set(&program, k);
    }
}

int custom_storedPhaseCount(const kqdevice_program& program) { return kqdevice_program_count_phases(&program); }
