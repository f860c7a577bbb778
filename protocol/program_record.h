#pragma once
// The programme record that the device, the link and every screen share: a phase count and
// five phase records of 18 bytes, 92 bytes in all, little-endian. Also the phase types, their
// editor labels, the ETS family, the defaults a custom phase gets when its type changes, and the
// mapping from the phase code the device reports to the session kind.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

static_assert(std::endian::native == std::endian::little,
              "programme records are read and written in place as little-endian bytes");

// Phase types (values of kqdevice_phase::type).
enum kqdevice_phase_type : uint8_t {
    KQ_PHASE_NONE = 0,
    KQ_PHASE_EMG = 1,          // EMG biofeedback, trial-based
    KQ_PHASE_ETS = 2,          // EMG-triggered stimulation, trial-based
    KQ_PHASE_STIM_CON = 3,     // continuous stimulation
    KQ_PHASE_STIM_SYN = 4,     // synchronous work/rest stimulation
    KQ_PHASE_STIM_ALT = 5,     // alternating work/rest stimulation
    KQ_PHASE_STIM_MOD = 6,     // modulated: frequency and pulse-width ranges
    KQ_PHASE_CLEARED = 7,      // no phase; the value that clears a phase
    KQ_PHASE_STIM_BST = 20,    // burst stimulation
    KQ_PHASE_STIM_HAN = 21,    // alternating between two frequencies
    KQ_PHASE_STIM_CON2 = 22,   // continuous stimulation, second variant
    KQ_PHASE_ETS_23 = 23,
    KQ_PHASE_ETS_24 = 24,
    KQ_PHASE_ETS_25 = 25,      // no editable parameters
    KQ_PHASE_STIM_SWITCH = 26, // synchronous stimulation of the hand-switch programme
    KQ_PHASE_STIM_CNS = 27,
    KQ_PHASE_OPEN_EMG = 28,    // open EMG display: no stimulation, no trials
    KQ_PHASE_ETS_29 = 29,      // no editable parameters
    KQ_PHASE_ETS_30 = 30,
};

// One phase, 18 bytes. Which of the two names of bytes 12-15 applies depends on the type:
// the trial-based types (1, 2, 23, 24, 25, 29, 30) use the trial fields, types 6 and 21 the
// frequency and pulse ranges. Bytes the editor does not know (12 and 13 of types 4 and 5, the
// reserved bytes) belong to the device and are carried through unchanged. The record stays a
// trivial type: it is cleared, copied and sent as raw bytes.
struct kqdevice_phase {
    uint8_t type;
    uint8_t reserved1;
    uint8_t frequency;     // Hz
    uint8_t reserved3;
    uint16_t pulseWidth;   // µs
    uint8_t workTime;      // s, work part of a stimulation cycle
    uint8_t restTime;      // s
    uint8_t rampUp;        // 0.1 s
    uint8_t rampDown;      // 0.1 s
    uint16_t phaseTime;    // s
    union {
        uint8_t trialWork;   // s
        uint8_t frequencyLo; // Hz
    };
    union {
        uint8_t trialRest;   // s
        uint8_t frequencyHi; // Hz
    };
    union {
        uint16_t trials;     // byte 14 the count, byte 15 zero
        uint16_t pulseHi;    // µs
    };
    uint16_t pulseLo;      // µs
};
static_assert(std::is_trivial_v<kqdevice_phase>, "phase records are raw bytes");
static_assert(sizeof(kqdevice_phase) == 18, "a phase record is 18 bytes");
static_assert(offsetof(kqdevice_phase, pulseWidth) == 4 && offsetof(kqdevice_phase, phaseTime) == 10 &&
              offsetof(kqdevice_phase, trialWork) == 12 && offsetof(kqdevice_phase, trials) == 14 &&
              offsetof(kqdevice_phase, pulseLo) == 16,
              "phase fields sit at their wire offsets");

constexpr int KQ_PROGRAM_MAX_PHASES = 5;

struct kqdevice_program {
    uint8_t count;     // phases in use, 1..5
    uint8_t reserved;
    kqdevice_phase phases[KQ_PROGRAM_MAX_PHASES];
};
static_assert(std::is_trivial_v<kqdevice_program>, "programme records are raw bytes");
static_assert(sizeof(kqdevice_program) == 92, "a programme record is 92 bytes");
static_assert(offsetof(kqdevice_program, phases) == 2, "phases start at byte 2");

// A phase from its fields in wire order; bytes 12-17 are given raw (trial work / low frequency,
// trial rest / high frequency, trials / high pulse width, low pulse width). The reserved bytes
// are 0. Handy for constant programme records.
constexpr kqdevice_phase kqdevice_phase_make(uint8_t type, uint8_t frequency, uint16_t pulseWidth, uint8_t workTime,
                                             uint8_t restTime, uint8_t rampUp, uint8_t rampDown, uint16_t phaseTime,
                                             uint8_t byte12 = 0, uint8_t byte13 = 0, uint16_t word14 = 0,
                                             uint16_t word16 = 0) {
    kqdevice_phase p{};
    p.type = type;
    p.frequency = frequency;
    p.pulseWidth = pulseWidth;
    p.workTime = workTime;
    p.restTime = restTime;
    p.rampUp = rampUp;
    p.rampDown = rampDown;
    p.phaseTime = phaseTime;
    p.trialWork = byte12;
    p.trialRest = byte13;
    p.trials = word14;
    p.pulseLo = word16;
    return p;
}

// The editor's short label of a phase type: "---", "EMG", "ETS", "STIM CON" ...; "Empty" for a
// type without a label (25, 28, 29) and for every value that is not a phase type.
const char* kqdevice_phase_type_label(int type);

// True for a phase of any type: neither 0 nor 7 (no phase).
bool kqdevice_phase_has_type(int type);

// True for the EMG-triggered stimulation family: 2, 23, 24, 25, 29, 30.
bool kqdevice_phase_is_ets(int type);
bool kqdevice_phase_is_ets(const kqdevice_phase* phase);

// Gives a custom phase the default parameters of its current type (a type without defaults
// becomes type 7, no phase, with phase time 0). Fields the defaults do not name keep their
// values. Returns `phase`.
kqdevice_phase* kqdevice_custom_phase_defaults_set(kqdevice_phase* phase);
// The same for phase `phase` (0..4) of a programme; an index outside 0..4 changes nothing.
void kqdevice_custom_phase_defaults_set(kqdevice_program* program, int phase);

// The phase count of a custom programme after its phases were edited: the first phase, and then
// every phase in a row from the second on that is neither 0 nor 7 (no phase). 1 to 5.
int kqdevice_program_count_phases(const kqdevice_program* program);

// The session kind for the phase code the device reports in its session records; 0 for codes
// with no kind.
int fix_phase_type(unsigned code);
