#pragma once
// How the previous/next buttons of the custom programme editor step a phase's type. Which types
// a custom programme may hold depends on the kind of its programme mode: home custom programmes
// go through EMG, ETS and the stimulation patterns, NMES programmes through the stimulation
// patterns, TENS programmes only between continuous and modulated stimulation. A later phase
// may also become "no phase"; the first phase never does, so a programme keeps one phase.

#include <cstdint>

// The kind of a programme mode as the model's getModeType(mode) gives it.
enum phase_type_change_mode_enum : uint8_t {
    PHASE_CHANGE_PRESET = 0,                 // preset programmes: types cannot change
    PHASE_CHANGE_HOME = 1,                   // home custom and FES
    PHASE_CHANGE_HOME_ONE_CHANNEL = 2,       // home custom of the one-channel device: no STIM ALT
    PHASE_CHANGE_NMES = 3,
    PHASE_CHANGE_TENS = 4,
    PHASE_CHANGE_TWO_FREQUENCIES = 5,        // with STIM HAN; no mode of these devices has it
    PHASE_CHANGE_HAND_SWITCH = 6,
};

// The type a phase of type `type` gets from one step forward or back; `first` for the first
// phase of the programme. A type outside the cycle of a TENS programme stays; in the other
// modes it moves to its numeric neighbour.
int phase_nextType(int type, bool forward, bool first, phase_type_change_mode_enum mode);
