/*
 * Helpers for programme and phase records: display labels, ETS classification, per-type default
 * values, phase counting, and the mapping of device phase codes through fix_phase_type.
 */
#include "protocol/program_record.h"

// Types outside the cases read "Empty", which differs from "---" for a phase with no type or a
// cleared one.
const char* kqdevice_phase_type_label(int type) {
    switch (type) {
    case KQ_PHASE_NONE:
    case KQ_PHASE_CLEARED:
        return "---";
    case KQ_PHASE_EMG:
        return "EMG";
    case KQ_PHASE_ETS:
    case KQ_PHASE_ETS_23:
    case KQ_PHASE_ETS_24:
    case KQ_PHASE_ETS_30:
        return "ETS";
    case KQ_PHASE_STIM_CON:
    case KQ_PHASE_STIM_CON2:
        return "STIM CON";
    case KQ_PHASE_STIM_SYN:
    case KQ_PHASE_STIM_SWITCH:
        return "STIM SYN";
    case KQ_PHASE_STIM_ALT:
        return "STIM ALT";
    case KQ_PHASE_STIM_MOD:
        return "STIM MOD";
    case KQ_PHASE_STIM_BST:
        return "STIM BST";
    case KQ_PHASE_STIM_HAN:
        return "STIM HAN";
    case KQ_PHASE_STIM_CNS:
        return "STIM CNS";
    default:
        return "Empty";
    }
}

bool kqdevice_phase_has_type(int type) { return type != KQ_PHASE_NONE && type != KQ_PHASE_CLEARED; }

bool kqdevice_phase_is_ets(int type) {
    switch (type) {
    case KQ_PHASE_ETS:
    case KQ_PHASE_ETS_23:
    case KQ_PHASE_ETS_24:
    case KQ_PHASE_ETS_25:
    case KQ_PHASE_ETS_29:
    case KQ_PHASE_ETS_30:
        return true;
    default:
        return false;
    }
}

bool kqdevice_phase_is_ets(const kqdevice_phase* phase) { return kqdevice_phase_is_ets(int(phase->type)); }

namespace {

void setStimulation(kqdevice_phase* p, uint8_t frequency, uint16_t pulseWidth, uint8_t work, uint8_t rest,
                    uint8_t rampUp, uint8_t rampDown, uint16_t phaseTime) {
    p->frequency = frequency;
    p->pulseWidth = pulseWidth;
    p->workTime = work;
    p->restTime = rest;
    p->rampUp = rampUp;
    p->rampDown = rampDown;
    p->phaseTime = phaseTime;
}

void setRanges(kqdevice_phase* p, uint8_t frequencyLo, uint8_t frequencyHi, uint16_t pulseHi, uint16_t pulseLo) {
    p->frequencyLo = frequencyLo;
    p->frequencyHi = frequencyHi;
    p->pulseHi = pulseHi;
    p->pulseLo = pulseLo;
}

void setTrials(kqdevice_phase* p, uint8_t work, uint8_t rest, uint16_t count) {
    p->trialWork = work;
    p->trialRest = rest;
    p->trials = count;
}

}  // namespace

// Overwrites only the fields its case names; all other fields keep their old values. The ETS
// variants 23 and 24 are rewritten to plain ETS. Any unhandled type becomes KQ_PHASE_CLEARED with
// phaseTime 0. The pointer is returned so calls can be chained.
kqdevice_phase* kqdevice_custom_phase_defaults_set(kqdevice_phase* p) {
    switch (p->type) {
    case KQ_PHASE_EMG:
        // Arguments are in the order frequency 10, pulse width 200, work 5, rest 6, ramp up 8,
        // ramp down 8, phase time 80.
        setStimulation(p, 10, 200, 5, 6, 8, 8, 80);
        setTrials(p, 6, 10, 5);
        break;
    case KQ_PHASE_ETS:
    case KQ_PHASE_ETS_23:
    case KQ_PHASE_ETS_24:
        p->type = KQ_PHASE_ETS;
        setStimulation(p, 40, 220, 5, 5, 5, 5, 300);
        setTrials(p, 10, 5, 20);
        break;
    case KQ_PHASE_STIM_CON:
        setStimulation(p, 10, 200, 0, 0, 0, 0, 600);
        break;
    case KQ_PHASE_STIM_SYN:
    case KQ_PHASE_STIM_ALT:
        setStimulation(p, 10, 200, 5, 6, 8, 8, 600);
        p->trialWork = 0;  // bytes 12 and 13 are the device's; these are its defaults
        p->trialRest = 3;
        break;
    case KQ_PHASE_STIM_MOD:
        setStimulation(p, 0, 0, 5, 6, 8, 8, 600);
        // setRanges takes pulseHi before pulseLo, so this sets pulseHi 250 and pulseLo 200.
        setRanges(p, 2, 10, 250, 200);
        break;
    case KQ_PHASE_STIM_HAN:
        setStimulation(p, 0, 0, 5, 5, 6, 0, 600);
        setRanges(p, 2, 70, 300, 220);
        break;
    case KQ_PHASE_OPEN_EMG:
        p->phaseTime = 0;
        break;
    default:
        p->type = KQ_PHASE_CLEARED;
        p->phaseTime = 0;
        break;
    }
    return p;
}

void kqdevice_custom_phase_defaults_set(kqdevice_program* program, int phase) {
    // A phase index outside 0..KQ_PROGRAM_MAX_PHASES - 1 is ignored without notice.
    if (phase >= 0 && phase < KQ_PROGRAM_MAX_PHASES) {
        kqdevice_custom_phase_defaults_set(&program->phases[phase]);
    }
}

int kqdevice_program_count_phases(const kqdevice_program* program) {
    // Phase 0 always counts, whatever its type. Counting stops at the first later phase without a
    // type, so typed phases after a gap are not counted. For example, phases EMG, NONE, ETS give
    // 1.
    int count = 1;
    while (count < KQ_PROGRAM_MAX_PHASES && kqdevice_phase_has_type(program->phases[count].type)) {
        ++count;
    }
    return count;
}

// Maps the device's phase code to the value kept in phase_type; any code not listed gives 0. For
// example, 250 gives 2.
int fix_phase_type(unsigned code) {
    switch (code) {
    case 3: return 4;
    case 20: return 6;
    case 21: return 7;
    case 22: return 8;
    case 23: return 9;
    case 24: return 10;
    case 25: return 11;
    case 26: return 13;
    case 28: return 14;
    case 30: return 12;
    case 243: return 3;
    case 249: return 5;
    case 250: return 2;
    case 251: return 1;
    default: return 0;
    }
}
