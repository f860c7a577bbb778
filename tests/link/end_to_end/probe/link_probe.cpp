// A program that runs only the link start of a build (the transport it is linked with), for the
// link's end-to-end tests: it parses the mirror's command line, runs the link start and the
// first synchronisation, says how long the start waited (and, on the same clock, when the wait
// began and when the link came up: whether the device was there when the wait began decides when
// its first request can go out), and after a while prints the bytes that arrived after the
// synchronisation's answer (those the decoder had already moved into the receive ring, then
// those still queued). No window.
//
//   LINK_PROBE_CLOCK_SPEED  the link's clock runs this many times faster than real time
//                           (default 1), so that long waits can be tested quickly
//   LINK_PROBE_LISTEN_MS    how long to let the link queue bytes after the start (default 1000)

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

#include "app/options.h"
#include "gfx/clock.h"
#include "link/link.h"
#include "link/link_pause.h"
#include "link/link_state.h"
#include "protocol/device_state.h"
#include "protocol/receive_ring.h"

namespace {

const auto realStart = std::chrono::steady_clock::now();
uint32_t clockSpeed = 1;
// When the link came up, in milliseconds of the wait's clock after the start; -1 until it does.
std::atomic<int64_t> linkUp{-1};

uint32_t fastTicks() {
    const auto elapsed = std::chrono::steady_clock::now() - realStart;
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() * clockSpeed);
}

void fastPause(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::microseconds(uint64_t(milliseconds) * 1000 / clockSpeed));
}

uint32_t environmentNumber(const char* name, uint32_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && std::atoi(text) > 0 ? uint32_t(std::atoi(text)) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    clockSpeed = environmentNumber("LINK_PROBE_CLOCK_SPEED", 1);
    if (clockSpeed > 1) {
        clock_setTickSource(fastTicks);
        kqlink_setPauseHook(fastPause);
    }
    try {
        const MirrorOptions options = mirror_parseOptions(argc, argv);
        const uint32_t before = get_ticks_count();
        // Watches for the link to come up, on the wait's clock: a millisecond at a time, from
        // before the link starts.
        std::thread([before] {
            while (!connected.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            linkUp.store(get_ticks_count() - before);
        }).detach();
        kqlink_start(options);
        kqlink_init();
        const uint32_t waitBegan = get_ticks_count() - before;
        (void)kqlink_sync_request();
        std::printf("probe: start-up wait ended after %u ms\n", get_ticks_count() - before);
        std::printf("probe: the wait began after %u ms, the link came up after %lld ms\n", waitBegan,
                    static_cast<long long>(linkUp.load()));
    } catch (const cxxopts::exceptions::exception& error) {
        std::printf("probe: %s\n", mirror_optionErrorText(error).c_str());
        std::fflush(stdout);
        _exit(255);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(environmentNumber("LINK_PROBE_LISTEN_MS", 1000)));
    std::string queued;
    auto append = [&queued](uint8_t byte) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", byte);
        queued += hex;
    };
    while (kqdev.ring_count > 0) {
        uint8_t byte;
        kqdev_ring_take(&kqdev, &byte, 1);
        append(byte);
    }
    for (uint8_t byte : q.takeAll()) {
        append(byte);
    }
    std::printf("probe: connected %d\n", connected.load() ? 1 : 0);
    std::printf("probe: queue %s\n", queued.c_str());
    std::fflush(stdout);
    // The link thread never ends; leave without running destructors under its feet.
    _exit(0);
}
