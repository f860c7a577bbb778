// The simulator as the relay: publishes the device's bytes, connection state and address, and
// answers "command" / "SYNC" through the script.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <zmq.hpp>

#include "tools/devsim/scripted_device.h"
#include "tools/devsim/sim_roles.h"

namespace {

using Clock = ScriptedDevice::Clock;

struct RelaySockets {
    zmq::context_t context;
    zmq::socket_t publisher{context, zmq::socket_type::pub};
    zmq::socket_t commands{context, zmq::socket_type::sub};
    int port = 0;
};

// Binds both ports; with `port` 0, the system picks the first and the second must be free too.
void bindPorts(RelaySockets& relay, int port) {
    relay.publisher.set(zmq::sockopt::linger, 0);
    // A relay loses none of the device's bytes, a flood included.
    relay.publisher.set(zmq::sockopt::sndhwm, 0);
    relay.commands.set(zmq::sockopt::linger, 0);
    relay.commands.set(zmq::sockopt::subscribe, "");
    if (port != 0) {
        relay.publisher.bind("tcp://127.0.0.1:" + std::to_string(port));
        relay.commands.bind("tcp://127.0.0.1:" + std::to_string(port + 1000));
        relay.port = port;
        return;
    }
    for (int tries = 0; tries < 50; ++tries) {
        zmq::socket_t candidate(relay.context, zmq::socket_type::pub);
        candidate.set(zmq::sockopt::linger, 0);
        candidate.set(zmq::sockopt::sndhwm, 0);
        candidate.bind("tcp://127.0.0.1:*");
        const std::string bound = candidate.get(zmq::sockopt::last_endpoint);
        const int picked = std::stoi(bound.substr(bound.rfind(':') + 1));
        if (picked + 1000 > 65535) {
            continue;
        }
        try {
            relay.commands.bind("tcp://127.0.0.1:" + std::to_string(picked + 1000));
        } catch (const zmq::error_t&) {
            continue;
        }
        relay.publisher = std::move(candidate);
        relay.port = picked;
        return;
    }
    throw zmq::error_t();
}

void publish(zmq::socket_t& socket, const std::string& topic, const void* payload, size_t size) {
    (void)socket.send(zmq::buffer(topic), zmq::send_flags::sndmore);
    (void)socket.send(zmq::const_buffer(payload, size), zmq::send_flags::none);
}

void publish(zmq::socket_t& socket, const std::string& topic, const std::string& payload) {
    publish(socket, topic, payload.data(), payload.size());
}

// A relay forwards what it reads from the device in pieces of about this size.
constexpr size_t kRawPiece = 4096;

class Relay {
public:
    Relay(const SimOptions& options, const DeviceScript& script)
        : options_(options), device_(options, script), connected_(options.startConnected) {}

    int run(const std::atomic<bool>& stop) {
        try {
            bindPorts(sockets_, options_.port);
        } catch (const zmq::error_t& error) {
            sayCannotBind(error);
            return 1;
        }
        std::printf("devsim: relay publishing on tcp://127.0.0.1:%d, commands on tcp://127.0.0.1:%d\n",
                    sockets_.port, sockets_.port + 1000);
        Clock::time_point nextState = Clock::now();
        device_.begin();
        while (!stop.load()) {
            const Clock::time_point now = Clock::now();
            const Clock::time_point wake = device_.nextDue(std::min(nextState, now + std::chrono::milliseconds(100)));
            // A command and a control line each end the wait at once.
            const int control = device_.controlSignal();
            zmq::pollitem_t items[2] = {{sockets_.commands.handle(), 0, ZMQ_POLLIN, 0},
                                        {nullptr, control, ZMQ_POLLIN, 0}};
            if (poll(items, control >= 0 ? 2 : 1, std::chrono::milliseconds(devsim_sleepMs(now, wake))) &&
                (items[0].revents & ZMQ_POLLIN) != 0) {
                receiveCommand();
            }
            if (Clock::now() >= nextState) {
                publishState();
                nextState = Clock::now() + std::chrono::milliseconds(options_.statePeriodMs);
            }
            device_.run([this](const ScriptStep& step) { return runStep(step); },
                        [this](const std::vector<uint8_t>& done) {
                            publish(sockets_.publisher, "raw", std::string(done.begin(), done.end()));
                        });
        }
        takeTheDeviceAway();
        return 0;
    }

private:
    // Names both ports, since either can be the one taken, and the way out.
    void sayCannotBind(const zmq::error_t& error) const {
        if (options_.port == 0) {
            std::printf("devsim: found no two free relay ports 1000 apart: %s\n", error.what());
            return;
        }
        std::printf("devsim: cannot bind the relay ports %d and %d: %s (%s--port chooses others)\n", options_.port,
                    options_.port + 1000, error.what(),
                    error.num() == EADDRINUSE ? "another program is using them? " : "");
    }

    // Whether one of `items` is ready; a signal that interrupts the wait (Ctrl-C) is no error:
    // the loop then sees the stop request.
    static bool poll(zmq::pollitem_t* items, size_t count, std::chrono::milliseconds timeout) {
        try {
            return zmq::poll(items, count, timeout) > 0;
        } catch (const zmq::error_t& error) {
            if (error.num() == EINTR) {
                return false;
            }
            throw;
        }
    }

    void receiveCommand() {
        std::vector<std::string> frames;
        for (bool more = true; more;) {
            zmq::message_t frame;
            (void)sockets_.commands.recv(frame, zmq::recv_flags::none);
            frames.push_back(frame.to_string());
            more = frame.more();
        }
        if (frames.size() == 2 && frames[0] == "command" && frames[1] == "SYNC") {
            device_.syncRequested(connected_);
        } else {
            std::printf("devsim: unknown command of %zu frames\n", frames.size());
        }
    }

    // The device is away while it is not connected to the relay: what it sends goes nowhere.
    bool runStep(const ScriptStep& step) {
        if (step.kind == ScriptStepKind::bytes || step.kind == ScriptStepKind::fill ||
            step.kind == ScriptStepKind::noise) {
            if (connected_) {
                devsim_step_bytes(step, kRawPiece, [this](const uint8_t* bytes, size_t n) {
                    publish(sockets_.publisher, "raw", bytes, n);
                });
                devsim_report_bulk(step);
            }
        } else if (step.kind == ScriptStepKind::connect || step.kind == ScriptStepKind::disconnect) {
            connected_ = step.kind == ScriptStepKind::connect;
            std::printf("devsim: device %s\n", connected_ ? "connected" : "disconnected");
            publishState();
        }
        return connected_;
    }

    // A relay that stops takes the device with it: the mirror shows its no-connection screen and
    // synchronises again with the next relay, instead of keeping the last screen and waiting for
    // a device that is already there. The state is given a moment to reach the subscribers.
    void takeTheDeviceAway() {
        if (!connected_) {
            return;
        }
        connected_ = false;
        std::printf("devsim: device disconnected\n");
        publishState();
        sockets_.publisher.set(zmq::sockopt::linger, 500);
    }

    void publishState() {
        publish(sockets_.publisher, "device/connected", connected_ ? "true" : "false");
        publish(sockets_.publisher, "device/address", options_.address);
    }

    const SimOptions& options_;
    RelaySockets sockets_;
    ScriptedDevice device_;
    bool connected_;
};

}  // namespace

int devsim_run_relay(const SimOptions& options, const DeviceScript& script, const std::atomic<bool>& stop) {
    Relay relay(options, script);
    return relay.run(stop);
}
