// Threads: the endpoints under targetLock_ (UI thread writes, receive thread reads); the input
// and monitor sockets and the time of the link's own reconnection belong to the receive thread
// once it runs; the output socket and its subscriber state are used only under outputLock_; the
// subscriber deadline is atomic (see the header).

#include "link/relay/relay_link.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "link/link_pause.h"
#include "link/relay/relay_messages.h"

namespace {

// Where the input socket's monitor reports; the name is private to the link's own context.
constexpr const char* kMonitorEndpoint = "inproc://relay-link-connection";

std::chrono::steady_clock::rep ticksFromNow(std::chrono::milliseconds wait) {
    return (std::chrono::steady_clock::now() + wait).time_since_epoch().count();
}

// ZeroMQ looks a host name up anew on every attempt and says nothing when it cannot: a name that
// does not resolve is told once, so that the wait for the relay is not a silent one.
void sayIfHostUnknown(const std::string& endpoint) {
    const std::string host = relay_endpoint_host(endpoint);
    unsigned char address[sizeof(in6_addr)];
    if (host.empty() || inet_pton(AF_INET, host.c_str(), address) == 1 ||
        inet_pton(AF_INET6, host.c_str(), address) == 1) {
        return;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;  // as ZeroMQ looks it up with IPv6 off
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int problem = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (problem != 0) {
        std::printf("cannot find the relay's host '%s': %s\n", host.c_str(), gai_strerror(problem));
        return;
    }
    freeaddrinfo(found);
}

}  // namespace

RelayLink::RelayLink()
    : input_(context_, zmq::socket_type::sub),
      output_(context_, zmq::socket_type::xpub),
      monitor_(context_, zmq::socket_type::pair) {
    // Unsent commands must not hold up the end of the process.
    input_.set(zmq::sockopt::linger, 0);
    output_.set(zmq::sockopt::linger, 0);
    monitor_.set(zmq::sockopt::linger, 0);
}

RelayLink::~RelayLink() {
    stopping_.store(true);
    // Wakes the receive thread out of its blocking receive with ETERM.
    context_.shutdown();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void RelayLink::setTarget(const std::string& target) {
    std::lock_guard<std::mutex> guard(targetLock_);
    if (connectTarget_ == target) {
        return;
    }
    connectTarget_ = target;
    if (std::optional<std::string> request = relay_request_target(target)) {
        requestTarget_ = *request;
    }
}

std::string RelayLink::target() const {
    std::lock_guard<std::mutex> guard(targetLock_);
    return connectTarget_;
}

std::string RelayLink::requestTarget() const {
    std::lock_guard<std::mutex> guard(targetLock_);
    return requestTarget_;
}

void RelayLink::prepare() {
    if (!socketsReady_ && !target().empty()) {
        connectSockets();
        socketsReady_ = true;
    }
}

void RelayLink::start() {
    prepare();
    thread_ = std::thread([this, socketsReady = socketsReady_] { receiveLoop(socketsReady); });
}

void RelayLink::connectSockets() {
    const std::string publishing = target();
    const std::string commands = requestTarget();
    const bool ipv6 = relay_endpoint_is_ipv6(publishing);
    // The monitor is in place before the connection, so that it reports the first one too.
    if (zmq_socket_monitor(input_.handle(), kMonitorEndpoint,
                           ZMQ_EVENT_HANDSHAKE_SUCCEEDED | ZMQ_EVENT_DISCONNECTED | ZMQ_EVENT_CONNECT_RETRIED) != 0) {
        throw zmq::error_t();
    }
    monitor_.connect(kMonitorEndpoint);
    input_.set(zmq::sockopt::ipv6, ipv6);
    input_.set(zmq::sockopt::heartbeat_ivl, int(kHeartbeatInterval.count()));
    input_.set(zmq::sockopt::heartbeat_timeout, int(kHeartbeatTimeout.count()));
    input_.set(zmq::sockopt::handshake_ivl, int(kHandshakeTimeout.count()));
    input_.connect(publishing);
    input_.set(zmq::sockopt::subscribe, "");
    std::lock_guard<std::mutex> guard(outputLock_);
    output_.set(zmq::sockopt::ipv6, ipv6);
    output_.set(zmq::sockopt::heartbeat_ivl, int(kHeartbeatInterval.count()));
    output_.set(zmq::sockopt::heartbeat_timeout, int(kHeartbeatTimeout.count()));
    output_.connect(commands);
    renewSubscriberWait();
}

void RelayLink::renewSubscriberWait() {
    subscriberDeadline_.store(ticksFromNow(kSubscriberWait));
}

void RelayLink::awaitSubscriber() {
    for (;;) {
        // Subscriptions and their ends (a relay that went) arrive as messages on the publishing
        // socket; taking them all also keeps them from piling up there.
        zmq::message_t message;
        while (output_.recv(message, zmq::recv_flags::dontwait)) {
            if (message.size() > 0) {
                subscribed_ = message.data<uint8_t>()[0] == 1;
            }
        }
        const auto now = std::chrono::steady_clock::now();
        const std::chrono::steady_clock::time_point deadline{
            std::chrono::steady_clock::duration(subscriberDeadline_.load())};
        if (subscribed_ || now >= deadline) {
            return;
        }
        zmq::pollitem_t item{output_.handle(), 0, ZMQ_POLLIN, 0};
        (void)zmq::poll(&item, 1, std::chrono::ceil<std::chrono::milliseconds>(deadline - now));
    }
}

void RelayLink::sendCommand(const char* command) {
    static constexpr char topic[] = "command";
    std::lock_guard<std::mutex> guard(outputLock_);
    try {
        awaitSubscriber();
        // A publishing socket never blocks: EAGAIN (nothing sent) counts as done, like a lost message.
        (void)output_.send(zmq::const_buffer(topic, sizeof topic - 1), zmq::send_flags::sndmore);
        (void)output_.send(zmq::buffer(std::string(command)), zmq::send_flags::none);
    } catch (const zmq::error_t& error) {
        std::printf("Relay link error: %s\n", error.what());
    }
}

bool RelayLink::waitForTarget() {
    while (!stopping_.load()) {
        if (!target().empty()) {
            try {
                connectSockets();
                return true;
            } catch (const zmq::error_t& error) {
                std::printf("Cannot connect to the relay at %s: %s\n", target().c_str(), error.what());
                return false;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void RelayLink::receiveLoop(bool socketsReady) {
    if (!socketsReady && !waitForTarget()) {
        return;
    }
    const std::string endpoint = target();
    relay_say_waiting(endpoint);
    sayIfHostUnknown(endpoint);
    // ZeroMQ makes a socket's descriptor readable when something new reaches the socket, once
    // everything it held was read. The thread reads a socket until it holds nothing more, then
    // waits on both descriptors: far fewer system calls per message than zmq_poll's own checks
    // of every socket before and after each wait.
    pollfd sources[2] = {{monitor_.get(zmq::sockopt::fd), POLLIN, 0}, {input_.get(zmq::sockopt::fd), POLLIN, 0}};
    bool lookAtMonitor = true;
    bool lookAtInput = true;
    // When the thread last began to wait for a message.
    std::chrono::steady_clock::time_point waitBegan{};
    while (!stopping_.load()) {
        try {
            // The connection's events first: a message still read after a loss was sent before
            // it, and is dropped (see relay_handle_message).
            if (lookAtMonitor) {
                takeConnectionEvents(endpoint);
            }
            bool received = false;
            if (lookAtInput) {
                while (receiveMessage()) {
                    received = true;
                }
            }
            // Messages that come this close together (EMG records, up to a thousand a second)
            // are read a pause's worth at a time, for one wake-up instead of one each.
            if (received && std::chrono::steady_clock::now() - waitBegan < kStreamPause) {
                std::this_thread::sleep_for(kStreamPause);
            }
            waitBegan = std::chrono::steady_clock::now();
            sources[0].revents = 0;
            sources[1].revents = 0;
            int timeoutMs = -1;
            if (ownReconnect_) {
                timeoutMs = int(std::max<std::chrono::milliseconds::rep>(
                    0, std::chrono::ceil<std::chrono::milliseconds>(*ownReconnect_ - waitBegan).count()));
            }
            if (::poll(sources, 2, timeoutMs) < 0 && errno != EINTR) {
                std::printf("Relay link error: %s\n", std::strerror(errno));
                kqlink_pause(1000);
            }
            // An error or a hang-up on a descriptor is looked into as well: reading the socket
            // tells what it was.
            lookAtMonitor = sources[0].revents != 0;
            lookAtInput = sources[1].revents != 0;
            if (ownReconnect_ && std::chrono::steady_clock::now() >= *ownReconnect_) {
                reconnectInput(endpoint);
            }
        } catch (const zmq::error_t& error) {
            if (error.num() == ETERM) {
                return;
            }
            lookAtMonitor = true;
            lookAtInput = true;
            if (error.num() != EINTR) {
                std::printf("Relay link error: %s\n", error.what());
                kqlink_pause(1000);
            }
        }
    }
}

bool RelayLink::receiveMessage() {
    zmq::message_t topic;
    zmq::message_t payload;
    if (!input_.recv(topic, zmq::recv_flags::dontwait)) {
        return false;
    }
    if (topic.more()) {
        // The rest of a message is there as soon as its first frame is.
        (void)input_.recv(payload, zmq::recv_flags::none);
        // Frames beyond the second belong to no message the mirror knows; drop them so the next
        // topic is read as a topic.
        for (bool more = payload.more(); more;) {
            zmq::message_t extra;
            (void)input_.recv(extra, zmq::recv_flags::none);
            more = extra.more();
        }
    }
    relay_handle_message(topic.to_string(), payload.to_string_view(), reports_);
    return true;
}

void RelayLink::takeConnectionEvents(const std::string& endpoint) {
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
        if (id == ZMQ_EVENT_HANDSHAKE_SUCCEEDED) {
            ownReconnect_.reset();
            relay_reached(reports_, endpoint);
            // A relay that is back subscribes anew: the next command waits for that again.
            renewSubscriberWait();
        } else if (id == ZMQ_EVENT_DISCONNECTED) {
            // A connection that ends while the relay is not reached on it ended before the
            // handshake: whatever answered is not the relay.
            if (reports_.relay == RelayReports::Relay::reached) {
                relay_lost(reports_, endpoint);
            } else {
                relay_not_a_relay(reports_, endpoint);
            }
            ownReconnect_ = std::chrono::steady_clock::now() + kRetryAwaited;
        } else if (id == ZMQ_EVENT_CONNECT_RETRIED) {
            ownReconnect_.reset();
        }
    }
}

void RelayLink::reconnectInput(const std::string& endpoint) {
    ownReconnect_.reset();
    // The endpoint stays the socket's after ZeroMQ gave up on it: it is let go first, so that
    // only one connection to it can ever be made.
    try {
        input_.disconnect(endpoint);
    } catch (const zmq::error_t& error) {
        if (error.num() != ENOENT) {
            throw;
        }
    }
    input_.connect(endpoint);
}
