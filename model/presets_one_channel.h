#pragma once
// The preset programmes of the one-channel catalogue: the short and the full pelvic-floor
// sets and the rehabilitation set. Included once, by the catalogue.
//
// Phases are given in wire order: type, frequency (Hz), pulse width (µs), work (s), rest (s),
// ramp up and ramp down (0.1 s), phase time (s), then bytes 12-17 where the type uses them:
// trial work (s), trial rest (s) and trial count for EMG and ETS phases; low and high frequency
// (Hz), high and low pulse width (µs) for modulated phases.

#include "protocol/program_record.h"

namespace {

// Stress Incontinence
constexpr kqdevice_program pelvic_floor_P1 = {1, 0, {kqdevice_phase_make(4, 50, 250, 5, 10, 10, 10, 1200)}};
// Urge Incontinence
constexpr kqdevice_program pelvic_floor_P2 = {1, 0, {kqdevice_phase_make(3, 10, 200, 0, 0, 0, 0, 1500)}};
// Mixed Incontinence
constexpr kqdevice_program pelvic_floor_P3 = {2, 0, {
    kqdevice_phase_make(3, 10, 200, 0, 0, 0, 0, 600),
    kqdevice_phase_make(4, 50, 250, 5, 10, 10, 10, 600),
}};
// EMG Training
constexpr kqdevice_program pelvic_floor_P4 = {1, 0, {kqdevice_phase_make(1, 0, 0, 6, 10, 0, 0, 320, 6, 10, 20)}};
// ETS Training
constexpr kqdevice_program pelvic_floor_P5 = {1, 0, {kqdevice_phase_make(2, 40, 250, 5, 10, 10, 8, 300, 10, 5, 20)}};
// Pelvic Pain Relief
constexpr kqdevice_program pelvic_floor_P6 = {1, 0, {kqdevice_phase_make(20, 2, 200, 0, 0, 0, 0, 1200)}};

// Muscle Awareness
constexpr kqdevice_program simple_pf_P1 = {1, 0, {kqdevice_phase_make(4, 20, 250, 3, 6, 5, 5, 900)}};
// Stress Inc. Mild
constexpr kqdevice_program simple_pf_P2 = {1, 0, {kqdevice_phase_make(4, 35, 250, 4, 8, 10, 10, 900)}};
// Stress Incontinence
constexpr kqdevice_program simple_pf_P3 = {1, 0, {kqdevice_phase_make(4, 50, 250, 5, 10, 10, 10, 1200)}};
// Stress Inc. Severe
constexpr kqdevice_program simple_pf_P4 = {1, 0, {kqdevice_phase_make(4, 50, 300, 6, 12, 10, 10, 1500)}};
// Urge Inc. Mild
constexpr kqdevice_program simple_pf_P5 = {1, 0, {kqdevice_phase_make(3, 5, 200, 0, 0, 0, 0, 1200)}};
// Urge Incontinence
constexpr kqdevice_program simple_pf_P6 = {1, 0, {kqdevice_phase_make(3, 10, 200, 0, 0, 0, 0, 1500)}};
// Urge Inc. Severe
constexpr kqdevice_program simple_pf_P7 = {1, 0, {kqdevice_phase_make(3, 10, 250, 0, 0, 0, 0, 1800)}};
// Mixed Incontinence
constexpr kqdevice_program simple_pf_P8 = {2, 0, {
    kqdevice_phase_make(3, 10, 200, 0, 0, 0, 0, 600),
    kqdevice_phase_make(4, 50, 250, 5, 10, 10, 10, 600),
}};
// Overactive Bladder
constexpr kqdevice_program simple_pf_P9 = {1, 0, {kqdevice_phase_make(21, 0, 0, 5, 5, 6, 0, 1200, 10, 50, 250, 200)}};
// Post-natal Recovery
constexpr kqdevice_program simple_pf_P10 = {1, 0, {kqdevice_phase_make(4, 35, 250, 4, 8, 8, 8, 1200)}};
// Fast Twitch
constexpr kqdevice_program simple_pf_P11 = {1, 0, {kqdevice_phase_make(4, 50, 250, 2, 6, 5, 5, 900)}};
// Slow Twitch
constexpr kqdevice_program simple_pf_P12 = {1, 0, {kqdevice_phase_make(4, 20, 300, 10, 10, 15, 15, 1200)}};
// Endurance
constexpr kqdevice_program simple_pf_P13 = {1, 0, {kqdevice_phase_make(4, 35, 250, 10, 10, 10, 10, 1500)}};
// Strength
constexpr kqdevice_program simple_pf_P14 = {1, 0, {kqdevice_phase_make(4, 50, 300, 6, 12, 10, 10, 1200)}};
// Prolapse Support
constexpr kqdevice_program simple_pf_P15 = {1, 0, {kqdevice_phase_make(4, 40, 250, 6, 12, 10, 10, 1200)}};
// Post-surgery
constexpr kqdevice_program simple_pf_P16 = {2, 0, {
    kqdevice_phase_make(3, 10, 200, 0, 0, 0, 0, 600),
    kqdevice_phase_make(4, 35, 250, 5, 10, 10, 10, 600),
}};
// Pelvic Pain
constexpr kqdevice_program simple_pf_P17 = {1, 0, {kqdevice_phase_make(20, 2, 200, 0, 0, 0, 0, 1200)}};
// Chronic Pelvic Pain
constexpr kqdevice_program simple_pf_P18 = {1, 0, {kqdevice_phase_make(22, 3, 200, 0, 0, 0, 0, 1800)}};
// Pelvic Relaxation
constexpr kqdevice_program simple_pf_P19 = {1, 0, {kqdevice_phase_make(6, 0, 0, 0, 0, 0, 0, 1200, 2, 10, 250, 200)}};
// EMG Assessment
constexpr kqdevice_program simple_pf_P20 = {2, 0, {
    kqdevice_phase_make(1, 0, 0, 10, 10, 0, 0, 100, 10, 10, 5),
    kqdevice_phase_make(1, 0, 0, 3, 7, 0, 0, 100, 3, 7, 10),
}};
// EMG Training
constexpr kqdevice_program simple_pf_P21 = {1, 0, {kqdevice_phase_make(1, 0, 0, 6, 10, 0, 0, 320, 6, 10, 20)}};
// ETS Training
constexpr kqdevice_program simple_pf_P22 = {2, 0, {
    kqdevice_phase_make(1, 0, 0, 5, 10, 0, 0, 75, 5, 10, 5),
    kqdevice_phase_make(2, 40, 250, 5, 10, 10, 8, 225, 5, 10, 15),
}};

// Muscle Re-education
constexpr kqdevice_program rehab_P1 = {1, 0, {kqdevice_phase_make(4, 35, 250, 5, 10, 15, 15, 1200)}};
// Disuse Atrophy
constexpr kqdevice_program rehab_P2 = {1, 0, {kqdevice_phase_make(4, 30, 300, 6, 12, 15, 10, 1800)}};
// Post-surgery Strength
constexpr kqdevice_program rehab_P3 = {1, 0, {kqdevice_phase_make(4, 40, 300, 5, 15, 20, 10, 1200)}};
// Circulation
constexpr kqdevice_program rehab_P4 = {1, 0, {kqdevice_phase_make(3, 8, 250, 0, 0, 0, 0, 1800)}};
// Spasticity
constexpr kqdevice_program rehab_P5 = {1, 0, {kqdevice_phase_make(4, 35, 300, 5, 10, 20, 20, 1200)}};
// Joint Mobility
constexpr kqdevice_program rehab_P6 = {1, 0, {kqdevice_phase_make(4, 30, 250, 8, 12, 20, 20, 1200)}};
// Oedema Reduction
constexpr kqdevice_program rehab_P7 = {1, 0, {kqdevice_phase_make(4, 5, 300, 4, 4, 10, 10, 1800)}};
// Acute Pain
constexpr kqdevice_program rehab_P8 = {1, 0, {kqdevice_phase_make(3, 80, 150, 0, 0, 0, 0, 1800)}};
// Chronic Pain
constexpr kqdevice_program rehab_P9 = {1, 0, {kqdevice_phase_make(3, 4, 250, 0, 0, 0, 0, 1800)}};
// Pain Burst
constexpr kqdevice_program rehab_P10 = {1, 0, {kqdevice_phase_make(20, 2, 200, 0, 0, 0, 0, 1800)}};
// Mixed-frequency Pain
constexpr kqdevice_program rehab_P11 = {1, 0, {kqdevice_phase_make(21, 0, 0, 5, 5, 6, 0, 1800, 2, 80, 250, 200)}};
// Modulated Pain Relief
constexpr kqdevice_program rehab_P12 = {1, 0, {kqdevice_phase_make(6, 0, 0, 0, 0, 0, 0, 1800, 10, 90, 200, 175)}};
// Low Back Pain
constexpr kqdevice_program rehab_P13 = {1, 0, {kqdevice_phase_make(21, 0, 0, 5, 5, 6, 0, 1800, 4, 100, 250, 200)}};
// Neck Pain
constexpr kqdevice_program rehab_P14 = {1, 0, {kqdevice_phase_make(3, 100, 100, 0, 0, 0, 0, 1200)}};
// Shoulder Pain
constexpr kqdevice_program rehab_P15 = {1, 0, {kqdevice_phase_make(3, 90, 150, 0, 0, 0, 0, 1800)}};
// Knee Pain
constexpr kqdevice_program rehab_P16 = {1, 0, {kqdevice_phase_make(21, 0, 0, 5, 5, 6, 0, 1800, 2, 80, 250, 200)}};
// Muscle Strength
constexpr kqdevice_program rehab_P17 = {1, 0, {kqdevice_phase_make(4, 50, 300, 6, 12, 10, 10, 1200)}};
// Muscle Endurance
constexpr kqdevice_program rehab_P18 = {1, 0, {kqdevice_phase_make(4, 25, 300, 10, 10, 10, 10, 1500)}};
// Quadriceps
constexpr kqdevice_program rehab_P19 = {1, 0, {kqdevice_phase_make(4, 45, 300, 6, 12, 15, 10, 1200)}};
// Foot Drop
constexpr kqdevice_program rehab_P20 = {1, 0, {kqdevice_phase_make(4, 40, 250, 5, 5, 5, 5, 1200)}};
// Hand Function
constexpr kqdevice_program rehab_P21 = {1, 0, {kqdevice_phase_make(4, 35, 250, 5, 10, 10, 10, 900)}};
// Stroke Upper Limb
constexpr kqdevice_program rehab_P22 = {1, 0, {kqdevice_phase_make(2, 35, 250, 5, 10, 10, 10, 400, 10, 10, 20)}};
// Stroke Lower Limb
constexpr kqdevice_program rehab_P23 = {2, 0, {
    kqdevice_phase_make(1, 0, 0, 5, 10, 0, 0, 150, 5, 10, 10),
    kqdevice_phase_make(2, 40, 300, 6, 12, 10, 10, 270, 6, 12, 15),
}};
// Muscle Relaxation
constexpr kqdevice_program rehab_P24 = {1, 0, {kqdevice_phase_make(6, 0, 0, 0, 0, 0, 0, 1200, 2, 8, 250, 200)}};
// Recovery Massage
constexpr kqdevice_program rehab_P25 = {2, 0, {
    kqdevice_phase_make(3, 5, 250, 0, 0, 0, 0, 300),
    kqdevice_phase_make(6, 0, 0, 0, 0, 0, 0, 900, 5, 15, 250, 250),
}};

}  // namespace
