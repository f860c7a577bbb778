#include "screens/session/session_rules.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "gfx/builtin_images.h"

namespace {

constexpr int THRESHOLD_LOWEST = 6;       // 0.1 µV
constexpr int THRESHOLD_HIGHEST = 19990;  // 0.1 µV
constexpr int FINE_THRESHOLD = 100;       // at or below it the steps are ten times finer

struct StepRow {
    int lastRepeat;
    int step;  // at fine thresholds; ten times this above them
};
constexpr StepRow STEPS[] = {{5, 1}, {10, 5}, {15, 10}, {22, 20}, {28, 50}, {INT_MAX, 100}};

}  // namespace

int session_thresholdStepSize(int f, int repeatCount) {
    int step = STEPS[0].step;
    for (const StepRow& row : STEPS) {
        if (repeatCount <= row.lastRepeat) {
            step = row.step;
            break;
        }
    }
    return f <= FINE_THRESHOLD ? step : step * 10;
}

uint32_t session_steppedThreshold(uint32_t threshold, int repeatCount, bool up) {
    const int f = int(std::min<uint32_t>(threshold / 10, UINT16_MAX));
    const int step = session_thresholdStepSize(f, repeatCount);
    // Both ways: a threshold the device reports outside the range comes back into it.
    return uint32_t(std::clamp(up ? f + step : f - step, THRESHOLD_LOWEST, THRESHOLD_HIGHEST)) * 10;
}

int session_templateTrialAt(int32_t elapsedMs) {
    return (elapsedMs - TEMPLATE_STAGE_MS) / TEMPLATE_STAGE_MS + 1;
}

int session_templateSecondsLeft(int trials, uint8_t state, int32_t elapsedMs) {
    int seconds = std::clamp(trials, 0, TEMPLATE_MOST_TRIALS) * TEMPLATE_STAGE_MS / 1000;
    if (state != TEMPLATE_IDLE && state != TEMPLATE_INITIAL_STAGE) {
        seconds -= (elapsedMs - TEMPLATE_STAGE_MS) / 1000;
    }
    return std::max(seconds, 0);
}

int session_ballY(int32_t emg, uint32_t threshold) {
    const int64_t e = std::max<int32_t>(emg, 0);
    const int64_t h = threshold;
    if (e >= h) {
        return 360;
    }
    // The device divides by the threshold's whole microvolts (threshold / 100), so with a
    // threshold off whole microvolts the "percentage" passes 100 and the ball sinks below 560 (to
    // 758 at 1.99 µV and no EMG). Below 1 µV that divisor would be 0: the percentage is taken
    // exactly instead.
    const int64_t percent = h >= 100 ? (h - e) / (h / 100) : (h - e) * 100 / h;
    return int(percent * 200 / 100 + 360);
}

int session_parseStateText(const std::string& text, int (&fields)[SESSION_STATE_FIELDS]) {
    const char* at = text.c_str();
    int count = 0;
    while (count < SESSION_STATE_FIELDS) {
        while (std::isspace(static_cast<unsigned char>(*at))) {
            ++at;
        }
        char* end = nullptr;
        const long long value = std::strtoll(at, &end, 0);
        if (end == at) {
            break;
        }
        fields[count++] = int(std::clamp<long long>(value, INT_MIN, INT_MAX));
        at = end;
    }
    return count;
}

const image* session_phaseIcon(int type) {
    switch (type) {
    case 1:
        return image_emg_for_multiphase_quorlin;
    case 2:
    case 23:
    case 24:
    case 30:
        return image_ets_for_multiphase_quorlin;
    case 3:
    case 22:
        return image_conn;
    case 4:
        return image_syn;
    case 5:
        return image_alt;
    case 6:
        return image_mod;
    case 21:
        return image_hanstage;
    case 26:
        return image_handswitchstage;
    case 27:
        return image_cnsstage;
    default:
        return nullptr;
    }
}
