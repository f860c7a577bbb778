// The BlueZ kit's stream: an RFCOMM socket to the device's serial channel.

#include <bluetooth/bluetooth.h>
#include <bluetooth/hci.h>
#include <bluetooth/hci_lib.h>
#include <bluetooth/rfcomm.h>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/bt/bluetooth_exception.h"
#include "platform/bt/bluetooth_helpers.h"
#include "platform/bt/bt_address.h"
#include "platform/bt/kit_stream.h"

// The address form is checked before the adapter, so a malformed address fails without touching
// the radio. errno is saved before close because close may change it. The returned blocking
// descriptor belongs to the caller, and the socket is closed on every failure path.
int btkit_open_stream(const std::string& address, int channel) {
    if (!bt_address_is_valid(address)) {
        throw BluetoothException("Cannot connect: Invalid address");
    }
    if (hci_get_route(nullptr) < 0) {
        throw BluetoothException("Cannot connect: No Bluetooth adapter found");
    }
    const int fd = ::socket(AF_BLUETOOTH, SOCK_STREAM | SOCK_CLOEXEC, BTPROTO_RFCOMM);
    if (fd < 0) {
        throw BluetoothException("Cannot connect: " + BluetoothHelpers::GetWSAErrorMessage(errno));
    }
    sockaddr_rc peer{};
    peer.rc_family = AF_BLUETOOTH;
    peer.rc_channel = uint8_t(channel);
    str2ba(address.c_str(), &peer.rc_bdaddr);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) < 0) {
        const int error = errno;
        ::close(fd);
        throw BluetoothException("Cannot connect: " + BluetoothHelpers::GetWSAErrorMessage(error));
    }
    return fd;
}
