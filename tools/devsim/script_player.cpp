#include "tools/devsim/script_player.h"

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
