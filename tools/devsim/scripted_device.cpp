#include "tools/devsim/scripted_device.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iterator>

#include "tools/devenc/record_encoder.h"

ScriptedDevice::ScriptedDevice(const SimOptions& options, const DeviceScript& script)
    : options_(options),
      script_(script),
      controlSettings_(script.settings),
      playPlayer_(script.play),
      afterSyncPlayer_(script.afterSync) {
    if (options.control) {
        control_ = std::make_unique<ControlInput>(options.controlInput);
    }
}

void ScriptedDevice::begin() {
    // A device that starts away answers no SYNC until its script has connected it, so its script
    // cannot wait for one.
    if (options_.playAtStart || !options_.startConnected) {
        playStarted_ = true;
        playPlayer_.start(Clock::now());
    }
}

void ScriptedDevice::syncRequested(bool ready) {
    ++syncRequests_;
    std::printf("devsim: SYNC request %d\n", syncRequests_);
    const bool answer = options_.syncAnswerAfter > 0 && syncRequests_ >= options_.syncAnswerAfter;
    if (answer && ready && !answering_) {
        answering_ = true;
        syncPlayer_ = ScriptPlayer(answerSteps());
        syncPlayer_.start(Clock::now());
    }
}

ScriptedDevice::Clock::time_point ScriptedDevice::nextDue(Clock::time_point latest) const {
    return std::min({syncPlayer_.nextDue(), afterSyncPlayer_.nextDue(), playPlayer_.nextDue(),
                     controlPlayer_.nextDue(), latest});
}

int ScriptedDevice::controlSignal() const {
    return control_ && !controlPlayer_.playing() ? control_->signal() : -1;
}

namespace {

// The payload of a framed record (0xF8, its length, the payload, two bytes of CRC).
std::vector<uint8_t> payloadOf(const std::vector<uint8_t>& framed) {
    if (framed.size() < 4 || framed.size() < size_t(framed[1]) + 4) {
        return {};
    }
    return std::vector<uint8_t>(framed.begin() + 2, framed.begin() + 2 + framed[1]);
}

// Payload bytes 2-5 of a change-screen record: the arguments a screen is built with.
constexpr size_t kFirstArgument = 2;
constexpr size_t kArguments = 4;

// Payload byte 2 of a programme and settings record: its programme slot (or none: settings alone).
constexpr size_t kSlot = 2;

int slotOf(const ScriptStep& record) {
    const std::vector<uint8_t> payload = payloadOf(record.bytes);
    return payload.size() > kSlot ? payload[kSlot] : -1;
}

}  // namespace

std::vector<ScriptStep> ScriptedDevice::answerSteps() const {
    std::vector<ScriptStep> steps;
    std::copy_if(script_.sync.begin(), script_.sync.end(), std::back_inserter(steps), [this](const ScriptStep& step) {
        return !(step.changesScreen && screenShown_) && !(step.setsSettings && played(slotOf(step)));
    });
    steps.insert(steps.end(), settings_.begin(), settings_.end());
    if (screenShown_) {
        steps.push_back(*screenShown_);
    }
    return steps;
}

bool ScriptedDevice::played(int slot) const {
    return std::any_of(settings_.begin(), settings_.end(), [slot](const ScriptStep& record) {
        return slotOf(record) == slot;
    });
}

// Hands a due step on as it goes out at this moment (`clock now` becomes today's clock record).
void ScriptedDevice::hand(const StepAction& action, const ScriptStep& step) {
    const bool present = action(step.kind == ScriptStepKind::clockNow ? devsim_resolve_step(step) : step);
    if (!present) {
        return;
    }
    if (step.changesScreen) {
        show(step);
    }
    if (step.setsSettings) {
        const int slot = slotOf(step);
        std::erase_if(settings_, [slot](const ScriptStep& record) { return slotOf(record) == slot; });
        settings_.push_back(step);
    }
}

void ScriptedDevice::show(const ScriptStep& screen) {
    const std::vector<uint8_t> shown = screenShown_ ? payloadOf(screenShown_->bytes) : std::vector<uint8_t>();
    std::vector<uint8_t> payload = payloadOf(screen.bytes);
    screenShown_ = screen;
    if (shown.size() < 2 || payload.size() < 2 || shown[1] != payload[1]) {
        return;
    }
    // The screen on show, with new parameters: it keeps the arguments it was brought up with.
    for (size_t i = kFirstArgument; i < kFirstArgument + kArguments && i < shown.size() && i < payload.size(); ++i) {
        payload[i] = shown[i];
    }
    screenShown_->bytes = devenc::frame(payload);
}

void ScriptedDevice::run(const StepAction& step, const Send& sendDone) {
    for (const ScriptStep* due : syncPlayer_.take(Clock::now())) {
        hand(step, *due);
    }
    if (answering_ && !syncPlayer_.playing()) {
        finishAnswer(sendDone);
    }
    for (const ScriptStep* due : afterSyncPlayer_.take(Clock::now())) {
        hand(step, *due);
    }
    if (afterSyncPlaying_ && !afterSyncPlayer_.playing()) {
        afterSyncPlaying_ = false;
        std::printf("devsim: played what follows the SYNC answer\n");
    }
    for (const ScriptStep* due : playPlayer_.take(Clock::now())) {
        hand(step, *due);
    }
    runControl(step);
}

void ScriptedDevice::runControl(const StepAction& step) {
    for (;;) {
        for (const ScriptStep* due : controlPlayer_.take(Clock::now())) {
            hand(step, *due);
        }
        if (controlPlayer_.playing()) {
            return;
        }
        if (controlLine_) {
            std::printf("devsim: played %s\n", controlLine_->c_str());
            controlLine_.reset();
        }
        const std::optional<std::string> line = control_ ? control_->next() : std::nullopt;
        if (!line) {
            return;
        }
        try {
            controlPlayer_ = ScriptPlayer(devsim_parse_control_line(script_, *line, controlSettings_));
        } catch (const std::exception& error) {
            std::printf("devsim: control %s\n", error.what());
            continue;
        }
        controlPlayer_.start(Clock::now());
        controlLine_ = *line;
    }
}

void ScriptedDevice::finishAnswer(const Send& sendDone) {
    answering_ = false;
    // Said before the record goes out, so that whoever reads this line after the mirror took the
    // answer also finds the line of that answer.
    std::printf("devsim: SYNC answered\n");
    sendDone(devsim_sync_done_record());
    afterSyncPlayer_.start(Clock::now());
    afterSyncPlaying_ = !script_.afterSync.empty();
    if (!playStarted_) {
        playStarted_ = true;
        playPlayer_.start(Clock::now());
    }
}
