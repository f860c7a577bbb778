// The BlueZ kit's inquiry, through the first HCI adapter.

#include "platform/bt/device_inq.h"

#include <bluetooth/bluetooth.h>
#include <bluetooth/hci.h>
#include <bluetooth/hci_lib.h>
#include <cerrno>
#include <ctime>
#include <new>
#include <unistd.h>

#include "platform/bt/bluetooth_exception.h"
#include "platform/bt/bluetooth_helpers.h"

namespace {

constexpr int kInquiryLength = 8;  // in units of 1.28 s
// This single value both sizes the answer buffer and caps how many answers hci_inquiry may report.
constexpr int kMaxResponses = 255;
// Each remote-name lookup waits up to this many milliseconds. It runs once per found device, so
// many devices lengthen the call.
constexpr int kNameTimeoutMs = 5000;

// Closes the HCI socket on every way out.
struct HciSocket {
    int fd;
    // The descriptor is closed on every return and every throw after opening. A negative fd means
    // opening failed and nothing is closed.
    ~HciSocket() {
        if (fd >= 0) {
            hci_close_dev(fd);
        }
    }
};

}  // namespace

std::unique_ptr<DeviceINQ> DeviceINQ::Create() {
    return std::make_unique<DeviceINQ>();
}

std::vector<device> DeviceINQ::Inquire() {
    // hci_get_route(nullptr) gives the first available adapter's id, or a negative value when
    // there is none.
    const int adapter = hci_get_route(nullptr);
    if (adapter < 0) {
        throw BluetoothException("No Bluetooth adapter found");
    }
    HciSocket hci{hci_open_dev(adapter)};
    if (hci.fd < 0) {
        throw BluetoothException(BluetoothHelpers::GetWSAErrorMessage(errno));
    }

    std::vector<inquiry_info> answers;
    // The buffer is allocated here so that an allocation failure is reported as a
    // BluetoothException like the kit's other errors.
    try {
        answers.resize(kMaxResponses);
    } catch (const std::bad_alloc&) {
        throw BluetoothException("Out of memory: Unable to allocate memory resource for inquiry");
    }
    inquiry_info* buffer = answers.data();
    // The inquiry writes into the preallocated buffer and blocks for about 8 × 1.28 = 10.24 s.
    // IREQ_CACHE_FLUSH discards earlier results. found is the number of answers.
    const int found = hci_inquiry(adapter, kInquiryLength, kMaxResponses, nullptr, &buffer, IREQ_CACHE_FLUSH);
    if (found < 0) {
        if (errno == ENOMEM) {
            throw BluetoothException("Out of memory: Unable to allocate memory resource for inquiry");
        }
        throw BluetoothException(BluetoothHelpers::GetWSAErrorMessage(errno));
    }

    std::vector<device> devices;
    for (int i = 0; i < found && i < kMaxResponses; ++i) {
        const inquiry_info& answer = answers[size_t(i)];
        device found_device;
        // 17 characters of address plus the terminator fit in 19 bytes.
        char text[19] = {};
        ba2str(&answer.bdaddr, text);
        found_device.address = text;
        char name[249] = {};
        // One byte is held back so the name stays terminated. A failed lookup uses the address as
        // the name.
        if (hci_read_remote_name(hci.fd, &answer.bdaddr, sizeof name - 1, name, kNameTimeoutMs) == 0) {
            found_device.name = name;
        } else {
            found_device.name = found_device.address;
        }
        // The class bytes arrive lowest first: {0x04, 0x09, 0x24} becomes 0x240904.
        found_device.setClassOfDevice(uint32_t(answer.dev_class[0]) | uint32_t(answer.dev_class[1]) << 8 |
                                      uint32_t(answer.dev_class[2]) << 16);
        found_device.lastSeen = std::time(nullptr);
        devices.push_back(std::move(found_device));
    }
    return devices;
}
