#pragma once
// Which programmes a mode holds and what a coded "last used" value stands for. The mode answers
// come from the caller (the model asks its own, overridable, mode operations), so these rules
// hold for every catalogue.

#include <functional>

#include "protocol/device_state.h"

// The global programme indices of a mode: first index and count.
struct ModelModeSpan {
    int offset;
    int count;
};
using ModelModeSpanOf = std::function<ModelModeSpan(int mode)>;

constexpr int MODEL_LOCK_FLAG_COUNT = 128;  // one lock flag per global programme index
constexpr int MODEL_LAST_USED_MODES = 8;    // modes 0..7 are searched after mode 8

// The mode whose span holds `coded` (offset < coded <= offset + count); mode 8 is tried first,
// then 0..7 in order. -1 when none does.
int model_lastUsedMode(int coded, const ModelModeSpanOf& spanOf);

// The programme number (from 1) of `coded` within its mode, or -1.
int model_lastUsedProg(int coded, const ModelModeSpanOf& spanOf);

// Whether `coded` is one of the four games, which follow the EMG items' offset at +4..+7.
bool model_progIsGame(int coded, int emgOffset);

// Entry `index` of the lock flags (0 or 1); 0 outside 0..127.
int model_lockProgram(const bool* lockFlags, int index);

// The number of set lock flags over a mode's span; indices outside 0..127 count as not set.
int model_lockSetElements(const bool* lockFlags, ModelModeSpan span);

// The first GF variable of a custom mode's programmes (in the four- and two-channel mode table:
// 20 for the home/FES modes, 10 for NMES, 30 for the hand switch, 0 for TENS); 0 when the mode
// has none.
int model_customGfBase(int customGfFirst);

// The GF variables 0..36 hold the device's programme slots; anything else is not a programme.
constexpr bool model_isProgramSlot(int gfId) { return gfId >= 0 && gfId < KQDEV_PROGRAM_SLOTS; }
