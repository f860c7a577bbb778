// Threads: the endpoints under targetLock_ (UI thread writes, receive thread reads); the input
// socket, the monitors and the reports belong to the receive thread once it runs; the output
// socket and its subscriber state are used only under outputLock_, also where the receive thread
// connects it again; the subscriber deadline is atomic (see the header).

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
      // The names are private to the link's own context.
      inputWatch_(context_, RelayPort::publishing, "relay-link-input"),
      outputWatch_(context_, RelayPort::commands, "relay-link-commands") {
    // Unsent commands must not hold up the end of the process.
    input_.set(zmq::sockopt::linger, 0);
    output_.set(zmq::sockopt::linger, 0);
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
    inputWatch_.start(input_);
    input_.set(zmq::sockopt::ipv6, ipv6);
    input_.set(zmq::sockopt::heartbeat_ivl, int(kHeartbeatInterval.count()));
    input_.set(zmq::sockopt::heartbeat_timeout, int(kHeartbeatTimeout.count()));
    input_.set(zmq::sockopt::handshake_ivl, int(kHandshakeTimeout.count()));
    input_.connect(publishing);
    input_.set(zmq::sockopt::subscribe, "");
    std::lock_guard<std::mutex> guard(outputLock_);
    outputWatch_.start(output_);
    output_.set(zmq::sockopt::ipv6, ipv6);
    output_.set(zmq::sockopt::heartbeat_ivl, int(kHeartbeatInterval.count()));
    output_.set(zmq::sockopt::heartbeat_timeout, int(kHeartbeatTimeout.count()));
    output_.set(zmq::sockopt::handshake_ivl, int(kHandshakeTimeout.count()));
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
    const std::string commands = requestTarget();
    relay_say_waiting(endpoint);
    sayIfHostUnknown(endpoint);
    // ZeroMQ makes a socket's descriptor readable when something new reaches the socket, once
    // everything it held was read. The thread reads a socket until it holds nothing more, then
    // waits on the descriptors: far fewer system calls per message than zmq_poll's own checks
    // of every socket before and after each wait.
    enum Source { inputEvents, outputEvents, messages, sourceCount };
    pollfd sources[sourceCount] = {{inputWatch_.descriptor(), POLLIN, 0},
                                   {outputWatch_.descriptor(), POLLIN, 0},
                                   {input_.get(zmq::sockopt::fd), POLLIN, 0}};
    bool lookAt[sourceCount] = {true, true, true};
    // When the thread last began to wait for a message.
    std::chrono::steady_clock::time_point waitBegan{};
    while (!stopping_.load()) {
        try {
            // The connection's events first: a message still read after a loss was sent before
            // it, and is dropped (see relay_handle_message).
            if (lookAt[inputEvents]) {
                takeConnectionEvents(inputWatch_, endpoint, commands);
            }
            if (lookAt[outputEvents]) {
                takeConnectionEvents(outputWatch_, endpoint, commands);
            }
            bool received = false;
            if (lookAt[messages]) {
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
            for (pollfd& source : sources) {
                source.revents = 0;
            }
            int timeoutMs = -1;
            if (const auto due = nextReconnect()) {
                timeoutMs = int(std::max<std::chrono::milliseconds::rep>(
                    0, std::chrono::ceil<std::chrono::milliseconds>(*due - waitBegan).count()));
            }
            if (::poll(sources, sourceCount, timeoutMs) < 0 && errno != EINTR) {
                std::printf("Relay link error: %s\n", std::strerror(errno));
                kqlink_pause(1000);
            }
            // An error or a hang-up on a descriptor is looked into as well: reading the socket
            // tells what it was.
            for (int i = 0; i < sourceCount; ++i) {
                lookAt[i] = sources[i].revents != 0;
            }
            reconnectWhereDue(endpoint, commands);
        } catch (const zmq::error_t& error) {
            if (error.num() == ETERM) {
                return;
            }
            for (bool& look : lookAt) {
                look = true;
            }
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

void RelayLink::takeConnectionEvents(RelayConnectionWatch& watch, const std::string& publishing,
                                     const std::string& commands) {
    if (watch.takeEvents(reports_, publishing, commands)) {
        // A relay that is back subscribes anew: the next command waits for that again.
        renewSubscriberWait();
    }
}

std::optional<std::chrono::steady_clock::time_point> RelayLink::nextReconnect() const {
    const auto input = inputWatch_.ownReconnectDue();
    const auto output = outputWatch_.ownReconnectDue();
    if (input && output) {
        return std::min(*input, *output);
    }
    return input ? input : output;
}

namespace {

void connectAfresh(zmq::socket_t& socket, const std::string& endpoint) {
    // The endpoint stays the socket's after ZeroMQ gave up on it: it is let go first, so that
    // only one connection to it can ever be made.
    try {
        socket.disconnect(endpoint);
    } catch (const zmq::error_t& error) {
        if (error.num() != ENOENT) {
            throw;
        }
    }
    socket.connect(endpoint);
}

}  // namespace

void RelayLink::reconnectWhereDue(const std::string& publishing, const std::string& commands) {
    const auto now = std::chrono::steady_clock::now();
    if (const auto due = inputWatch_.ownReconnectDue(); due && now >= *due) {
        inputWatch_.reconnecting();
        connectAfresh(input_, publishing);
    }
    if (const auto due = outputWatch_.ownReconnectDue(); due && now >= *due) {
        outputWatch_.reconnecting();
        // A command being sent holds the lock for at most the subscriber's wait.
        std::lock_guard<std::mutex> guard(outputLock_);
        connectAfresh(output_, commands);
    }
}
