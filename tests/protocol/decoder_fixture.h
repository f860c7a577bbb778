#pragma once
// A device state record of the test's own, fed directly through its receive ring or through the
// link's byte queue, and polled like the application polls the global one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "gfx/clock.h"
#include "link/link_state.h"
#include "link/queue_read_hook.h"
#include "protocol/device_decoder.h"
#include "protocol/receive_ring.h"
#include "tools/devenc/record_encoder.h"

// The decoder's clock while a test runs: still unless the test moves it.
inline uint32_t decoderTestNow = 0;
inline uint32_t decoderTestClock() { return decoderTestNow; }

class DecoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        decoderTestNow = 50000;
        clock_setTickSource(decoderTestClock);
        kqdev_reset(h);
        savedHook = kqdev_read_hook;
        kqdev_read_hook = nullptr;
        clearQueue();
    }
    void TearDown() override {
        kqdev_read_hook = savedHook;
        clearQueue();
        clock_setTickSource(nullptr);
    }

    static void advance(uint32_t ms) { decoderTestNow += ms; }

    static void clearQueue() { q.restart(); }
    static void queue(const std::vector<uint8_t>& bytes) { q.push(bytes.data(), bytes.size()); }
    static size_t queued() { return q.size(); }

public:
    size_t queuedBytes() const { return queued(); }

protected:
    // Puts bytes straight into the ring; all must fit.
    void feed(const std::vector<uint8_t>& bytes) {
        for (uint8_t b : bytes) {
            ASSERT_TRUE(kqdev_ring_put(h, b));
        }
    }

    std::optional<kqdev_event> poll() {
        kqdev_event event{};
        if (!kqdev_poll_event(h, &event)) {
            return std::nullopt;
        }
        return event;
    }
    // Polls until false; the identifiers of the accepted records.
    std::vector<uint8_t> drain() {
        std::vector<uint8_t> ids;
        while (auto event = poll()) {
            ids.push_back(event->data[0]);
        }
        return ids;
    }

    std::unique_ptr<kqdev_handle> owner = std::make_unique<kqdev_handle>();
    kqdev_handle* h = owner.get();
    kqdev_read_hook_fn savedHook = nullptr;
};

// The elements of `a`, then those of `b`.
template <typename T>
std::vector<T> operator+(const std::vector<T>& a, const std::vector<T>& b) {
    std::vector<T> out(a.size() + b.size());
    std::copy(a.begin(), a.end(), out.begin());
    std::copy(b.begin(), b.end(), out.begin() + std::ptrdiff_t(a.size()));
    return out;
}
