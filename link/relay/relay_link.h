#pragma once
// The mirror's side of the relay: a SUB socket that receives the relay's messages on the
// relay's publishing endpoint and a publishing socket that carries commands to its command
// endpoint (1000 ports higher). The publishing socket is an XPUB, which the relay sees as any
// publisher, so that the mirror learns when the relay has subscribed: a command published before
// that is dropped by ZeroMQ, so the first one waits for it (a bounded wait).
//
// Both sockets' links to the relay are watched (relay_connection_watch.h): a monitor of each
// reports when its connection comes up and when it goes, and ZeroMQ's heartbeats close a
// connection whose relay no longer answers them (a relay that is frozen, or whose machine is
// gone). A lost relay counts as the device going away. How often a relay repeats its state is the
// relay's business: silence alone is never taken for a loss. ZeroMQ reconnects by itself.
//
// Another program can hold either of the relay's ports. A connection there ends before ZeroMQ's
// handshake is done (it is closed, or the handshake's time runs out), which the monitor reports
// as well: the link says so once and keeps trying. A relay that was reached and then stopped
// (a stopped process still takes connections) is silent in the same way, and is told as the
// relay not answering. After a peer that broke ZeroMQ's protocol (another ZeroMQ program, of a
// kind the link cannot talk to) ZeroMQ does not try again; the link then connects again itself.
//
// Threads: the endpoints are set on the UI thread and read by the receive thread, both under
// targetLock_. The input socket, the monitors and the reports belong to the receive thread once
// it runs (start connects the sockets before the thread starts). The output socket and whether
// the relay has subscribed are used only under outputLock_, so two threads never use the socket
// at once (ZeroMQ sockets are not thread-safe): the UI thread's commands and the receive
// thread's reconnection of it take the lock. How long a command may wait for the subscription is
// an atomic that the receive thread renews when the relay is reached again.

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <zmq.hpp>

#include "link/relay/relay_connection_watch.h"
#include "link/relay/relay_messages.h"

class RelayLink {
public:
    RelayLink();  // throws zmq::error_t when ZeroMQ cannot make its context or sockets
    ~RelayLink();  // stops the receive thread and closes everything
    RelayLink(const RelayLink&) = delete;
    RelayLink& operator=(const RelayLink&) = delete;

    // Sets the publishing endpoint and, when it ends in ":port", the command endpoint.
    // The same text again changes nothing.
    void setTarget(const std::string& target);
    std::string target() const;
    std::string requestTarget() const;

    // Connects both sockets when the endpoint is known and they are not connected yet (throws
    // zmq::error_t for an endpoint that ZeroMQ rejects). Prints nothing and starts no thread of
    // the link's own, so that a bad endpoint is told before anything else happens.
    void prepare();
    // prepare(), then starts the receive thread. Without an endpoint the thread waits for one.
    // Call once.
    void start();

    // Publishes the two-frame message "command" / `command`. Until the relay has subscribed, it
    // first waits for that, at most until kSubscriberWait after the socket was connected; after
    // that the command goes out at once, as a publisher's message does, whether anyone listens
    // or not. Errors are printed, not thrown.
    void sendCommand(const char* command);

    // Long enough for a relay that is there to connect and subscribe; short enough to leave the
    // start-up synchronisation's first repetition (1000 ms) on its time when no relay is there.
    static constexpr std::chrono::milliseconds kSubscriberWait{500};

    // A heartbeat goes to the relay every interval; a connection on which nothing came back for
    // the timeout after one is closed. A frozen relay is thus noticed 2.5 to 3.5 s after it
    // froze, and one that ended at once (its connection closes).
    static constexpr std::chrono::milliseconds kHeartbeatInterval{1000};
    static constexpr std::chrono::milliseconds kHeartbeatTimeout{2500};

    // A relay answers ZeroMQ's handshake at once, across a network too; a connection on which it
    // is not done within this is closed (and tried again), so that a program that holds a port
    // and says nothing, or a stopped relay, is told within seconds instead of ZeroMQ's 30.
    static constexpr std::chrono::milliseconds kHandshakeTimeout{3000};

    // How long after a connection ended ZeroMQ is given to report that it will try again (it
    // does so at once); when it does not, the link connects again itself.
    static constexpr std::chrono::milliseconds kRetryAwaited{1000};

    // Messages that come closer together than this are a stream: once the receive thread has
    // read what is there, it waits this long before it looks again, so that a record waits at
    // most this much longer to be read.
    static constexpr std::chrono::milliseconds kStreamPause{2};

private:
    void connectSockets();
    void receiveLoop(bool socketsReady);
    bool waitForTarget();
    // Reads and hands on one message; false when none is there.
    bool receiveMessage();
    // Reads a monitor's reports of the relay's connection.
    void takeConnectionEvents(RelayConnectionWatch& watch, const std::string& publishing, const std::string& commands);
    // Connects the sockets whose own reconnection is due (ZeroMQ gave up on them).
    void reconnectWhereDue(const std::string& publishing, const std::string& commands);
    // When the next own reconnection is due, if one is.
    std::optional<std::chrono::steady_clock::time_point> nextReconnect() const;
    void renewSubscriberWait();
    void awaitSubscriber();  // under outputLock_

    zmq::context_t context_;
    zmq::socket_t input_;
    zmq::socket_t output_;
    RelayConnectionWatch inputWatch_;
    RelayConnectionWatch outputWatch_;
    std::mutex outputLock_;
    std::atomic<std::chrono::steady_clock::rep> subscriberDeadline_{0};
    bool subscribed_ = false;
    mutable std::mutex targetLock_;
    std::string connectTarget_;
    std::string requestTarget_;
    std::atomic<bool> stopping_{false};
    bool socketsReady_ = false;  // prepare() connected the sockets; the thread is not running yet
    RelayReports reports_;  // the receive thread's
    std::thread thread_;
};
