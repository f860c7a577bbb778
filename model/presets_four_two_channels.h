#pragma once
// The preset programmes of the four- and two-channel catalogue: pelvic floor, sports and
// rehabilitation. Included once, by the catalogue.
//
// Phases are given in wire order: type, frequency (Hz), pulse width (µs), work (s), rest (s),
// ramp up and ramp down (0.1 s), phase time (s), then bytes 12-17 where the type uses them:
// trial work (s), trial rest (s) and trial count for EMG and ETS phases; low and high frequency
// (Hz), high and low pulse width (µs) for modulated phases.

#include "protocol/program_record.h"

namespace {

// Pelvic Pain Relief
constexpr kqdevice_program pelvic_floor_P1 = {1, 0, {kqdevice_phase_make(3, 3, 150, 0, 0, 0, 0, 1200)}};
// Urge Incontinence
constexpr kqdevice_program pelvic_floor_P2 = {1, 0, {kqdevice_phase_make(3, 10, 200, 0, 0, 0, 0, 1500)}};
// Stress Incontinence
constexpr kqdevice_program pelvic_floor_P3 = {1, 0, {kqdevice_phase_make(4, 50, 250, 5, 10, 10, 10, 1200)}};
// Mixed Incontinence
constexpr kqdevice_program pelvic_floor_P4 = {2, 0, {
    kqdevice_phase_make(3, 10, 200, 0, 0, 0, 0, 600),
    kqdevice_phase_make(4, 50, 250, 5, 10, 10, 10, 600),
}};
// Overactive Bladder
constexpr kqdevice_program pelvic_floor_P5 = {1, 0, {kqdevice_phase_make(3, 5, 200, 0, 0, 0, 0, 1800)}};
// Post-natal Recovery
constexpr kqdevice_program pelvic_floor_P6 = {1, 0, {kqdevice_phase_make(4, 35, 250, 4, 8, 8, 8, 1200)}};
// Muscle Awareness
constexpr kqdevice_program pelvic_floor_P7 = {1, 0, {kqdevice_phase_make(4, 20, 250, 3, 6, 5, 5, 900)}};
// Pelvic Floor Strength
constexpr kqdevice_program pelvic_floor_P8 = {1, 0, {kqdevice_phase_make(4, 50, 300, 6, 12, 10, 10, 1200)}};
// Pelvic Floor Endurance
constexpr kqdevice_program pelvic_floor_P9 = {1, 0, {kqdevice_phase_make(4, 35, 250, 10, 10, 10, 10, 1500)}};
// EMG Assessment
constexpr kqdevice_program pelvic_floor_P10 = {2, 0, {
    kqdevice_phase_make(1, 0, 0, 10, 10, 0, 0, 100, 10, 10, 5),
    kqdevice_phase_make(1, 0, 0, 3, 7, 0, 0, 100, 3, 7, 10),
}};
// EMG Training
constexpr kqdevice_program pelvic_floor_P11 = {1, 0, {kqdevice_phase_make(1, 0, 0, 6, 10, 0, 0, 320, 6, 10, 20)}};
// EMG and ETS Training
constexpr kqdevice_program pelvic_floor_P12 = {4, 0, {
    kqdevice_phase_make(1, 0, 0, 5, 8, 0, 0, 130, 5, 8, 10),
    kqdevice_phase_make(2, 40, 220, 6, 12, 10, 8, 255, 5, 12, 15),
    kqdevice_phase_make(1, 0, 0, 0, 0, 0, 0, 60, 4, 8, 5),
    kqdevice_phase_make(4, 30, 220, 5, 12, 10, 8, 300),
}};
// ETS Stress
constexpr kqdevice_program pelvic_floor_P13 = {1, 0, {kqdevice_phase_make(2, 50, 250, 5, 10, 10, 8, 400, 10, 10, 20)}};
// ETS Urge
constexpr kqdevice_program pelvic_floor_P14 = {2, 0, {
    kqdevice_phase_make(1, 0, 0, 5, 10, 0, 0, 75, 5, 10, 5),
    kqdevice_phase_make(2, 35, 250, 5, 10, 10, 10, 225, 5, 10, 15),
}};
// Fast Twitch
constexpr kqdevice_program pelvic_floor_P15 = {1, 0, {kqdevice_phase_make(4, 50, 250, 2, 6, 5, 5, 900)}};
// Slow Twitch
constexpr kqdevice_program pelvic_floor_P16 = {1, 0, {kqdevice_phase_make(4, 20, 300, 10, 10, 15, 15, 1200)}};
// Prolapse Support
constexpr kqdevice_program pelvic_floor_P17 = {2, 0, {
    kqdevice_phase_make(4, 40, 250, 6, 12, 10, 10, 900),
    kqdevice_phase_make(1, 0, 0, 6, 12, 0, 0, 180, 6, 12, 10),
}};
// Post-surgery
constexpr kqdevice_program pelvic_floor_P18 = {2, 0, {
    kqdevice_phase_make(3, 10, 200, 0, 0, 0, 0, 600),
    kqdevice_phase_make(4, 35, 250, 5, 10, 10, 10, 600),
}};
// Maintenance
constexpr kqdevice_program pelvic_floor_P19 = {2, 0, {
    kqdevice_phase_make(4, 40, 250, 5, 10, 10, 10, 900),
    kqdevice_phase_make(1, 0, 0, 5, 10, 0, 0, 150, 5, 10, 10),
}};

// Warm Up
constexpr kqdevice_program sports_P1 = {2, 0, {
    kqdevice_phase_make(3, 6, 250, 0, 0, 0, 0, 300),
    kqdevice_phase_make(6, 0, 0, 0, 0, 0, 0, 300, 6, 12, 250, 250),
}};
// Active Recovery
constexpr kqdevice_program sports_P2 = {1, 0, {kqdevice_phase_make(6, 0, 0, 0, 0, 0, 0, 1200, 2, 8, 250, 200)}};
// Recovery Massage
constexpr kqdevice_program sports_P3 = {4, 0, {
    kqdevice_phase_make(3, 5, 250, 0, 0, 0, 0, 300),
    kqdevice_phase_make(6, 0, 0, 0, 0, 0, 0, 900, 5, 15, 250, 250),
    kqdevice_phase_make(6, 0, 0, 0, 0, 0, 0, 600, 3, 10, 250, 250),
    kqdevice_phase_make(6, 0, 0, 0, 0, 0, 0, 300, 2, 5, 250, 250),
}};
// Aerobic Endurance
constexpr kqdevice_program sports_P4 = {1, 0, {kqdevice_phase_make(4, 12, 300, 15, 5, 10, 10, 1800)}};
// Resistance Strength
constexpr kqdevice_program sports_P5 = {1, 0, {kqdevice_phase_make(4, 40, 300, 8, 10, 15, 10, 1500)}};
// Maximum Strength
constexpr kqdevice_program sports_P6 = {3, 0, {
    kqdevice_phase_make(3, 6, 300, 0, 0, 0, 0, 300),
    kqdevice_phase_make(4, 80, 350, 4, 20, 10, 10, 1200),
    kqdevice_phase_make(3, 3, 300, 0, 0, 0, 0, 300),
}};
// Explosive Strength
constexpr kqdevice_program sports_P7 = {3, 0, {
    kqdevice_phase_make(3, 6, 300, 0, 0, 0, 0, 300),
    kqdevice_phase_make(4, 100, 350, 3, 25, 5, 5, 900),
    kqdevice_phase_make(3, 3, 300, 0, 0, 0, 0, 300),
}};
// Hypertrophy
constexpr kqdevice_program sports_P8 = {1, 0, {kqdevice_phase_make(4, 60, 300, 6, 10, 10, 10, 1200)}};
// Capillarisation
constexpr kqdevice_program sports_P9 = {1, 0, {kqdevice_phase_make(3, 8, 300, 0, 0, 0, 0, 1800)}};
// Muscle Toning
constexpr kqdevice_program sports_P10 = {1, 0, {kqdevice_phase_make(4, 30, 250, 6, 6, 10, 10, 1200)}};
// Muscle Definition
constexpr kqdevice_program sports_P11 = {1, 0, {kqdevice_phase_make(4, 45, 250, 5, 8, 10, 10, 1500)}};
// Core Stability
constexpr kqdevice_program sports_P12 = {1, 0, {kqdevice_phase_make(4, 35, 300, 8, 8, 15, 15, 1200)}};
// Pre-competition
constexpr kqdevice_program sports_P13 = {2, 0, {
    kqdevice_phase_make(3, 6, 250, 0, 0, 0, 0, 300),
    kqdevice_phase_make(4, 70, 300, 3, 15, 5, 5, 600),
}};
// Post-competition
constexpr kqdevice_program sports_P14 = {2, 0, {
    kqdevice_phase_make(6, 0, 0, 0, 0, 0, 0, 900, 2, 8, 250, 250),
    kqdevice_phase_make(3, 3, 250, 0, 0, 0, 0, 600),
}};
// Cramp Relief
constexpr kqdevice_program sports_P15 = {1, 0, {kqdevice_phase_make(3, 4, 250, 0, 0, 0, 0, 600)}};
// Muscle Relaxation
constexpr kqdevice_program sports_P16 = {1, 0, {kqdevice_phase_make(6, 0, 0, 0, 0, 0, 0, 1200, 2, 6, 250, 200)}};
// Fatigue Relief
constexpr kqdevice_program sports_P17 = {2, 0, {
    kqdevice_phase_make(3, 5, 250, 0, 0, 0, 0, 600),
    kqdevice_phase_make(6, 0, 0, 0, 0, 0, 0, 600, 3, 8, 250, 250),
}};
// Sprint Power
constexpr kqdevice_program sports_P18 = {1, 0, {kqdevice_phase_make(4, 90, 350, 3, 20, 5, 5, 900)}};
// Strength Endurance
constexpr kqdevice_program sports_P19 = {1, 0, {kqdevice_phase_make(4, 25, 300, 10, 10, 10, 10, 1500)}};
// Firming
constexpr kqdevice_program sports_P20 = {2, 0, {
    kqdevice_phase_make(4, 40, 250, 6, 8, 10, 10, 1200),
    kqdevice_phase_make(6, 0, 0, 0, 0, 0, 0, 300, 3, 8, 250, 200),
}};
// Cool Down
constexpr kqdevice_program sports_P21 = {1, 0, {kqdevice_phase_make(6, 0, 0, 0, 0, 0, 0, 600, 3, 8, 250, 200)}};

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

}  // namespace
