// The loopback kit's stream: a TCP connection to the peer on 127.0.0.1.

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/bt/bluetooth_exception.h"
#include "platform/bt/bluetooth_helpers.h"
#include "platform/bt/bt_address.h"
#include "platform/bt/kit_stream.h"
#include "platform/bt/loopback/loopback_settings.h"

// The channel is ignored, and the address is checked only for its form: every valid address
// connects to the same port on 127.0.0.1. errno is saved before close because close may change it.
// The caller owns the connected, blocking descriptor that is returned.
int btkit_open_stream(const std::string& address, int /*channel*/) {
    if (!bt_address_is_valid(address)) {
        throw BluetoothException("Cannot connect: Invalid address");
    }
    const std::optional<int> port = btkit_loopback_port();
    if (!port) {
        throw BluetoothException("Cannot connect: KQLINK_LOOPBACK_PORT is not set to a port number");
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        throw BluetoothException("Cannot connect: " + BluetoothHelpers::GetWSAErrorMessage(errno));
    }
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(uint16_t(*port));
    peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) < 0) {
        const int error = errno;
        ::close(fd);
        throw BluetoothException("Cannot connect: " + BluetoothHelpers::GetWSAErrorMessage(error));
    }
    return fd;
}
