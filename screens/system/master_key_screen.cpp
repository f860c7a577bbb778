/*
 * Implements the recovery page and its helpers. Plain functions turn the device's progress and
 * result into a step, make a recovery number and check a password typed twice, and the screen ties
 * them together. Each frame drawPage copies the device's screen parameters into the model and
 * draws five boxes from the progress. While this screen is on top it then calls followDevice,
 * which pushes the unlock, new-password or wrong-key screen once per set of parameters. The
 * new-password keyboard's OK handler keeps a NewPasswordEntry of its own and reports through the
 * model.
 */
#include "screens/system/master_key_screen.h"

#include <cstdio>
#include <cstring>

#include "ecpp/inline_ui_element.h"
#include "gfx/clock.h"
#include "gfx/fonts.h"
#include "gfx/rounded_rect.h"
#include "gfx/text_area.h"
#include "host/frame_handoff.h"
#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "model/lock_secrets.h"
#include "model/screen_codes.h"
#include "protocol/gf_variables.h"
#include "screens/system/keyboard_screen.h"
#include "screens/system/fresh_keyboard.h"
#include "screens/system/wrong_password_screen.h"
#include "widgets/ui_config.h"

namespace {

constexpr int RECOVERY_NUMBER_VARIABLE = 130;
constexpr int COMPLETE = 5;  // progress and result of a complete, right key
constexpr int BOX_X = 20;
constexpr int BOX_PITCH = 252;
constexpr int BOX_Y = 636;
constexpr int BOX_SIZE = 232;
constexpr int BOX_OUTLINE = 4;
constexpr int KEY_BOX_RADIUS = 20;

}  // namespace

// Only a complete key has a result worth reading. Progress 3 waits whatever the result, progress 5
// with result 5 unlocks, and progress 5 with result 2 is a wrong key.
RecoveryStep masterKey_step(int progress, int result) {
    if (progress != COMPLETE) {
        return RecoveryStep::WAIT;
    }
    return result == COMPLETE ? RecoveryStep::UNLOCK : RecoveryStep::WRONG_KEY;
}

uint16_t masterKey_newRecoveryNumber(unsigned int btId, uint32_t ticks) {
    // Spread the id over all 16 bits before the ticks change it, so that two devices opened at
    // the same tick still get different numbers.
    const uint32_t mixed = (btId * 2654435761u) ^ (ticks * 40503u) ^ (ticks >> 16);
    // Folds the high half into the low one, so every bit of the 32-bit mix affects the 16-bit
    // number.
    const uint16_t number = uint16_t(mixed ^ (mixed >> 16));
    // 0 is mapped to 1 because the constructor takes a stored 0 as "no number yet".
    return number != 0 ? number : 1;
}

NewPasswordEntry::Result NewPasswordEntry::enter(const std::string& typed) {
    if (!confirmingNow) {
        first = typed;
        confirmingNow = true;
        return FIRST_TAKEN;
    }
    // The kept first entry is dropped and the mode reset whatever the outcome, so after a mismatch
    // the user types both entries again.
    const bool same = lock_textsEqual(typed, first);
    first.clear();
    confirmingNow = false;
    return same ? CONFIRMED : MISMATCH;
}

MasterKeyScreen::MasterKeyScreen(DornaManager& model, bool askNewPassword)
    : DornaScreen(model, SCREEN_MASTER_KEY.code), askNewPassword(askNewPassword) {
    uint16_t stored = 0;
    // A missing variable leaves stored at 0, the same as a stored 0, so either case makes a new
    // number. The number then lasts in the GF state across new instances of this screen.
    if (const void* field = gf_get_variable_from_state(RECOVERY_NUMBER_VARIABLE)) {
        std::memcpy(&stored, field, sizeof stored);
    }
    if (stored == 0) {
        stored = masterKey_newRecoveryNumber(model.getBtIdUint(), get_ticks_count());
        gf_update_variable_in_state(RECOVERY_NUMBER_VARIABLE, &stored);
    }
    recoveryNumber = stored;

    // Each recovery starts with no wrong entries and no progress shown.
    model.wrongPasswordCount = 0;
    model.recoveryProgress = 0;
    model.recoveryResult = 0;

    addUiElement(ecpp::makeShared<ecpp::InlineUIElement>(0, 0, [this](int x, int y, uint8_t alpha) {
        drawPage(x, y, alpha);
    }));

    // Leaving clears the notice kind and the copied progress, so a later screen does not read this
    // page's wrong-key kind.
    onScreenOut([this] {
        manager.screenParams[2] = 0;
        manager.recoveryProgress = 0;
        manager.recoveryResult = 0;
    });
}

MasterKeyScreen::~MasterKeyScreen() = default;

void MasterKeyScreen::drawPage(int x, int y, uint8_t alpha) {
    (void)alpha;
    // Once another screen has taken the stack, the parameters are that screen's: the page, still
    // drawn while the switch is under way, keeps the progress it had and acts on nothing.
    const bool onTop = manager.currentScreen().get() == this;
    if (onTop) {
        manager.recoveryProgress = manager.screenParams[0];
        manager.recoveryResult = manager.screenParams[1];
    }

    image* target = __framebuffer[1];
    textArea_params centred{};
    centred.align = TEXT_ALIGN_CENTER;
    gfx_drawTextArea(target, 0xFFFF, font_segoe, rect{int16_t(x), int16_t(y + 128), 1280, 120}, &centred,
                     i18n("recoveryKeyHeader"));
    textArea_params left{};
    left.align = TEXT_ALIGN_LEFT;
    gfx_drawTextArea(target, 0xFFFF, config_main_screen_font_big, rect{int16_t(x + 100), int16_t(y + 288), 1180, 240},
                     &left, i18n("recoveryKey"));
    // With progress 3, boxes 0 to 2 are green and boxes 3 and 4 red; progress 0 leaves all five
    // red.
    for (int k = 0; k < RECOVERY_KEY_PARTS; ++k) {
        const uint16_t colour = masterKey_boxColour(k, manager.recoveryProgress);
        gfx_drawRoundedRectWithOutline(
            target, colour, colour, BOX_OUTLINE,
            rect{int16_t(x + BOX_X + BOX_PITCH * k), int16_t(y + BOX_Y), BOX_SIZE, BOX_SIZE}, KEY_BOX_RADIUS,
            GFX_CORNERS_ALL, 255);
    }
    // The transitions come after drawing, so this frame's page is complete before another screen
    // is pushed over it.
    if (onTop) {
        followDevice();
    }
}

void MasterKeyScreen::followDevice() {
    uint8_t* params = manager.screenParams;
    // The third parameter is part of the key, so a notice kind written into it makes a different
    // set from the one the device sent.
    const std::array<int, 3> now{params[0], params[1], params[2]};
    if (now == takenFor) {
        return;  // already done for these parameters
    }
    // takenFor starts with -1 entries, so the first set of parameters is always evaluated. WAIT
    // records nothing, so waiting parameters are looked at again each frame.
    switch (masterKey_step(params[0], params[1])) {
    case RecoveryStep::UNLOCK:
        takenFor = now;
        if (askNewPassword) {
            pushNewPasswordKeyboard();
        } else {
            switchScreen(SCREEN_UNLOCK.name);
        }
        return;
    case RecoveryStep::WRONG_KEY:
        // The kind tells the notice which recovery it reports. It is written into the parameters
        // so that the check below pushes the notice.
        params[2] = askNewPassword ? WrongPasswordScreen::KIND_RECOVERY_KEY_NEW_PASSWORD
                                   : WrongPasswordScreen::KIND_RECOVERY_KEY;
        break;
    case RecoveryStep::WAIT:
        break;
    }
    // Also reached from WAIT when the parameters already carry a recovery-key kind, so such a kind
    // pushes the notice even without a complete key.
    if (params[2] == WrongPasswordScreen::KIND_RECOVERY_KEY ||
        params[2] == WrongPasswordScreen::KIND_RECOVERY_KEY_NEW_PASSWORD) {
        takenFor = now;
        pushScreen(ecpp::makeShared<WrongPasswordScreen>(manager, params[2]));
    }
}

void MasterKeyScreen::pushNewPasswordKeyboard() {
    DornaManager& model = manager;
    auto keyboard = freshKeyboard(model, true, true);
    // The handler lives in the keyboard and may outlive this screen: it holds the model, the
    // entry and a weak pointer to the keyboard only.
    auto entry = std::make_shared<NewPasswordEntry>();
    std::weak_ptr<KeyboardScreen> weak = keyboard;
    // First press: the text is kept and the keyboard turns to confirming. Second press: a match
    // asks the device to unlock, and a mismatch shows the mismatch notice and counts a wrong
    // entry.
    keyboard->onOK([&model, entry, weak](std::string typed) {
        const NewPasswordEntry::Result result = entry->enter(typed);
        if (result == NewPasswordEntry::MISMATCH) {
            model.screenParams[2] = WrongPasswordScreen::KIND_MISMATCH;
            model.pushScreen(SCREEN_WRONG_PASSWORD.name);
            ++model.wrongPasswordCount;
        } else if (result == NewPasswordEntry::CONFIRMED) {
            model.sendActionPacket(KQ_ACTION_UNLOCK_REQUEST, 0);
        }
        // Only a finished pair counts toward the limit. Once lock_entriesExhausted holds, the page
        // gives up and switches to the main screen.
        if (result != NewPasswordEntry::FIRST_TAKEN && lock_entriesExhausted(model.wrongPasswordCount)) {
            model.switchScreen(SCREEN_MAIN.name);
        }
        // The keyboard may be gone by now. While it is still alive, its confirm mode follows the
        // entry: on after a first entry, off after a pair.
        if (auto shown = weak.lock()) {
            shown->setPassConfirmMode(entry->confirming());
        }
        // Emptied after each entry so the next one starts on a blank field.
        model.keyboardInput.clear();
        model.keyboardShown.clear();
    });
    pushScreen(keyboard);
}

void MasterKeyScreen::draw() {
    // A stop request is consumed here, before drawing, and puts the recovery state back to 0.
    if (manager.stopRequest != 0) {
        manager.stopRequest = 0;
        recoveryState = 0;
    }
    ecpp::Screen::draw();
}

std::string MasterKeyScreen::serialize() const {
    // Writes the state, a space and the flag, for example "2 1" for state 2 with a card present.
    return format::FormatBuffer<1024>::raw("%d%c%d", recoveryState, ' ', manager.sdCardPresent ? 1 : 0);
}

bool MasterKeyScreen::deserialize(const std::string& text) {
    int state = 0;
    int sdCard = 0;
    // %i also reads hex and octal forms. A text with no number fails, and a text with only the
    // state leaves the SD-card flag as it is.
    const int read = std::sscanf(text.c_str(), "%i %i", &state, &sdCard);
    if (read < 1) {
        return false;
    }
    recoveryState = state;
    if (read == 2) {
        manager.sdCardPresent = sdCard != 0;
    }
    return true;
}
