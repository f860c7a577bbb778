#pragma once
// One of the relay link's sockets as its monitor reports it: the relay taking a connection, a
// connection that was up and is lost, one that ends before ZeroMQ's handshake is done (the peer
// closed it or spoke another protocol at once, or said nothing until the handshake's time ran
// out), and ZeroMQ giving up on the socket, after which the link must connect it again itself.
// What each means is told through relay_messages.h.
//
// Threads: start() runs where the socket is connected, under whatever guards the socket; the
// rest on the relay receive thread, which owns the monitor's socket.

#include <chrono>
#include <optional>
#include <string>

#include <zmq.hpp>

#include "link/relay/relay_messages.h"

class RelayConnectionWatch {
public:
    using Clock = std::chrono::steady_clock;

    // `name` tells the link's monitors apart within its ZeroMQ context.
    RelayConnectionWatch(zmq::context_t& context, RelayPort port, const char* name);

    // Monitors `socket`. Before the socket connects, so that its first connection is reported
    // too. Throws zmq::error_t.
    void start(zmq::socket_t& socket);
    // Readable when reports wait.
    int descriptor();

    // Reads every report that waits and tells what changed. True when the relay took a new
    // connection of the socket.
    bool takeEvents(RelayReports& reports, const std::string& publishing, const std::string& commands);

    // When the link is to connect the socket again itself: a connection ended and ZeroMQ did not
    // say that it tries again. Nothing while ZeroMQ is on it.
    std::optional<Clock::time_point> ownReconnectDue() const { return ownReconnect_; }
    // The link connects the socket again now.
    void reconnecting() { ownReconnect_.reset(); }

private:
    zmq::socket_t monitor_;
    RelayPort port_;
    std::string name_;
    bool up_ = false;  // the handshake of the socket's connection is done
    std::optional<Clock::time_point> connectedAt_;  // the connection in its handshake was made then
    std::optional<Clock::time_point> ownReconnect_;
};
