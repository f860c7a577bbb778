#pragma once
// The session's rules that depend on numbers alone: the threshold steps of the held buttons,
// the template run's clock and trials, the ball of the EMG ball view, the state text's fields
// and the phase icons. Values from the device are taken as they come and kept in range here.
// Pure functions; any thread.

#include <cstdint>
#include <string>

#include "gfx/image.h"

// The model's liveMode while the device measures EMG and while it stimulates.
constexpr int LIVE_MODE_EMG = 1;
constexpr int LIVE_MODE_STIM = 2;
// Samples a trace keeps (less a quarter of the graph's x) outside a template run.
constexpr int SESSION_GRAPH_WINDOW = 256;

// Template run states of the model's templateState.
constexpr uint8_t TEMPLATE_IDLE = 0;
constexpr uint8_t TEMPLATE_INITIAL_STAGE = 5;
constexpr uint8_t TEMPLATE_TRIALS = 6;
// The initial stage and every trial last this long.
constexpr int TEMPLATE_STAGE_MS = 10000;
// The most trials a template's settings code can carry (255 / 10).
constexpr int TEMPLATE_MOST_TRIALS = 25;
constexpr int TEMPLATE_LINE_WIDTH_MIN = 1;
constexpr int TEMPLATE_LINE_WIDTH_MAX = 10;

// The threshold after one step of a held threshold button: `threshold` in 0.01 µV, stepped in
// 0.1 µV by a step that grows with the repeats, and kept within 0.6 µV .. 1999.0 µV.
uint32_t session_steppedThreshold(uint32_t threshold, int repeatCount, bool up);
// The step in 0.1 µV at threshold `f` (0.1 µV) after `repeatCount` repeats.
int session_thresholdStepSize(int f, int repeatCount);

// The trial (1-based) that a template run's clock is in, `elapsedMs` after its start; the trials
// follow the initial stage.
int session_templateTrialAt(int32_t elapsedMs);
// The seconds of a template run still to go: all its trials before they begin, counting down
// while they run; never below 0.
int session_templateSecondsLeft(int trials, uint8_t state, int32_t elapsedMs);

// The height of a channel's ball in the EMG ball view: 360 at or above the threshold, lower by
// twice the percentage the EMG lies below it (560 at no EMG for a threshold of whole µV, lower
// for other thresholds, as the device computes the percentage).
int session_ballY(int32_t emg, uint32_t threshold);

// The state text has thirteen fields.
constexpr int SESSION_STATE_FIELDS = 13;
// Reads the leading whole numbers of a state text (decimal, octal with 0, hexadecimal with 0x,
// as "%i" reads them), at most 13, each limited to the int range; stops at the first word that
// is not a number. Returns how many were read.
int session_parseStateText(const std::string& text, int (&fields)[SESSION_STATE_FIELDS]);

// The icon of a phase type in the phase list; null for the types without one.
const image* session_phaseIcon(int type);
