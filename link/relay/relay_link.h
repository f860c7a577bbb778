#pragma once
// The mirror's side of the relay: a SUB socket that receives the relay's messages on the
// relay's publishing endpoint and a PUB socket that carries commands to its command endpoint
// (1000 ports higher).
//
// Threads: the endpoints are set on the UI thread and read by the receive thread, both under
// targetLock_. The input socket belongs to the receive thread once it runs (start connects it
// before the thread starts). The output socket is connected and used for sending only under
// outputLock_, so two threads never use it at once (ZeroMQ sockets are not thread-safe).

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include <zmq.hpp>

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

    // Connects both sockets when the endpoint is known (throws zmq::error_t for an endpoint that
    // ZeroMQ rejects), then starts the receive thread. Without an endpoint the thread waits for
    // one. Call once.
    void start();

    // Publishes the two-frame message "command" / `command`. Errors are printed, not thrown.
    void sendCommand(const char* command);

private:
    void connectSockets();
    void receiveLoop(bool socketsReady);
    bool waitForTarget();

    zmq::context_t context_;
    zmq::socket_t input_;
    zmq::socket_t output_;
    std::mutex outputLock_;
    mutable std::mutex targetLock_;
    std::string connectTarget_;
    std::string requestTarget_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
