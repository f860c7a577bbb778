#pragma once
// The device script as both roles play it: the synchronisation answer, which the n-th SYNC
// request starts, what follows every answer (--show), the play section, which starts at once or
// after the first answer, and the commands given on standard input (--control), one line after
// the other. The role decides what a step does on its own channel (publish or send) and how the
// "synchronisation done" record goes out.
//
// The answer is the device's state, as a device gives it to a mirror that has just come: the
// [sync] section, then its programmes and settings and the screen it shows, then "done". Its
// programmes and settings are the last programme and settings record of each slot (settings
// alone have a slot of their own) played while the device was present, whichever part played it,
// in the order played, so that the settings of the last one stand; its screen the last
// change-screen record, with the arguments of the one that brought that screen up (the same code
// again only sets the parameters), so that the mirror builds the screen it shows from the state it
// was built from. Until there is one, the [sync] section's own record is the slot's or the
// screen; once the device has played another, the section's is an old one and stays out of the
// answer.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/devsim/control_input.h"

#include "tools/devsim/device_script.h"
#include "tools/devsim/script_player.h"
#include "tools/devsim/sim_roles.h"

class ScriptedDevice {
public:
    using Clock = ScriptPlayer::Clock;
    // Plays a step on the role's channel; false when the device is away, so that what the
    // step would have shown counts for nothing.
    using StepAction = std::function<bool(const ScriptStep&)>;
    using Send = std::function<void(const std::vector<uint8_t>&)>;

    ScriptedDevice(const SimOptions& options, const DeviceScript& script);

    // Starts the play section when the options ask for it from the start.
    void begin();
    // A SYNC request arrived: counted and printed; the script answers the n-th one while the
    // device is `ready` and no answer is playing.
    void syncRequested(bool ready);
    // Forgets an answer in progress (the connection it was for is gone).
    void dropAnswer() { answering_ = false; }
    // When a step is next due, and no later than `latest`.
    Clock::time_point nextDue(Clock::time_point latest) const;
    // What the role's loop polls besides its sockets, so that a control line is played as soon
    // as it arrives: a descriptor that is readable while a line waits to be taken; -1 while no
    // line can be taken (no --control, or a line still playing, whose steps nextDue() times).
    int controlSignal() const;
    // Hands the due steps of the answer to `step`, sends the done record through `sendDone`
    // once the answer has played, then hands on the due steps of what follows the answer, of the
    // play section and of the control line being played. What follows the answer is reported
    // once it has all played ("devsim: played what follows the SYNC answer"), a control line as
    // "devsim: played <line>".
    void run(const StepAction& step, const Send& sendDone);

private:
    void hand(const StepAction& action, const ScriptStep& step);
    void show(const ScriptStep& screen);
    std::vector<ScriptStep> answerSteps() const;
    // Whether a programme and settings record of `slot` was played while present.
    bool played(int slot) const;
    void finishAnswer(const Send& sendDone);
    void runControl(const StepAction& step);

    const SimOptions& options_;
    const DeviceScript& script_;
    ScriptSettings controlSettings_;  // the settings record as the control lines have left it
    ScriptPlayer syncPlayer_;
    ScriptPlayer playPlayer_;
    ScriptPlayer afterSyncPlayer_;
    ScriptPlayer controlPlayer_;
    std::unique_ptr<ControlInput> control_;
    std::optional<std::string> controlLine_;  // the line whose steps are playing
    std::optional<ScriptStep> screenShown_;   // the screen shown: its change-screen record
    // The last programme and settings record of each slot played while present, oldest first.
    std::vector<ScriptStep> settings_;
    bool answering_ = false;
    bool afterSyncPlaying_ = false;  // what follows the answer has steps still to play
    bool playStarted_ = false;
    int syncRequests_ = 0;
};
