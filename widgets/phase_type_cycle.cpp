/*
 * Gives the phase type that one previous/next press leads to, for each kind of programme mode.
 * phase_nextType sends TENS programmes to tensStep, which only moves between STIM_CON and
 * STIM_MOD, and every other mode to forwardStep or backStep, whose result it masks to a byte.
 * Those two helpers first handle a type without a phase, then the fixed jumps of the cycle, and
 * otherwise move one number along. At the end of the cycle the first phase wraps round, while a
 * later phase becomes KQ_PHASE_NONE.
 */
#include "widgets/phase_type_cycle.h"

#include "protocol/program_record.h"

namespace {

bool noPhase(int type) { return !kqdevice_phase_has_type(type); }

// Forward from STIM_CON or back from STIM_MOD reaches the other pattern; the opposite press wraps
// round only for the first phase.
int tensStep(int type, bool forward, bool first) {
    if (type == KQ_PHASE_STIM_CON) {
        return forward || first ? KQ_PHASE_STIM_MOD : KQ_PHASE_NONE;
    }
    if (type == KQ_PHASE_STIM_MOD) {
        return !forward || first ? KQ_PHASE_STIM_CON : KQ_PHASE_NONE;
    }
    if (noPhase(type)) {
        return forward ? KQ_PHASE_STIM_CON : KQ_PHASE_STIM_MOD;
    }
    return type;
}

// In HOME mode: no phase, EMG, ETS, STIM_CON and up by one to STIM_MOD, which returns to EMG only
// for the first phase.
int forwardStep(int type, bool first, phase_type_change_mode_enum mode) {
    // Where the cycle starts again after its last pattern.
    const int start = mode == PHASE_CHANGE_NMES ? KQ_PHASE_STIM_CON : KQ_PHASE_EMG;
    if (noPhase(type)) {
        return start;
    }
    if (type == KQ_PHASE_EMG) {
        return KQ_PHASE_ETS;
    }
    if (kqdevice_phase_is_ets(type)) {
        return KQ_PHASE_STIM_CON;
    }
    if (type == KQ_PHASE_STIM_SYN && mode == PHASE_CHANGE_HOME_ONE_CHANNEL) {
        return KQ_PHASE_STIM_MOD;
    }
    if (type == KQ_PHASE_STIM_MOD) {
        if (mode == PHASE_CHANGE_TWO_FREQUENCIES) {
            return KQ_PHASE_STIM_HAN;
        }
        return first ? start : KQ_PHASE_NONE;
    }
    if (type == KQ_PHASE_STIM_HAN) {
        return first ? KQ_PHASE_EMG : KQ_PHASE_NONE;
    }
    return type + 1;
}

// Mirrors forwardStep; on the one-channel device STIM_MOD steps back past STIM_ALT.
int backStep(int type, bool first, phase_type_change_mode_enum mode) {
    // The last pattern of the cycle.
    const int last = mode == PHASE_CHANGE_TWO_FREQUENCIES ? KQ_PHASE_STIM_HAN : KQ_PHASE_STIM_MOD;
    if (noPhase(type)) {
        return last;
    }
    if (type == KQ_PHASE_EMG) {
        return first ? last : KQ_PHASE_NONE;
    }
    if (kqdevice_phase_is_ets(type)) {
        return KQ_PHASE_EMG;
    }
    if (type == KQ_PHASE_STIM_CON) {
        if (mode == PHASE_CHANGE_NMES) {
            return first ? KQ_PHASE_STIM_MOD : KQ_PHASE_NONE;
        }
        return KQ_PHASE_ETS;
    }
    if (type == KQ_PHASE_STIM_MOD) {
        return mode == PHASE_CHANGE_HOME_ONE_CHANNEL ? KQ_PHASE_STIM_SYN : KQ_PHASE_STIM_ALT;
    }
    if (type == KQ_PHASE_STIM_HAN) {
        return KQ_PHASE_STIM_MOD;
    }
    return type - 1;
}

}  // namespace

int phase_nextType(int type, bool forward, bool first, phase_type_change_mode_enum mode) {
    if (mode == PHASE_CHANGE_TENS) {
        return tensStep(type, forward, first);
    }
    // A type byte holds 0..255: the neighbour of 255 is 0.
    const int next = forward ? forwardStep(type, first, mode) : backStep(type, first, mode);
    // The mask also turns backStep's 0 - 1 = -1 into 255.
    return next & 0xFF;
}
