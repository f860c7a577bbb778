#pragma once
// Ports on 127.0.0.1 that a test knows to be free: the system picks them, so a test never
// depends on a fixed port (such as the relay's default 2500, where a simulator or a real relay
// may be listening) being unused.

namespace e2e {

// A TCP port that nothing listens on.
int freePort();

// A port that is free together with the port 1000 above it: a relay's publishing and command
// ports, for a relay program that must find no relay, or a simulator that must come back on the
// same ports.
int freeRelayPort();

// Another program on a port: a TCP socket listening on 127.0.0.1:port, whose connections the
// system accepts and on which nothing is ever said, as a server that waits for its client to
// speak first. The port is free again when the object goes.
class HeldPort {
public:
    explicit HeldPort(int port);  // throws std::runtime_error when the port cannot be held
    ~HeldPort();
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;

private:
    int fd_;
};

}  // namespace e2e
