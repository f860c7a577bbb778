#pragma once
// The relay's end for tests: publishes on 127.0.0.1:port and takes commands on port + 1000.

#include <optional>
#include <string>
#include <vector>

#include <zmq.hpp>

class FakeRelay {
public:
    FakeRelay();
    // On the given ports, as a relay that comes back where it was.
    explicit FakeRelay(int port);
    int port() const { return port_; }
    std::string endpoint() const { return "tcp://127.0.0.1:" + std::to_string(port_); }

    // Publishes one message of the given frames.
    void publish(const std::vector<std::string>& frames);
    // The next command message's frames, if one arrives within `timeoutMs`.
    std::optional<std::vector<std::string>> nextCommand(int timeoutMs);

private:
    zmq::context_t context_;
    zmq::socket_t publisher_{context_, zmq::socket_type::pub};
    zmq::socket_t commands_{context_, zmq::socket_type::sub};
    int port_ = 0;
};
