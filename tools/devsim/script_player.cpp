#include "tools/devsim/script_player.h"

#include <climits>

void ScriptPlayer::start(Clock::time_point now) {
    next_ = 0;
    due_ = now;
    playing_ = !steps_.empty();
}

ScriptPlayer::Clock::time_point ScriptPlayer::nextDue() const {
    return playing_ ? due_ : Clock::time_point::max();
}

std::vector<const ScriptStep*> ScriptPlayer::take(Clock::time_point now) {
    std::vector<const ScriptStep*> due;
    while (playing_ && now >= due_) {
        if (next_ >= steps_.size()) {
            playing_ = false;
            break;
        }
        const ScriptStep& step = steps_[next_++];
        switch (step.kind) {
        case ScriptStepKind::wait:
            // From the planned time, so that a late turn does not stretch the script.
            due_ += std::chrono::milliseconds(step.waitMs);
            // After a long stall the wait starts now, instead of the missed time being replayed
            // at once.
            if (now - due_ > std::chrono::seconds(1)) {
                due_ = now + std::chrono::milliseconds(step.waitMs);
            }
            break;
        case ScriptStepKind::repeat:
            next_ = 0;
            break;
        default:
            due.push_back(&step);
            break;
        }
    }
    return due;
}

int devsim_sleepMs(ScriptPlayer::Clock::time_point now, ScriptPlayer::Clock::time_point due) {
    if (due <= now) {
        return 0;
    }
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
    return ms > INT_MAX ? INT_MAX : int(ms);
}
