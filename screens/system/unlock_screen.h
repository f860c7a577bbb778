#pragma once
// The clinician's unlock: the "Delete" button must be held for 2.4 s (a counter of 30 counted
// down every 80 ms, shown as the seconds still to hold); once the hold is complete, letting go
// unlocks every programme and deletes the games' progress, and "Done" takes the lock off and
// returns home. A release before that only starts the count again.
//
// The device's state text sets what is shown (button, countdown, "Done") and the count, so the
// mirror shows the device's progress without holding anything itself. UI thread only.

#include <memory>
#include <string>

#include "ecpp/inline_ui_element.h"
#include "ecpp/object.h"
#include "model/dorna_manager.h"
#include "widgets/custom_tile.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"
#include "widgets/hold_countdown.h"
#include "widgets/tile.h"

constexpr int UNLOCK_HOLD_TENTHS = HOLD_COUNTDOWN_START;
constexpr unsigned UNLOCK_HOLD_TICK_MS = 80;

class UnlockScreen : public DornaScreen {
public:
    explicit UnlockScreen(DornaManager& model);
    ~UnlockScreen() override;

    // "%d %d %d %d": the button, the countdown and "Done" hidden (1) or shown (0), then the
    // count in tenths of a second.
    std::string serialize() const override;
    // Reads the four numbers of serialize; the count is kept within 0 .. 30. A text without all
    // four changes nothing.
    bool deserialize(const std::string& text) override;

    // The hold's steps, callable on their own.
    void startHold();
    void holdTick();
    void stopHold();
    // Every programme unlocked, the games' progress deleted; the lock itself stays on.
    void unlockDevice();
    // The lock off, home.
    void done();
    // What the countdown shows: the count as seconds with one decimal, "3.0 s".
    std::string countdownText() const;

    std::shared_ptr<CustomTile> unlockButton;
    std::shared_ptr<HeaderElement> header;
    std::shared_ptr<ecpp::InlineUIElement> countdown;
    std::shared_ptr<ecpp::Object> holdTimer;
    std::shared_ptr<Tile> doneTile;
    int countdownTenths = UNLOCK_HOLD_TENTHS;
    bool armed = false;
};
