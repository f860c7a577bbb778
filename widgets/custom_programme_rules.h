#pragma once
// The rules of a custom programme being edited in the shared record `dorna_custom`: which phases
// count, the programme's total time and the limit the device keeps it under (a total above
// 5999 s is cut back), and the phase count stored when the editor closes. The phase count and
// the phase types come from the device and are never trusted as indexes.

#include "protocol/program_record.h"

// A programme may last at most this long, in seconds; a phase that takes it over is cut back so
// that the total comes to CUSTOM_TOTAL_CUT (or, for a trial-based phase, to whole trials).
constexpr int CUSTOM_TOTAL_LIMIT = 5999;
constexpr int CUSTOM_TOTAL_CUT = 5940;

// The record's phase count, 0..5 whatever the device wrote into it.
int custom_phaseCount(const kqdevice_program& program);

// A phase that is in use: its type is neither 0 nor 7.
bool custom_phaseHasType(const kqdevice_phase& phase);

// The index 0..4 nearest to `index`.
int custom_phaseIndex(int index);

// The sum of the phase times from the first phase up to the first phase without a type; 0 when
// the first phase has none.
int custom_totalTime(const kqdevice_program& program);

// When the total is above CUSTOM_TOTAL_LIMIT, shortens phase `phase`: a trial-based phase (EMG or
// ETS family) to the whole trials that fit, any other phase by the excess over CUSTOM_TOTAL_CUT.
// When the other phases leave no room the phase gets no time (and no trials); a trial of zero
// length takes no time, so such a phase keeps its trials with a time of 0.
void custom_applyTimeLimit(kqdevice_program& program, int phase);

// When the phase count is 1..4, the phases after the last one become phases without a type,
// with the defaults of that (type 7, time 0).
void custom_clearUnusedPhases(kqdevice_program& program);

// The count stored when the editor closes: the first phase, and every phase from the second on
// that has a type until the first one that has none (1..5).
int custom_storedPhaseCount(const kqdevice_program& program);
