#include "fake_relay.h"

#include <stdexcept>

FakeRelay::FakeRelay() {
    // Linger 0 lets destruction drop unsent messages instead of waiting for a peer.
    publisher_.set(zmq::sockopt::linger, 0);
    commands_.set(zmq::sockopt::linger, 0);
    commands_.set(zmq::sockopt::subscribe, "");
    // Two ports 1000 apart; the system picks the first.
    for (int tries = 0; tries < 50; ++tries) {
        zmq::socket_t candidate(context_, zmq::socket_type::pub);
        candidate.set(zmq::sockopt::linger, 0);
        candidate.bind("tcp://127.0.0.1:*");
        const std::string bound = candidate.get(zmq::sockopt::last_endpoint);
        const int port = std::stoi(bound.substr(bound.rfind(':') + 1));
        // The command port must stay a TCP port: 65000 would need 66000, so that candidate is
        // skipped.
        if (port + 1000 > 65535) {
            continue;
        }
        try {
            commands_.bind("tcp://127.0.0.1:" + std::to_string(port + 1000));
        } catch (const zmq::error_t&) {
            continue;
        }
        // Replaces the default, unbound publisher_; a candidate left behind closes at the loop's
        // end and frees its port.
        publisher_ = std::move(candidate);
        port_ = port;
        return;
    }
    throw std::runtime_error("no pair of free ports on 127.0.0.1");
}

FakeRelay::FakeRelay(int port) : port_(port) {
    publisher_.set(zmq::sockopt::linger, 0);
    commands_.set(zmq::sockopt::linger, 0);
    commands_.set(zmq::sockopt::subscribe, "");
    publisher_.bind(endpoint());
    commands_.bind("tcp://127.0.0.1:" + std::to_string(port + 1000));
}

void FakeRelay::publish(const std::vector<std::string>& frames) {
    for (size_t i = 0; i < frames.size(); ++i) {
        // Every frame but the last carries sndmore, so all go as one message; an empty vector
        // sends nothing.
        const auto flags = i + 1 < frames.size() ? zmq::send_flags::sndmore : zmq::send_flags::none;
        (void)publisher_.send(zmq::buffer(frames[i]), flags);
    }
}

std::optional<std::vector<std::string>> FakeRelay::nextCommand(int timeoutMs) {
    zmq::pollitem_t item{commands_.handle(), 0, ZMQ_POLLIN, 0};
    if (zmq::poll(&item, 1, std::chrono::milliseconds(timeoutMs)) == 0) {
        return std::nullopt;
    }
    std::vector<std::string> frames;
    // Reads frames until one has no "more" flag, which ends the message.
    for (bool more = true; more;) {
        zmq::message_t frame;
        (void)commands_.recv(frame, zmq::recv_flags::none);
        frames.push_back(frame.to_string());
        more = frame.more();
    }
    return frames;
}
