// Threads: see the header; the monitor's socket and the connection's times are the receive
// thread's once it runs.

#include "link/relay/relay_connection_watch.h"

#include <cstdint>
#include <cstring>

#include "link/relay/relay_link.h"

namespace {

// A peer that closes the connection or speaks another protocol ends it within milliseconds; a
// silent one when the handshake's time runs out. Half of that tells them apart however late the
// receive thread reads the reports.
constexpr auto kSilentAfter = RelayLink::kHandshakeTimeout / 2;

}  // namespace

RelayConnectionWatch::RelayConnectionWatch(zmq::context_t& context, RelayPort port, const char* name)
    : monitor_(context, zmq::socket_type::pair), port_(port), name_(std::string("inproc://") + name) {
    monitor_.set(zmq::sockopt::linger, 0);
}

void RelayConnectionWatch::start(zmq::socket_t& socket) {
    if (zmq_socket_monitor(socket.handle(), name_.c_str(),
                           ZMQ_EVENT_CONNECTED | ZMQ_EVENT_HANDSHAKE_SUCCEEDED | ZMQ_EVENT_DISCONNECTED |
                               ZMQ_EVENT_CONNECT_RETRIED) != 0) {
        throw zmq::error_t();
    }
    monitor_.connect(name_);
}

int RelayConnectionWatch::descriptor() {
    return monitor_.get(zmq::sockopt::fd);
}

bool RelayConnectionWatch::takeEvents(RelayReports& reports, const std::string& publishing,
                                      const std::string& commands) {
    bool reached = false;
    // Each report is a frame of the event's number (16 bits) and value (32 bits), then a frame
    // with the endpoint.
    zmq::message_t event;
    while (monitor_.recv(event, zmq::recv_flags::dontwait)) {
        for (bool more = event.more(); more;) {
            zmq::message_t rest;
            (void)monitor_.recv(rest, zmq::recv_flags::none);
            more = rest.more();
        }
        uint16_t id = 0;
        if (event.size() < sizeof id) {
            continue;
        }
        std::memcpy(&id, event.data(), sizeof id);
        const Clock::time_point now = Clock::now();
        if (id == ZMQ_EVENT_CONNECTED) {
            connectedAt_ = now;
        } else if (id == ZMQ_EVENT_HANDSHAKE_SUCCEEDED) {
            up_ = true;
            ownReconnect_.reset();
            if (port_ == RelayPort::publishing) {
                relay_reached(reports, publishing);
            } else {
                relay_commands_reached(reports);
            }
            reached = true;
        } else if (id == ZMQ_EVENT_DISCONNECTED) {
            if (up_) {
                if (port_ == RelayPort::publishing) {
                    relay_lost(reports, publishing);
                }
            } else {
                const bool silent = connectedAt_ && now - *connectedAt_ >= kSilentAfter;
                relay_handshake_failed(reports, port_, silent, publishing, commands);
            }
            up_ = false;
            connectedAt_.reset();
            // ZeroMQ says at once when it tries again; after a peer that broke its protocol it
            // does not.
            ownReconnect_ = now + RelayLink::kRetryAwaited;
        } else if (id == ZMQ_EVENT_CONNECT_RETRIED) {
            ownReconnect_.reset();
        }
    }
    return reached;
}
