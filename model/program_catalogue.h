#pragma once
// This build's programme catalogue: the constant preset programmes, the defaults of the custom
// programmes, and the record in which a custom programme is edited. A programme's position in
// the catalogue is its global programme index (modes are ranges of it, see program_tags.h).

#include "model/channels.h"
#include "protocol/program_record.h"

constexpr int dorna_programs_count = mirror_channels == 1 ? 71 : 87;

// The catalogue, indexed by the global programme index.
extern const kqdevice_program* const _dorna_programs[dorna_programs_count];

// Catalogue entry `index`, or nullptr for an index outside the catalogue (the games' range of
// mode 4 runs past its end).
const kqdevice_program* dorna_program(int index);

// Defaults of the custom programmes, as the catalogue holds them.
extern const kqdevice_program remote_switch_program;  // the hand-switch programme
extern const kqdevice_program dorna_emg_custom;       // the EMG custom programme
extern const kqdevice_program dorna_ets_custom;       // the ETS custom programme
#if MIRROR_CHANNELS != 1
extern const kqdevice_program tens_custom_P1;
extern const kqdevice_program nmes_custom_P1;
extern const kqdevice_program fes_custom_P1;
#endif

// The record in which a custom programme is edited and through which custom programmes are
// made current. UI thread only. Starts as the first pelvic-floor preset of the four- and
// two-channel catalogue (one continuous phase, 3 Hz, 150 µs, 20 min).
extern kqdevice_program _dorna_custom;
// The screens' name for the same record.
inline kqdevice_program& dorna_custom = _dorna_custom;
