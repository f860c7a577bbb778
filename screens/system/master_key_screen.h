#pragma once
// The master-key screen (code 36): the recovery of the clinician lock. It tells the user that the
// password was wrong and shows, as five boxes turning from red to green, how far the device got
// with the recovery key. When the device reports the key complete and right it either unlocks or
// asks for a new password; complete and wrong, it shows the wrong-key notice.
//
// The device's progress comes with every frame's screen parameters; each transition is taken
// once for the parameters that caused it, so a screen is pushed once, not on every frame until
// it covers this one. A new recovery number is made once and kept in GF variable 130.
// UI thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ecpp/event_emitter.h"
#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"

namespace MasterKeyScreenEvents {
ECPP_EVENT(RecoveryProgressChange)
}  // namespace MasterKeyScreenEvents

class KeyboardScreen;

// The recovery key has five parts; the device counts how many were entered.
inline constexpr int RECOVERY_KEY_PARTS = 5;
inline constexpr uint16_t RECOVERY_BOX_WRONG = 0xF800;
inline constexpr uint16_t RECOVERY_BOX_DONE = 0x0400;

// Box k is green once the device counts more than k parts.
inline uint16_t masterKey_boxColour(int k, int progress) {
    return k < progress ? RECOVERY_BOX_DONE : RECOVERY_BOX_WRONG;
}

// What the recovery page does for the device's progress and result: wait, take the right key
// (unlock, or ask for a new password) or report a wrong one.
enum class RecoveryStep : uint8_t { WAIT, UNLOCK, WRONG_KEY };
RecoveryStep masterKey_step(int progress, int result);

// A new recovery number from the device's id and the tick count; never 0, which means "none".
uint16_t masterKey_newRecoveryNumber(unsigned int btId, uint32_t ticks);

// A new password typed twice: the first entry is kept, the second must match it. Either way the
// next entry is a first one again.
class NewPasswordEntry {
public:
    enum Result : uint8_t { FIRST_TAKEN, CONFIRMED, MISMATCH };

    Result enter(const std::string& typed);
    bool confirming() const { return confirmingNow; }

private:
    std::string first;
    bool confirmingNow = false;
};

class MasterKeyScreen : public DornaScreen,
                        public MasterKeyScreenEvents::RecoveryProgressChangeDeferredEventEmitterTpl<> {
public:
    MasterKeyScreen(DornaManager& model, bool askNewPassword);
    ~MasterKeyScreen() override;

    void draw() override;
    // "%d %d": the recovery step, the SD-card flag.
    std::string serialize() const override;
    bool deserialize(const std::string& text) override;

    // The page's steps of one frame after drawing: the transitions.
    void followDevice();

    uint16_t recoveryNumber = 0;
    int recoveryState = 0;
    bool askNewPassword;

private:
    void drawPage(int x, int y, uint8_t alpha);
    void pushNewPasswordKeyboard();

    // The parameters for which a transition was taken; -1 entries: none yet.
    std::array<int, 3> takenFor{-1, -1, -1};
};
