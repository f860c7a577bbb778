/*
 * Finds ports on the loopback address by letting the system choose them. A BoundSocket binds port
 * 0 (or a given port), reads back the port it got through getsockname, and releases it when it
 * goes out of scope. freePort and freeRelayPort keep their sockets only long enough to learn the
 * numbers, so the ports are free again when they return. HeldPort keeps a listening socket open
 * for its whole life.
 */
#include "tests/e2e/harness/ports.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace e2e {

namespace {

// A socket bound to 127.0.0.1:port (0: the system picks); closed when it goes.
class BoundSocket {
public:
    // A failed socket or bind leaves port_ at 0, which callers read as "not bound"; when 0 was
    // asked for, getsockname gives the port the system actually chose.
    explicit BoundSocket(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(uint16_t(port));
        if (fd_ < 0 || bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            return;
        }
        socklen_t length = sizeof address;
        if (getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    ~BoundSocket() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

    // The bound port; 0 when the port could not be bound.
    int port() const { return port_; }

private:
    int fd_;
    int port_ = 0;
};

}  // namespace

int freePort() {
    const BoundSocket socket(0);
    if (socket.port() == 0) {
        throw std::runtime_error("no free port on 127.0.0.1");
    }
    return socket.port();
}

int freeRelayPort() {
    for (int tries = 0; tries < 50; ++tries) {
        const BoundSocket publishing(0);
        const int port = publishing.port();
        // A port above 64535 has no partner 1000 above it within 16 bits (64600 would need 65600),
        // so it is skipped and another is tried.
        if (port == 0 || port + 1000 > 65535) {
            continue;
        }
        // The publishing socket is still bound here, so both ports are checked as a pair; both
        // close at the end of the iteration.
        const BoundSocket commands(port + 1000);
        if (commands.port() != 0) {
            return port;
        }
    }
    throw std::runtime_error("no pair of free ports 1000 apart on 127.0.0.1");
}

// SOCK_CLOEXEC keeps the listening socket out of the programs the tests exec, so the port is
// released with this object.
HeldPort::HeldPort(int port) : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    if (fd_ < 0 || bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd_, SOMAXCONN) != 0) {
        // errno is copied before close, which may change it.
        const std::string problem = std::strerror(errno);
        if (fd_ >= 0) {
            close(fd_);
        }
        throw std::runtime_error("cannot hold 127.0.0.1:" + std::to_string(port) + ": " + problem);
    }
}

HeldPort::~HeldPort() {
    close(fd_);
}

}  // namespace e2e
