// Threads: the endpoints under targetLock_ (UI thread writes, receive thread reads); the input
// socket belongs to the receive thread once it runs; the output socket and its subscriber state
// are used only under outputLock_ (see the header).

#include "link/relay/relay_link.h"

#include <cerrno>
#include <cstdint>
#include <chrono>
#include <cstdio>

#include "link/link_pause.h"
#include "link/relay/relay_messages.h"

RelayLink::RelayLink()
    : input_(context_, zmq::socket_type::sub), output_(context_, zmq::socket_type::xpub) {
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

void RelayLink::start() {
    bool socketsReady = false;
    if (!target().empty()) {
        connectSockets();
        socketsReady = true;
    }
    thread_ = std::thread([this, socketsReady] { receiveLoop(socketsReady); });
}

void RelayLink::connectSockets() {
    const std::string publishing = target();
    const std::string commands = requestTarget();
    input_.connect(publishing);
    input_.set(zmq::sockopt::subscribe, "");
    std::lock_guard<std::mutex> guard(outputLock_);
    output_.connect(commands);
    subscriberDeadline_ = std::chrono::steady_clock::now() + kSubscriberWait;
}

void RelayLink::awaitSubscriber() {
    for (;;) {
        // Subscriptions arrive as messages on the publishing socket; taking them all also keeps
        // them from piling up there.
        zmq::message_t message;
        while (output_.recv(message, zmq::recv_flags::dontwait)) {
            if (message.size() > 0 && message.data<uint8_t>()[0] == 1) {
                subscribed_ = true;
            }
        }
        const auto now = std::chrono::steady_clock::now();
        if (subscribed_ || now >= subscriberDeadline_) {
            return;
        }
        zmq::pollitem_t item{output_.handle(), 0, ZMQ_POLLIN, 0};
        (void)zmq::poll(&item, 1, std::chrono::ceil<std::chrono::milliseconds>(subscriberDeadline_ - now));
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
    while (!stopping_.load()) {
        try {
            zmq::message_t topic;
            zmq::message_t payload;
            (void)input_.recv(topic, zmq::recv_flags::none);
            if (topic.more()) {
                (void)input_.recv(payload, zmq::recv_flags::none);
                // Frames beyond the second belong to no message the mirror knows; drop them so
                // the next topic is read as a topic.
                for (bool more = payload.more(); more;) {
                    zmq::message_t extra;
                    (void)input_.recv(extra, zmq::recv_flags::none);
                    more = extra.more();
                }
            }
            relay_handle_message(topic.to_string(), payload.to_string_view(), reports_);
        } catch (const zmq::error_t& error) {
            if (error.num() == ETERM) {
                return;
            }
            if (error.num() != EINTR) {
                std::printf("Relay link error: %s\n", error.what());
                kqlink_pause(1000);
            }
        }
    }
}
