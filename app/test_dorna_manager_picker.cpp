// The device picker: while no device is connected and no address was fixed at start, a
// full-frame list of the devices that the link's inquiry found; a tap on a row tells the link
// where to connect next. Pointer input reaches the UI only while the picker is shown.
// UI thread only; the found devices come from the link thread through kqlink_take_found_device,
// which takes its queue's lock for one device at a time.

#include <string>

#include "ecpp/object.h"
#include "gfx/fonts.h"
#include "host/touch_input.h"
#include "link/link.h"
#include "model/test_dorna_manager.h"

namespace {

constexpr size_t PICKER_TEXT_LIMIT = 32;

}  // namespace

void TestDornaManager::showDeviceList() {
    disableMouseInteraction = false;
    if (deviceList) {
        return;
    }
    deviceList = ecpp::makeShared<ecpp::DeviceList>(font_segoe_14, "Select Device", "Connecting", "Searching",
                                                    rect{40, 120, 1240, 820});
    deviceList->onSelectedDevice([](std::string address, std::string /*name*/) {
        // The link connects to the new address at its next attempt.
        kqlink_connect(address.c_str());
    });
    addUiElementLive(deviceList);
}

void TestDornaManager::hideDeviceList() {
    disableMouseInteraction = true;
    if (!deviceList) {
        return;
    }
    removeUiElementLive(deviceList);
    // A picker shown again meanwhile is a new one; this one fades out on its own.
    deviceList.reset();
}

void TestDornaManager::updateDeviceList() {
    if (!deviceList) {
        return;
    }
    std::string address;
    std::string name;
    while (kqlink_take_found_device(address, name)) {
        deviceList->addDevice(address.substr(0, PICKER_TEXT_LIMIT), name.substr(0, PICKER_TEXT_LIMIT));
    }
}
