/*
 * Decodes a coded "last used" value into a mode and a programme number, using spans the caller
 * supplies, and counts lock flags over a span.
 */
#include "model/model_programs.h"

namespace {

// The offset itself is excluded: span {10, 5} holds 11..15, so coded 13 is programme 3 of that
// mode.
bool spanHolds(ModelModeSpan span, int coded) { return span.offset < coded && coded <= span.offset + span.count; }

}  // namespace

int model_lastUsedMode(int coded, const ModelModeSpanOf& spanOf) {
    // Mode 8 is tried first, so it wins wherever its span overlaps another mode's.
    if (spanHolds(spanOf(8), coded)) {
        return 8;
    }
    for (int mode = 0; mode < MODEL_LAST_USED_MODES; ++mode) {
        if (spanHolds(spanOf(mode), coded)) {
            return mode;
        }
    }
    return -1;
}

int model_lastUsedProg(int coded, const ModelModeSpanOf& spanOf) {
    int mode = model_lastUsedMode(coded, spanOf);
    if (mode < 0) {
        return -1;
    }
    int prog = coded - spanOf(mode).offset;
    return prog <= 0 ? -1 : prog;
}

bool model_progIsGame(int coded, int emgOffset) { return emgOffset + 3 < coded && coded <= emgOffset + 7; }

int model_lockProgram(const bool* lockFlags, int index) {
    if (index < 0 || index >= MODEL_LOCK_FLAG_COUNT) {
        return 0;
    }
    return lockFlags[index] ? 1 : 0;
}

int model_lockSetElements(const bool* lockFlags, ModelModeSpan span) {
    int count = 0;
    // Here the span's indices run offset..offset+count-1, one below the coded values that
    // spanHolds accepts.
    for (int i = span.offset; i < span.offset + span.count; ++i) {
        count += model_lockProgram(lockFlags, i);
    }
    return count;
}

int model_customGfBase(int customGfFirst) { return customGfFirst < 0 ? 0 : customGfFirst; }
