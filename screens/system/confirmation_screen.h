#pragma once
// The factory reset confirmation: a question, a "Reset" button that must be held, a countdown of
// the time still to hold, and a "Done" tile once the reset is made. The device reports it with
// code 33; its countdown (tenths of a second) and its completion arrive in the change-screen
// parameters 0 and 3, which the screen shows.
//
// Holding the button counts 30 down, one every 60 ms; the tick that finds 1 or less arms the
// screen, and letting go of an armed button runs the factory reset once. Each frame takes the
// count from the device, so a local hold arms only while the device's count is low too.
// UI thread only.

#include <memory>
#include <string>

#include "ecpp/inline_ui_element.h"
#include "model/dorna_manager.h"
#include "widgets/custom_tile.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"
#include "widgets/hold_countdown.h"
#include "widgets/tile.h"

class ConfirmationScreen : public DornaScreen {
public:
    static constexpr int HOLD_COUNT = HOLD_COUNTDOWN_START;
    static constexpr unsigned HOLD_TICK_MS = 60;
    static constexpr unsigned DONE_CHECK_MS = 200;

    // Clears a completion left in the change-screen parameters by an earlier reset.
    explicit ConfirmationScreen(DornaManager& model);

    // The count from the device's countdown, then the screen.
    void draw() override;

    // "1.7 s" for 17 tenths.
    static std::string countdownText(int tenths);

    // The reset button's hold: pressed, each 60 ms tick while held, let go.
    void startHold();
    void holdTick();
    void release();
    // The 200 ms check of the device's completion.
    void checkDone();

    std::shared_ptr<ecpp::Object> holdTimer;
    int countdownTenths = HOLD_COUNT;
    bool armed = false;
    bool resetDone = false;
    std::shared_ptr<HeaderElement> header;
    std::weak_ptr<CustomTile> resetTile;
    std::weak_ptr<ecpp::InlineUIElement> countdown;
    std::weak_ptr<Tile> doneTile;

private:
    void showDone();
};
