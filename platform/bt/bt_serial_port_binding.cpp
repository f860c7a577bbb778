/*
 * Implements the port on top of whichever kit supplies btkit_open_stream. Create checks the
 * address length, Connect opens the stream and makes it non-blocking, Read waits with poll before
 * each recv, and Write sends everything in one call. socket_ is -1 whenever no connection is held,
 * and every I/O method checks it first. Close runs from the destructor as well.
 */
#include "platform/bt/bt_serial_port_binding.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/bt/bluetooth_exception.h"
#include "platform/bt/bluetooth_helpers.h"
#include "platform/bt/kit_stream.h"

std::unique_ptr<BTSerialPortBinding> BTSerialPortBinding::Create(std::string address, int channel) {
    if (address.size() > 39) {
        throw BluetoothException("Address length is invalid");
    }
    return std::make_unique<BTSerialPortBinding>(Key{}, std::move(address), channel);
}

BTSerialPortBinding::BTSerialPortBinding(Key, std::string address, int channel)
    : address_(std::move(address)), channel_(channel) {}

BTSerialPortBinding::~BTSerialPortBinding() {
    Close();
}

void BTSerialPortBinding::Connect() {
    // Any earlier socket is closed first, so reconnecting never leaks a descriptor. If the open
    // throws, the port stays closed.
    Close();
    const int fd = btkit_open_stream(address_, channel_);
    const int flags = fcntl(fd, F_GETFL, 0);
    // If switching to non-blocking mode fails, the fresh descriptor is closed and socket_ stays
    // -1.
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
        const int error = errno;
        ::close(fd);
        throw BluetoothException("Cannot connect: " + BluetoothHelpers::GetWSAErrorMessage(error));
    }
    socket_ = fd;
}

int BTSerialPortBinding::Read(char* buffer, int length, int timeoutMs) {
    if (socket_ < 0) {
        throw BluetoothException("connection has been closed");
    }
    if (length <= 0) {
        return 0;
    }
    pollfd waiter{socket_, POLLIN, 0};
    int ready;
    // An interrupted poll is retried with the full timeout again, so signals can stretch the total
    // wait.
    do {
        ready = ::poll(&waiter, 1, timeoutMs < 0 ? -1 : timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) {
        throw BluetoothException("Error reading from connection");
    }
    if (ready == 0) {
        return 0;
    }
    // The socket is non-blocking, so a recv that finds nothing after all returns 0, just like a
    // timeout.
    const ssize_t received = ::recv(socket_, buffer, size_t(length), 0);
    if (received > 0) {
        return int(received);
    }
    if (received == 0) {
        throw BluetoothException("Connection closed by the device");
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
        return 0;
    }
    throw BluetoothException("Error reading from connection");
}

void BTSerialPortBinding::Write(const char* data, int length) {
    if (socket_ < 0) {
        throw BluetoothException("Attempting to write to a closed connection");
    }
    // MSG_NOSIGNAL: a peer that has gone must give an error here, not end the process.
    const ssize_t sent = ::send(socket_, data, size_t(length), MSG_NOSIGNAL);
    // A partial send counts as a failure and is not retried.
    if (sent != ssize_t(length)) {
        throw BluetoothException("Writing attempt was unsuccessful");
    }
}

void BTSerialPortBinding::Close() {
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
}

bool BTSerialPortBinding::IsOpen() const {
    if (socket_ < 0) {
        return false;
    }
    char probe;
    // The peek consumes nothing and never blocks, so it does not disturb a concurrent Read.
    const ssize_t peeked = ::recv(socket_, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
    if (peeked > 0) {
        return true;
    }
    if (peeked == 0) {
        return false;  // the device ended the stream
    }
    // Any error other than "would block" or an interruption counts as closed.
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

int BTSerialPortBinding::BytesAvailable() const {
    int waiting = 0;
    // An ioctl failure is reported as 0 bytes, the same as a closed port.
    if (socket_ < 0 || ::ioctl(socket_, FIONREAD, &waiting) < 0) {
        return 0;
    }
    return waiting;
}
