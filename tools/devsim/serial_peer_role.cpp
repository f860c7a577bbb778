// The simulator as the device's serial peer, reached through the loopback kit: answers the
// handshake (HELO -> "PINREQ", the right PIN -> "PINACC"), answers SYNC through the script and
// streams the script's records once the handshake is done.

#include <arpa/inet.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tools/devenc/record_encoder.h"
#include "tools/devsim/scripted_device.h"
#include "tools/devsim/sim_roles.h"

namespace {

using Clock = ScriptedDevice::Clock;

// Owns the listening socket and at most one mirror connection. Bytes from that connection are
// split into frames and answered. The PIN handshake decides whether the script's bulk bytes go
// out, and device_ decides when each script step is due.
class SerialPeer {
public:
    SerialPeer(const SimOptions& options, const DeviceScript& script)
        : options_(options), device_(options, script) {}

    // hangUp closes the connection and resets the handshake and buffer first; the listener is
    // closed last, and only if listen() opened it.
    ~SerialPeer() {
        hangUp();
        if (listener_ >= 0) {
            ::close(listener_);
        }
    }

    // Returns 1 at once if the port cannot be bound; otherwise loops until `stop` is set and
    // returns 0.
    int run(const std::atomic<bool>& stop) {
        if (!listen()) {
            return 1;
        }
        device_.begin();
        while (!stop.load()) {
            const Clock::time_point now = Clock::now();
            // The wait is capped at the next due step or 100 ms from now, so `stop` is checked
            // again within about that time even when nothing happens.
            const Clock::time_point wake = device_.nextDue(now + std::chrono::milliseconds(100));
            const int timeout = devsim_sleepMs(now, wake);
            // A connection, the mirror's bytes and a control line each end the wait at once (a
            // descriptor of -1 is not waited for).
            pollfd waiters[3] = {
                {listener_, POLLIN, 0}, {connection_, POLLIN, 0}, {device_.controlSignal(), POLLIN, 0}};
            // Run after every wake-up, whether from a descriptor or a timeout: this call plays
            // whatever the script has come due, so steps go out on time with no socket activity.
            const int ready = ::poll(waiters, 3, timeout);
            // A new connection is accepted before reading, so bytes are read from the connection
            // that is current after any replacement.
            if (ready > 0 && (waiters[0].revents & POLLIN) != 0) {
                accept();
            }
            if (ready > 0 && connection_ >= 0 && (waiters[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                receive();
            }
            device_.run([this](const ScriptStep& step) { return runStep(step); },
                        [this](const std::vector<uint8_t>& done) { send(done); });
        }
        return 0;
    }

private:
    // Binds only the loopback address. With port 0 the system picks a free port, and getsockname
    // reads the chosen one back so it can be printed.
    bool listen() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int reuse = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(uint16_t(options_.port));
        // If socket() failed, listener_ is negative and the condition stops before bind; the
        // failed setsockopt before it has no effect.
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0 ||
            ::listen(listener_, 4) < 0) {
            std::printf("devsim: cannot listen on 127.0.0.1:%d: %s\n", options_.port, std::strerror(errno));
            return false;
        }
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        std::printf("devsim: serial peer on 127.0.0.1:%d\n", ntohs(address.sin_port));
        return true;
    }

    // Takes one connection at a time: a newer mirror replaces the older one, whose handshake and
    // pending SYNC answer are dropped by hangUp.
    void accept() {
        const int incoming = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (incoming < 0) {
            return;
        }
        if (!deviceAvailable_) {
            ::close(incoming);  // the device is away: the connection goes nowhere
            return;
        }
        hangUp();
        connection_ = incoming;
        std::printf("devsim: connection\n");
    }

    // Safe to call with no connection open; it still resets the handshake, the answer in progress
    // and any partly received frame.
    void hangUp() {
        if (connection_ >= 0) {
            ::close(connection_);
            connection_ = -1;
            std::printf("devsim: connection closed\n");
        }
        handshakeDone_ = false;
        device_.dropAnswer();
        received_.clear();
    }

    // MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of raising SIGPIPE;
    // the result is ignored, and the closed connection is noticed by the next recv.
    void send(const uint8_t* bytes, size_t n) {
        if (connection_ >= 0) {
            (void)::send(connection_, bytes, n, MSG_NOSIGNAL);
        }
    }

    void send(const std::vector<uint8_t>& bytes) { send(bytes.data(), bytes.size()); }

    void send(const std::string& text) { send(std::vector<uint8_t>(text.begin(), text.end())); }

    // recv returning 0 means the mirror closed the connection, and below 0 means an error; both
    // end the connection.
    void receive() {
        uint8_t buffer[1024];
        const ssize_t got = ::recv(connection_, buffer, sizeof buffer, 0);
        if (got <= 0) {
            hangUp();
            return;
        }
        received_.insert(received_.end(), buffer, buffer + got);
        parseFrames();
    }

    // Takes every complete frame from the front of what arrived; other bytes are skipped.
    void parseFrames() {
        // A frame is 0xF8, a length byte, that many payload bytes and a two-byte CRC. For example,
        // length 5 needs 9 bytes from `at`. An incomplete frame stops the scan, and its bytes stay
        // for the next receive.
        size_t at = 0;
        while (at < received_.size()) {
            if (received_[at] != 0xF8) {
                ++at;
                continue;
            }
            if (at + 2 > received_.size()) {
                break;
            }
            const size_t length = received_[at + 1];
            if (at + 4 + length > received_.size()) {
                break;
            }
            const uint8_t* payload = &received_[at + 2];
            // The CRC arrives low byte first.
            const uint16_t crc = uint16_t(payload[length] | payload[length + 1] << 8);
            if (devenc::crc16Xmodem(payload, length) != crc) {
                // On a bad CRC the scan moves on by one byte, so it can pick up the next 0xF8
                // inside the rejected bytes.
                ++at;
                continue;
            }
            handleFrame(std::vector<uint8_t>(payload, payload + length));
            // If handling the frame closed the connection, hangUp has already emptied received_,
            // so the erase below must not run.
            if (connection_ < 0) {
                return;
            }
            at += 4 + length;
        }
        received_.erase(received_.begin(), received_.begin() + long(at));
    }

    // A request is a 5-byte payload: 0x64 followed by four ASCII characters. The fixed words are
    // checked before the PIN, and the PIN itself is never printed.
    void handleFrame(const std::vector<uint8_t>& payload) {
        if (payload.size() != 5 || payload[0] != 0x64) {
            std::printf("devsim: frame of %zu bytes\n", payload.size());
            return;
        }
        const std::string text(payload.begin() + 1, payload.end());
        if (text == "HELO") {
            std::printf("devsim: HELO\n");
            send("PINREQ");
        } else if (text == "PING") {
            ++pings_;
            if (options_.verbose) {
                std::printf("devsim: PING %d\n", pings_);
            }
        } else if (text == "SYNC") {
            // Before the PIN is accepted, a SYNC is still counted but not answered, because
            // `ready` is false.
            device_.syncRequested(handshakeDone_);
        } else if (text == options_.pin) {
            std::printf("devsim: PIN accepted\n");
            handshakeDone_ = true;
            send("PINACC");
        } else {
            std::printf("devsim: request refused\n");
        }
    }

    // The device is away from a `disconnect` to the next `connect`. Present, it shows what it
    // sends whether a mirror is connected or not: one that connects later is told in the answer.
    bool runStep(const ScriptStep& step) {
        // Bulk bytes go out only after the handshake. Connect and disconnect change presence, and
        // the return value tells ScriptedDevice whether the step's screen or settings count.
        if (step.kind == ScriptStepKind::bytes || step.kind == ScriptStepKind::fill ||
            step.kind == ScriptStepKind::noise) {
            if (handshakeDone_) {
                devsim_step_bytes(step, 4096, [this](const uint8_t* bytes, size_t n) { send(bytes, n); });
                devsim_report_bulk(step);
            }
        } else if (step.kind == ScriptStepKind::disconnect) {
            deviceAvailable_ = false;
            std::printf("devsim: device disconnected\n");
            // Closing the mirror's connection here, with deviceAvailable_ false, makes accept()
            // refuse new mirrors until a connect step.
            hangUp();
        } else if (step.kind == ScriptStepKind::connect) {
            deviceAvailable_ = true;
            std::printf("devsim: device connected\n");
        }
        return deviceAvailable_;
    }

    const SimOptions& options_;
    ScriptedDevice device_;
    int listener_ = -1;
    int connection_ = -1;
    std::vector<uint8_t> received_;
    // The serial peer starts with the device present.
    bool deviceAvailable_ = true;
    bool handshakeDone_ = false;
    // Counts PINGs across all connections; they are printed only in verbose mode.
    int pings_ = 0;
};

}  // namespace

// The peer lives on this stack frame, so its destructor closes both sockets when run() returns,
// also after a failed listen.
int devsim_run_serial_peer(const SimOptions& options, const DeviceScript& script, const std::atomic<bool>& stop) {
    SerialPeer peer(options, script);
    return peer.run(stop);
}
