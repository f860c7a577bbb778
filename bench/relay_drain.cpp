// How fast the mirror gets rid of bytes that are not device records, through the real relay
// path: the benchmark plays the relay with a PUB socket of its own, the relay link receives its
// "raw" messages into the link's byte queue, and the decoder is polled as the application's turn
// polls it (with the turn's bound on its work), once every 10 ms, until a marker record
// published behind the garbage is decoded or the time limit passes. The relay publishes as fast
// as the mirror takes the bytes, keeping no more than half the byte queue's limit in flight, so
// that nothing is dropped and the figure is the drain rate, not the queue's overflow. Reported:
// the bytes drained per second and that rate as a multiple of what a 115,200-baud line carries
// (goal: at least 100 for every kind of garbage).

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <zmq.hpp>

#include "link/link.h"
#include "link/link_state.h"
#include "protocol/device_decoder.h"
#include "protocol/device_state.h"
#include "protocol/link_frame.h"
#include "protocol/receive_ring.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr double kLineBytesPerSecond = 115200.0 / 10.0;  // 8 data bits, start and stop bit
constexpr size_t kGarbageBytes = 8 << 20;
constexpr size_t kMessageBytes = 4096;  // a relay forwards what it reads in pieces
constexpr auto kTurn = 10ms;
constexpr auto kLimit = 20s;

enum class Garbage { random, f800, zeros };

Bytes garbage(Garbage kind) {
    Bytes out(kGarbageBytes);
    if (kind == Garbage::random) {
        std::mt19937 generator(20);
        for (uint8_t& b : out) {
            b = uint8_t(generator());
        }
    } else if (kind == Garbage::f800) {
        for (size_t i = 0; i < out.size(); ++i) {
            out[i] = i % 2 == 0 ? 0xF8 : 0x00;
        }
    }
    return out;
}

void publish(zmq::socket_t& socket, const std::string& topic, const uint8_t* bytes, size_t n) {
    (void)socket.send(zmq::buffer(topic), zmq::send_flags::sndmore);
    (void)socket.send(zmq::const_buffer(bytes, n), zmq::send_flags::none);
}

// The relay, connected once for the whole program.
class Relay {
public:
    Relay() {
        publisher_.set(zmq::sockopt::linger, 0);
        publisher_.set(zmq::sockopt::sndhwm, 0);
        publisher_.bind("tcp://127.0.0.1:*");
        const std::string endpoint = publisher_.get(zmq::sockopt::last_endpoint);
        kqlink_connect(endpoint.c_str());
        kqlink_init();
        const Clock::time_point end = Clock::now() + 5s;
        while (!connected.load() && Clock::now() < end) {
            const std::string state = "true";
            publish(publisher_, "device/connected", reinterpret_cast<const uint8_t*>(state.data()), state.size());
            std::this_thread::sleep_for(10ms);
        }
    }
    bool ready() const { return connected.load(); }

    // Publishes `bytes` in relay-sized pieces, never more than `most` ahead of `drained`.
    void raw(const Bytes& bytes, const std::atomic<size_t>& drained, size_t most) {
        for (size_t at = 0; at < bytes.size(); at += kMessageBytes) {
            while (at - std::min(at, drained.load()) > most) {
                std::this_thread::sleep_for(100us);
            }
            publish(publisher_, "raw", bytes.data() + at, std::min(kMessageBytes, bytes.size() - at));
        }
    }

private:
    zmq::context_t context_;
    zmq::socket_t publisher_{context_, zmq::socket_type::pub};
};

Relay& relay() {
    static Relay instance;
    return instance;
}

void BM_RelayGarbageDrain(benchmark::State& state, Garbage kind) {
    Relay& link = relay();
    if (!link.ready()) {
        state.SkipWithError("the relay link did not connect");
        return;
    }
    uint32_t marker = 1000;
    Bytes stream = garbage(kind);
    const size_t garbageBytes = stream.size();
    double drainedTotal = 0;
    double seconds = 0;
    bool allDrained = true;
    for (auto _ : state) {
        q.restart();
        ++marker;
        stream.resize(garbageBytes);
        const Bytes record = kqlink_frame(Bytes{0x65, uint8_t(marker), uint8_t(marker >> 8), 0, 0}.data(), 5);
        stream.insert(stream.end(), record.begin(), record.end());

        std::atomic<size_t> drained{0};
        const Clock::time_point start = Clock::now();
        std::thread publisher([&] { link.raw(stream, drained, q.limit() / 2); });
        kqdev_event event{};
        Clock::time_point next = start;
        bool seen = false;
        while (!seen && Clock::now() - start < kLimit) {
            int budget = KQDEV_TURN_BYTES;
            while (kqdev_poll_event_within(&kqdev, &event, budget)) {
                seen = seen || (event.data[0] == 0x65 && kqdev.clock == marker);
            }
            drained += size_t(KQDEV_TURN_BYTES - budget);
            if (!seen) {
                next += kTurn;
                std::this_thread::sleep_until(next);
            }
        }
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        drained = stream.size();  // lets the publisher finish after a timeout
        publisher.join();
        state.SetIterationTime(elapsed);
        drainedTotal += seen ? double(stream.size()) : double(stream.size() - q.size() - size_t(kqdev.ring_count));
        seconds += elapsed;
        allDrained = allDrained && seen;
        kqdev_clean_flags();
    }
    state.counters["bytes_per_s"] = drainedTotal / seconds;
    state.counters["x_line_rate"] = drainedTotal / seconds / kLineBytesPerSecond;
    state.counters["all_drained"] = allDrained ? 1 : 0;
}

BENCHMARK_CAPTURE(BM_RelayGarbageDrain, random, Garbage::random)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RelayGarbageDrain, f8_00_runs, Garbage::f800)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RelayGarbageDrain, zero_fill, Garbage::zeros)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
