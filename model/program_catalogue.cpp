/*
 * Builds this build's programme catalogue as a fixed-size table of pointers to constant programme
 * records, with the preset set chosen at compile time by MIRROR_CHANNELS. The preset header gives
 * its records internal linkage, so they are reached only through this table. Several slots point
 * at one record, so the custom-programme defaults share a single constant copy. Callers read
 * entries through dorna_program, which checks the global programme index first.
 */
#include "model/program_catalogue.h"

#if MIRROR_CHANNELS == 1
#include "model/presets_one_channel.h"
#else
#include "model/presets_four_two_channels.h"
#endif

// Phases in wire order, as in the preset headers.

const kqdevice_program remote_switch_program = {1, 0, {kqdevice_phase_make(26, 80, 200, 10, 10, 10, 10, 60)}};
// The phase time equals the trial count times one trial: 5 × (6 s work + 10 s rest) = 80 s. The
// plain work and rest fields stay 0.
const kqdevice_program dorna_emg_custom = {1, 0, {kqdevice_phase_make(1, 0, 0, 0, 0, 0, 0, 80, 6, 10, 5)}};
// By the same rule, 20 trials of (10 + 5) s give the 300 s phase time. Ramps of 5 mean 0.5 s each.
const kqdevice_program dorna_ets_custom = {1, 0, {kqdevice_phase_make(2, 40, 220, 5, 5, 5, 5, 300, 10, 5, 20)}};

#if MIRROR_CHANNELS != 1
// This is a modulated phase, so the frequency and pulse width fields are 0 and bytes 12-17 carry
// the range: 10-90 Hz and 200/175 µs. The phase time of 5400 s is 90 minutes.
const kqdevice_program tens_custom_P1 = {
    1, 0, {kqdevice_phase_make(6, 0, 0, 10, 15, 20, 20, 5400, 10, 90, 200, 175)}};
const kqdevice_program nmes_custom_P1 = {1, 0, {kqdevice_phase_make(4, 45, 220, 6, 10, 6, 6, 1200)}};
// Here too, 40 trials of (10 + 5) s fill the 600 s phase time.
const kqdevice_program fes_custom_P1 = {1, 0, {kqdevice_phase_make(2, 40, 300, 6, 5, 6, 12, 600, 10, 5, 40)}};
#endif

namespace {

// The one programme of mode 100: a long continuous phase, then a single EMG trial.
constexpr kqdevice_program mode100_program = {2, 0, {
    kqdevice_phase_make(3, 100, 450, 0, 0, 0, 0, 3600),
    kqdevice_phase_make(1, 0, 0, 0, 0, 0, 0, 4, 2, 2, 1),
}};

#if MIRROR_CHANNELS == 1
// Default of the one-channel home custom programmes.
constexpr kqdevice_program pf_custom_P1 = {1, 0, {kqdevice_phase_make(4, 35, 250, 5, 10, 10, 10, 1200)}};
#endif

}  // namespace

#if MIRROR_CHANNELS == 1
// The array length is fixed at dorna_programs_count, so more than 71 initialisers fail to compile,
// while fewer would leave the last entries null. The group ranges add up to 71: 6+10+5+2+22+25+1.
const kqdevice_program* const _dorna_programs[dorna_programs_count] = {
    // 0-5: the short pelvic-floor set
    &pelvic_floor_P1, &pelvic_floor_P2, &pelvic_floor_P3, &pelvic_floor_P4, &pelvic_floor_P5, &pelvic_floor_P6,
    // 6-15: defaults of the home custom programmes
    &pf_custom_P1, &pf_custom_P1, &pf_custom_P1, &pf_custom_P1, &pf_custom_P1,
    &pf_custom_P1, &pf_custom_P1, &pf_custom_P1, &pf_custom_P1, &pf_custom_P1,
    // 16-20: the hand-switch programme
    &remote_switch_program, &remote_switch_program, &remote_switch_program, &remote_switch_program,
    &remote_switch_program,
    // 21, 22: the EMG and ETS custom programmes
    &dorna_emg_custom, &dorna_ets_custom,
    // 23-44: the full pelvic-floor set
    &simple_pf_P1, &simple_pf_P2, &simple_pf_P3, &simple_pf_P4, &simple_pf_P5, &simple_pf_P6, &simple_pf_P7,
    &simple_pf_P8, &simple_pf_P9, &simple_pf_P10, &simple_pf_P11, &simple_pf_P12, &simple_pf_P13, &simple_pf_P14,
    &simple_pf_P15, &simple_pf_P16, &simple_pf_P17, &simple_pf_P18, &simple_pf_P19, &simple_pf_P20, &simple_pf_P21,
    &simple_pf_P22,
    // 45-69: rehabilitation
    &rehab_P1, &rehab_P2, &rehab_P3, &rehab_P4, &rehab_P5, &rehab_P6, &rehab_P7, &rehab_P8, &rehab_P9,
    &rehab_P10, &rehab_P11, &rehab_P12, &rehab_P13, &rehab_P14, &rehab_P15, &rehab_P16, &rehab_P17,
    &rehab_P18, &rehab_P19, &rehab_P20, &rehab_P21, &rehab_P22, &rehab_P23, &rehab_P24, &rehab_P25,
    // 70: mode 100
    &mode100_program,
};
#else
// The same length rule holds with 87 entries: 19+21+9+30+5+2+1.
const kqdevice_program* const _dorna_programs[dorna_programs_count] = {
    // 0-18: pelvic floor
    &pelvic_floor_P1, &pelvic_floor_P2, &pelvic_floor_P3, &pelvic_floor_P4, &pelvic_floor_P5,
    &pelvic_floor_P6, &pelvic_floor_P7, &pelvic_floor_P8, &pelvic_floor_P9, &pelvic_floor_P10,
    &pelvic_floor_P11, &pelvic_floor_P12, &pelvic_floor_P13, &pelvic_floor_P14, &pelvic_floor_P15,
    &pelvic_floor_P16, &pelvic_floor_P17, &pelvic_floor_P18, &pelvic_floor_P19,
    // 19-39: sports
    &sports_P1, &sports_P2, &sports_P3, &sports_P4, &sports_P5, &sports_P6, &sports_P7,
    &sports_P8, &sports_P9, &sports_P10, &sports_P11, &sports_P12, &sports_P13, &sports_P14,
    &sports_P15, &sports_P16, &sports_P17, &sports_P18, &sports_P19, &sports_P20, &sports_P21,
    // 40-48: rehabilitation
    &rehab_P1, &rehab_P2, &rehab_P3, &rehab_P4, &rehab_P5, &rehab_P6, &rehab_P7, &rehab_P8, &rehab_P9,
    // 49-58, 59-68, 69-78: defaults of the TENS, NMES and FES (home) custom programmes
    &tens_custom_P1, &tens_custom_P1, &tens_custom_P1, &tens_custom_P1, &tens_custom_P1,
    &tens_custom_P1, &tens_custom_P1, &tens_custom_P1, &tens_custom_P1, &tens_custom_P1,
    &nmes_custom_P1, &nmes_custom_P1, &nmes_custom_P1, &nmes_custom_P1, &nmes_custom_P1,
    &nmes_custom_P1, &nmes_custom_P1, &nmes_custom_P1, &nmes_custom_P1, &nmes_custom_P1,
    &fes_custom_P1, &fes_custom_P1, &fes_custom_P1, &fes_custom_P1, &fes_custom_P1,
    &fes_custom_P1, &fes_custom_P1, &fes_custom_P1, &fes_custom_P1, &fes_custom_P1,
    // 79-83: the hand-switch programme
    &remote_switch_program, &remote_switch_program, &remote_switch_program, &remote_switch_program,
    &remote_switch_program,
    // 84, 85: the EMG and ETS custom programmes
    &dorna_emg_custom, &dorna_ets_custom,
    // 86: mode 100
    &mode100_program,
};
#endif

const kqdevice_program* dorna_program(int index) {
    // The games' mode 4 starts at 86 with 12 programmes in the four- and two-channel mode table,
    // so indices 87-97 arrive here and must give nullptr.
    if (index < 0 || index >= dorna_programs_count) {
        return nullptr;
    }
    return _dorna_programs[index];
}

// Unlike the catalogue records, this one is not const. It starts as one continuous type-3 phase at
// 3 Hz and 150 µs for 1200 s, with no work, rest or ramps.
kqdevice_program _dorna_custom = {1, 0, {kqdevice_phase_make(3, 3, 150, 0, 0, 0, 0, 1200)}};
