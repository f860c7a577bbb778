/*
 * Builds the factory reset confirmation from a header, a question, a countdown, a hidden Done tile
 * and the reset tile, and starts the 200 ms completion check. Pressing the reset tile starts a 60
 * ms interval that counts countdownTenths down, while each draw first reloads that count from
 * parameter 0. Releasing stops the interval and, if the hold armed and no reset ran yet, hides the
 * reset tile and runs factoryReset_run. Parameter 3 at 1 swaps the reset tile and countdown for
 * Done.
 */
#include "screens/system/confirmation_screen.h"

#include "ecpp/text_element.h"
#include "gfx/builtin_images.h"
#include "gfx/fonts.h"
#include "i18n/i18n.h"
#include "model/channels.h"
#include "model/screen_codes.h"
#include "screens/system/factory_reset.h"
#include "widgets/header_factory.h"
#include "widgets/hold_countdown.h"
#include "widgets/plain_colours.h"
#include "widgets/tile_colours.h"
#include "widgets/ui_config.h"

namespace {

constexpr int PARAM_COUNTDOWN = 0;
constexpr int PARAM_DONE = 3;

template <class T>
void setElementHidden(const std::weak_ptr<T>& element, bool hidden) {
    // The elements are held weakly, so a lock that fails leaves nothing to show or hide.
    if (auto shown = element.lock()) {
        shown->setHidden(hidden);
    }
}

}  // namespace

ConfirmationScreen::ConfirmationScreen(DornaManager& model) : DornaScreen(model, SCREEN_CONFIRMATION.code) {
    model.screenParams[PARAM_DONE] = 0;

    header = header_create(model, i18n("FactoryDefaults"));
    header->onTouchReleased([this](int, int) {
        dropLastScreenCode();
        manager.popScreen();
    });
    addUiElement(header);

    auto question = ecpp::makeShared<ecpp::TextElement>(i18n("FactoryQuestion"), config_main_screen_font_big, WHITE,
                                                        ecpp::TextAlignLeft, 60, 90, nullptr);
    question->bound = rect{60, 200, 1160, 480};
    addUiElement(question);

    countdown = addUiElement(hold_countdownElement(countdownTenths));

    auto done = ecpp::makeShared<Tile>(rect{20, 21, 19, 8}, config_main_screen_font_small, 4, config_colors_TYPE02,
                                       i18n("done"), Tile::IN_TILE_CENTRE, nullptr, true, config_main_screen_font_big,
                                       TEXT_ALIGN_CENTER);
    // Done switches to the main screen by name instead of popping back as the header does.
    done->onPressed([&model] { model.switchScreen(SCREEN_MAIN.name); });
    doneTile = addUiElement(done);
    // The Done tile stays hidden until a hold arms the screen or showDone runs.
    done->setHidden(true);

    auto reset = ecpp::makeShared<CustomTile>(
        rect{1, 21, 19, 8}, mirror_channels, config_main_screen_font_small, 4, config_colors_TYPE06,
        i18n("FactoryConfirm"), " ", Tile::IN_TILE_BOTTOM, CustomTile::ICON_ALIGN_CENTRED, image_icon_undo, false, 160,
        0, 0, config_main_screen_font_small, TEXT_ALIGN_CENTER, false, WHITE, 80, 24);
    reset->onStartedPressing([this] { startHold(); });
    reset->onStoppedPressing([this] { release(); });
    resetTile = addUiElement(reset);

    setInterval([this] { checkDone(); }, DONE_CHECK_MS);
}

std::string ConfirmationScreen::countdownText(int tenths) { return hold_countdownText(tenths); }

void ConfirmationScreen::draw() {
    countdownTenths = manager.screenParams[PARAM_COUNTDOWN];
    DornaScreen::draw();
}

void ConfirmationScreen::startHold() {
    // Any earlier interval is cleared first, so a second press never runs two tick intervals at
    // once.
    clearTimeout(holdTimer);
    holdTimer = setInterval([this] { holdTick(); }, HOLD_TICK_MS);
}

void ConfirmationScreen::holdTick() {
    if (!hold_countdownTick(countdownTenths)) {
        return;
    }
    armed = true;
    setElementHidden(countdown, true);
    setElementHidden(doneTile, false);
}

void ConfirmationScreen::release() {
    clearTimeout(holdTimer);
    // The count goes back to 30 on every release, armed or not, so the next hold starts from the
    // top.
    countdownTenths = HOLD_COUNT;
    // resetDone keeps a second armed release from running the reset again.
    if (!armed || resetDone) {
        return;
    }
    resetDone = true;
    setElementHidden(resetTile, true);
    factoryReset_run(manager);
}

void ConfirmationScreen::checkDone() {
    if (manager.screenParams[PARAM_DONE] == 1) {
        showDone();
    }
}

void ConfirmationScreen::showDone() {
    setElementHidden(resetTile, true);
    setElementHidden(countdown, true);
    setElementHidden(doneTile, false);
}
