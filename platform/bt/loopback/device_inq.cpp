// The loopback kit's inquiry: the devices listed in KQLINK_LOOPBACK_DEVICES.

#include "platform/bt/device_inq.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "platform/bt/bluetooth_exception.h"
#include "platform/bt/loopback/loopback_settings.h"

namespace {

// A radio inquiry takes seconds; a short pause keeps back-to-back inquiries from spinning.
constexpr auto kInquiryTime = std::chrono::milliseconds(50);

}  // namespace

std::unique_ptr<DeviceINQ> DeviceINQ::Create() {
    return std::make_unique<DeviceINQ>();
}

std::vector<device> DeviceINQ::Inquire() {
    std::this_thread::sleep_for(kInquiryTime);
    const char* list = std::getenv("KQLINK_LOOPBACK_DEVICES");
    if (list == nullptr) {
        throw BluetoothException("No Bluetooth adapter found");
    }
    std::vector<device> devices = btkit_loopback_parse_devices(list);
    for (device& found : devices) {
        found.lastSeen = std::time(nullptr);
    }
    return devices;
}
