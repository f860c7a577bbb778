#pragma once
// The device's end of the loopback kit for tests: a TCP listener on 127.0.0.1 that the link
// under test connects to (KQLINK_LOOPBACK_PORT is set to its port).

#include <string>

class LoopbackPeer {
public:
    LoopbackPeer();
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    int port() const { return port_; }

    // Waits up to `timeoutMs` for the link to connect.
    bool accept(int timeoutMs = 2000);
    // Reads exactly `count` bytes from the link, or what arrived before `timeoutMs` passed.
    std::string read(size_t count, int timeoutMs = 2000);
    // Everything that arrives within `timeoutMs`.
    std::string drain(int timeoutMs);
    void send(const std::string& bytes);
    // Ends the stream towards the link.
    void hangUp();

private:
    int listener_ = -1;
    int connection_ = -1;
    int port_ = 0;
};

// A frame around `payload`: 0xF8, length, payload, CRC-16/XMODEM low byte first.
std::string framedPayload(const std::string& payload);
// The nine bytes of a framed request carrying `text` (four characters).
std::string framedRequest(const std::string& text);
