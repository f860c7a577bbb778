#include "loopback_peer.h"

#include <arpa/inet.h>
#include <cstdint>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

LoopbackPeer::LoopbackPeer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname reads back below.
    address.sin_port = 0;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0 ||
        ::listen(listener_, 4) < 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    ::setenv("KQLINK_LOOPBACK_PORT", std::to_string(port_).c_str(), 1);
}

LoopbackPeer::~LoopbackPeer() {
    hangUp();
    if (listener_ >= 0) {
        ::close(listener_);
    }
}

bool LoopbackPeer::accept(int timeoutMs) {
    pollfd waiter{listener_, POLLIN, 0};
    // On a timeout or a poll error, false is returned and the current connection is left
    // untouched.
    if (::poll(&waiter, 1, timeoutMs) <= 0) {
        return false;
    }
    // The previous connection is closed first, so connection_ always holds the newest one.
    hangUp();
    connection_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    return connection_ >= 0;
}

std::string LoopbackPeer::read(size_t count, int timeoutMs) {
    std::string bytes;
    while (bytes.size() < count && connection_ >= 0) {
        pollfd waiter{connection_, POLLIN, 0};
        // timeoutMs bounds each wait, not the whole read, so bytes that trickle in can make the
        // total longer.
        if (::poll(&waiter, 1, timeoutMs) <= 0) {
            break;
        }
        char buffer[256];
        // Each chunk is capped by the remaining count, so no more than count bytes are read: count
        // 300 reads 256, then at most 44.
        const size_t want = std::min(sizeof buffer, count - bytes.size());
        const ssize_t got = ::recv(connection_, buffer, want, 0);
        // Zero means the link closed its end, and the bytes received so far are returned.
        if (got <= 0) {
            break;
        }
        bytes.append(buffer, size_t(got));
    }
    return bytes;
}

std::string LoopbackPeer::drain(int timeoutMs) {
    std::string bytes;
    for (;;) {
        // This stops at the first quiet wait of timeoutMs, so the total time grows as long as
        // bytes keep arriving.
        const std::string more = read(4096, timeoutMs);
        if (more.empty()) {
            return bytes;
        }
        bytes += more;
    }
}

void LoopbackPeer::send(const std::string& bytes) {
    if (connection_ >= 0) {
        (void)::send(connection_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
}

void LoopbackPeer::hangUp() {
    if (connection_ >= 0) {
        ::close(connection_);
        // -1 marks no connection, which makes hangUp repeatable and turns send and read into
        // no-ops.
        connection_ = -1;
    }
}

std::string framedRequest(const std::string& text) {
    // The 'd' turns four characters into a five-byte payload; adding the marker, the length and
    // two CRC bytes gives nine.
    return framedPayload("d" + text);
}

std::string framedPayload(const std::string& payload) {
    // Bitwise CRC-16/XMODEM, written independently of the link's nibble form.
    uint16_t crc = 0;
    for (unsigned char byte : payload) {
        // The byte enters the top of the register, and then eight shifts run, most significant bit
        // first, with polynomial 0x1021 from an initial 0.
        crc ^= uint16_t(byte << 8);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
        }
    }
    std::string frame;
    frame.reserve(payload.size() + 4);
    frame.push_back(char(0xF8));
    // The length counts only the payload: for "dABCD" it is 0x05.
    frame.push_back(char(payload.size()));
    frame.append(payload);
    frame += char(crc & 0xFF);
    frame += char(crc >> 8);
    return frame;
}
