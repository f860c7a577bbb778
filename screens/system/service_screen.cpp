/*
 * Builds the technician's page from four tiles and an inline element that draws the live panel.
 * The tiles' handlers call toggleStart, cycleFilter, requestRemote and pressBle, which act on the
 * model and update the tiles. draw keeps the remote tile's label in step with the device's status
 * bits before drawing.
 */
#include "screens/system/service_screen.h"

#include <bit>

#include "ecpp/inline_ui_element.h"
#include "model/screen_codes.h"
#include "protocol/device_state.h"
#include "screens/system/service_panel.h"
#include "widgets/header_indicators.h"
#include "widgets/tile_colours.h"
#include "widgets/ui_config.h"

namespace {

constexpr int TILE_RADIUS = 4;
constexpr int SERVICE_PROGRAMME = 1;
constexpr int SERVICE_MODE = 100;

// Every tile has the same 16 by 8 size in grid units and the same colours and fonts; only its
// place and text differ.
std::shared_ptr<Tile> makeTile(int x, int y, const char* text) {
    return ecpp::makeShared<Tile>(rect{int16_t(x), int16_t(y), 16, 8}, config_main_screen_font_small, TILE_RADIUS,
                                  config_colors_TYPE01, text, Tile::IN_TILE_CENTRE, nullptr, true,
                                  config_main_screen_font_big, TEXT_ALIGN_CENTER);
}

const char* remoteText(int state) { return state != 0 ? "DISABLE REMOTE" : "ENABLE REMOTE"; }

}  // namespace

ServiceScreen::ServiceScreen(DornaManager& model) : DornaScreen(model, SCREEN_SERVICE.code) {
    // Copies the device's filter of channel 1 into the model's byte, keeping the change bit and
    // the other settings; nothing is sent.
    model.emgSettings = std::bit_cast<kqdevice_emg_settings_bitfield>(
        service_filterFromDevice(std::bit_cast<uint8_t>(model.emgSettings), kqdev.deviceEmgSettings));

    // The screen starts in EMG mode, so the start tile offers stimulation.
    auto start = makeTile(1, 1, "Start STIM");
    start->onTouchPressed([this](int, int) { toggleStart(); });
    startTile = addUiElement(start);

    auto filter = makeTile(17, 1, "FILTER MODE");
    filter->onPressed([this] { cycleFilter(); });
    filterTile = addUiElement(filter);

    // Held as a shared pointer because draw and the handler use it directly, without locking a
    // weak pointer.
    remoteTile = makeTile(1, 17, "DISABLE REMOTE");
    remoteTile->setText(remoteText(remoteState()));
    remoteTile->onTouchPressed([this](int, int) { requestRemote(); });
    addUiElement(remoteTile);

    bleTile = makeTile(17, 17, "BLE MODE");
    bleTile->setText("RN42 MODE");
    bleTile->onTouchPressed([this](int, int) { pressBle(); });
    addUiElement(bleTile);

    addUiElement(ecpp::makeShared<ecpp::InlineUIElement>(40, 320, [&model](int x, int y, uint8_t) {
        servicePanel_draw(model, x, y);
    }));
}

int ServiceScreen::remoteState() { return header_rbsState(kqdev.statusBits); }

void ServiceScreen::toggleStart() {
    auto start = startTile.lock();
    auto filter = filterTile.lock();
    // The mode flips first, and the model pauses before the new mode is set. Leaving EMG runs
    // service programme 1 with mode 100; coming back sets EMG.
    emgMode = !emgMode;
    manager.pause();
    if (!emgMode) {
        manager.setStimProgram(SERVICE_PROGRAMME, SERVICE_MODE, true);
    } else {
        manager.setEmg();
    }
    // Either tile may be gone, so each is updated only while it still exists. The filter tile is
    // shown only in EMG mode.
    if (start) {
        start->setText(emgMode ? "Start STIM" : "Start EMG");
        start->setTileColorScheme(emgMode ? config_colors_TYPE01 : config_colors_TYPE06);
    }
    if (filter) {
        filter->setHidden(!emgMode);
    }
}

void ServiceScreen::cycleFilter() {
    manager.emgSettings =
        std::bit_cast<kqdevice_emg_settings_bitfield>(service_nextFilter(std::bit_cast<uint8_t>(manager.emgSettings)));
    // The changed byte is stored in the model, then sent with setEMGSettings.
    manager.setEMGSettings(manager.emgSettings);
}

void ServiceScreen::requestRemote() {
    // Asks for 1 while the device reports no remote state, and for 0 otherwise. The tile's label
    // changes only when the device's status changes.
    manager.sendActionPacket(KQ_ACTION_REMOTE_CONTROL, remoteState() == 0 ? 1 : 0);
}

// The press only sets the label to "BLE MODE"; nothing is sent.
void ServiceScreen::pressBle() { bleTile->setText("BLE MODE"); }

void ServiceScreen::draw() {
    const char* wanted = remoteText(remoteState());
    // Laying the label out again every frame would cost for nothing.
    if (remoteTile->getText() != wanted) {
        remoteTile->setText(wanted);
    }
    DornaScreen::draw();
}
